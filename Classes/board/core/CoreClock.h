#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A piece of work the board core has put off: what to do (the core's own task codes) and whom it
// concerns.
struct CoreTask {
    int kind = 0;
    int piece = -1;
    int arg = 0;
};

// The board core's time keeping, on the same fixed game clock and with the same order and float
// arithmetic as the frame loop the play field runs in, so the core resolves a move frame by frame
// exactly as the play field does:
// - delayed calls behave like the play field's action sequences (wait, then call): they step in a
//   frame's first phase, never in the frame they were made in;
// - timers behave like node schedules (hits, removal, unlocking, the end polls): they run in the
//   frame's last phase in the order they were first scheduled; those scheduled while timers run
//   wait for the next frame.
class CoreClock {
  public:
    using Runner = std::function<void(const CoreTask&, float elapsed)>;
    // Owner of the board's own work (pieces own theirs by id).
    static constexpr int kBoard = -1;
    // Owner of work no restart of the board cancels (labels, goal icons, bonus shots).
    static constexpr int kLoose = -2;

    // Calls `task` once `at` seconds into a sequence lasting `total` seconds from the next frame.
    // `nested` marks a call that ends a sequence inside the sequence (its own end tested too).
    void callAfter(int owner, float total, float at, CoreTask task, bool nested = false);
    // Drops the owner's delayed calls.
    void cancelCalls(int owner);
    // True while a delayed call of this task kind waits.
    bool hasCall(int kind) const;
    // Steps every delayed call made before this frame by dt; runs the due ones.
    void runCalls(float dt, const Runner& run);

    // Runs `task` after `delay` seconds, then, when `repeat`, every `interval` seconds. A schedule
    // under the same owner and key is replaced and keeps its place in the order.
    void schedule(int owner, int key, float interval, bool repeat, float delay, CoreTask task);
    void unschedule(int owner, int key);
    void unscheduleOwner(int owner);
    bool isScheduled(int owner, int key) const;
    // True while timers run (a schedule made now waits for the next frame).
    bool isRunningTimers() const { return updating_; }
    // Runs the per-frame work, then steps every timer by dt and runs the due ones in order.
    void runTimers(float dt, const Runner& run, const std::function<void(float)>& frameWork);

    // Runs every timer whose task is of `kind` at once, in the order they would fall due (those
    // they schedule included); other timers stay as they are. For searches on copies.
    void runAtOnce(int kind, const Runner& run);

    // Gives owners and tasks new piece ids (`ids[old]`, -1 for none) after the board renumbers
    // its pieces.
    void renumber(const std::vector<int>& ids);

    // Forgets everything.
    void clear();

  private:
    struct Call {
        int owner = 0;
        float elapsed = 0.0f;
        float total = 0.0f;
        float at = 0.0f;
        bool nested = false;
        bool dead = false;
        CoreTask task;
    };
    struct Timer {
        uint64_t order = 0;
        int owner = 0;
        int key = 0;
        float interval = 0.0f;
        float nextDue = 0.0f;
        float elapsed = 0.0f;
        bool repeat = false;
        bool dead = false;
        CoreTask task;
        double dueAt = 0.0;  // while running at once
    };
    Timer* find(int owner, int key);
    const Timer* find(int owner, int key) const;
    void insertByOrder(Timer timer);
    void compactTimers();

    std::vector<Call> calls_;
    std::vector<Timer> timers_;
    std::vector<Timer> pending_;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
    double atOnceNow_ = 0.0;
};
