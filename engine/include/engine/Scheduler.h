#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and interval timers, keyed by (node, name). One frame runs every per-frame
// update in the order they were scheduled, then every interval timer due, in the order scheduled.
// Schedules of a node run only while the node is running; their timers do not advance meanwhile.
// Schedules with no node (owner nullptr) always run. Adding, removing or replacing schedules
// inside any callback is safe; schedules added during a frame run from the next frame on.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Runs `fn(dt)` every frame (replaces a schedule with the same owner and key, in place).
    void scheduleEveryFrame(Node* owner, const std::string& key, Callback fn);
    // Runs `fn(elapsed)` every `interval` seconds, first `delay` seconds from now (delay < 0 means
    // one interval), `repeats` extra times after the first (kRepeatForever for ever).
    void scheduleTimer(Node* owner, const std::string& key, float interval, Callback fn,
                       unsigned repeats = kRepeatForever, float delay = -1.0f);
    // Stops one schedule.
    void unschedule(Node* owner, const std::string& key);
    // Stops every schedule of the owner.
    void unscheduleAll(Node* owner);
    bool isScheduled(const Node* owner, const std::string& key) const;

    // Seconds until the next schedule of a running node (or of no node) is due: 0 while a per-frame
    // update is scheduled, infinity when nothing is.
    double quietTime() const;
    // Runs one frame of updates and timers.
    void update(float dt);
    // Drops every schedule.
    void clear();

  private:
    friend class Node;

    struct Entry {
        Node* owner = nullptr;
        std::string key;
        Callback fn;
        bool everyFrame = true;
        float interval = 0.0f;
        float elapsed = 0.0f;
        float nextDue = 0.0f;
        unsigned repeatsLeft = kRepeatForever;
        uint64_t order = 0;
        bool dead = false;
    };

    Entry* find(const Node* owner, const std::string& key);
    const Entry* find(const Node* owner, const std::string& key) const;
    void add(Entry entry);
    void forgetOwner(Node* owner);
    void compact();

    std::vector<Entry> frameEntries_;
    std::vector<Entry> timerEntries_;
    std::vector<Entry> pending_;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
