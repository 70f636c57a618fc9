/*
 * Calls callbacks once per frame or on timers, each known by its owner and key. Per-frame entries
 * run before timers, and both lists stay sorted by order number. During update the lists keep
 * their shape: new entries wait in pending_, and removed ones are marked dead until compact erases
 * them afterwards. Entries whose owner is not running are passed over, and their timers gather no
 * time.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"

namespace engine {

namespace {
// Float sums of frame times fall a hair short of round intervals; this much counts as "due".
constexpr float kDueTolerance = 1e-5f;
}  // namespace

// Dead entries are skipped, so a key unscheduled during an update can be scheduled again at once.
// The pointer holds until the lists next change.
Scheduler::Entry* Scheduler::find(const Node* owner, const std::string& key) {
    for (auto* list : {&frameEntries_, &timerEntries_, &pending_}) {
        for (auto& e : *list) {
            if (!e.dead && e.owner == owner && e.key == key) return &e;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node* owner, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(owner, key);
}

void Scheduler::add(Entry entry) {
    // A replaced schedule keeps its place in the order.
    if (Entry* old = find(entry.owner, entry.key)) {
        entry.order = old->order;
        old->dead = true;
    } else {
        entry.order = nextOrder_++;
    }
    // Inserting now could move the entry whose callback is running, so the new one waits for the
    // end of update.
    if (updating_) {
        pending_.push_back(std::move(entry));
        return;
    }
    auto& list = entry.everyFrame ? frameEntries_ : timerEntries_;
    // A replacement lands just behind its dead predecessor of equal order, which compact then
    // removes.
    auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                               [](uint64_t order, const Entry& e) { return order < e.order; });
    list.insert(at, std::move(entry));
    compact();
}

void Scheduler::scheduleEveryFrame(Node* owner, const std::string& key, Callback fn) {
    Entry e;
    e.owner = owner;
    e.key = key;
    e.fn = std::move(fn);
    e.everyFrame = true;
    add(std::move(e));
}

void Scheduler::scheduleTimer(Node* owner, const std::string& key, float interval, Callback fn,
                              unsigned repeats, float delay) {
    Entry e;
    e.owner = owner;
    e.key = key;
    e.fn = std::move(fn);
    e.everyFrame = false;
    e.interval = std::max(0.0f, interval);
    // A negative delay means one full interval before the first call; zero makes it due at the
    // next update.
    e.nextDue = delay < 0.0f ? e.interval : delay;
    // Counts the calls after the first: 2 gives three calls, 0 gives one.
    e.repeatsLeft = repeats;
    add(std::move(e));
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    if (Entry* e = find(owner, key)) e->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* owner) {
    for (auto* list : {&frameEntries_, &timerEntries_, &pending_}) {
        for (auto& e : *list) {
            if (e.owner == owner) e.dead = true;
        }
    }
    if (!updating_) compact();
}

void Scheduler::forgetOwner(Node* owner) {
    unscheduleAll(owner);
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return find(owner, key) != nullptr;
}

// Time until a callback is next due: 0 while something runs per frame or waits in pending_,
// infinity when nothing is active. A timer due at 2.0 with 0.5 elapsed gives 1.5.
double Scheduler::quietTime() const {
    const auto active = [](const Entry& e) { return !e.dead && (!e.owner || e.owner->isRunning()); };
    if (std::any_of(pending_.begin(), pending_.end(), active) ||
        std::any_of(frameEntries_.begin(), frameEntries_.end(), active))
        return 0.0;
    double quiet = std::numeric_limits<double>::infinity();
    for (const Entry& e : timerEntries_) {
        if (active(e)) quiet = std::min(quiet, std::max(0.0, static_cast<double>(e.nextDue - e.elapsed)));
    }
    return quiet;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries are not added to these lists while updating (they wait in pending_), and dead entries
    // keep their callback until compaction, so a callback may unschedule itself safely.
    for (size_t i = 0; i < frameEntries_.size(); ++i) {
        Entry& e = frameEntries_[i];
        if (e.dead || (e.owner && !e.owner->isRunning())) continue;
        e.fn(dt);
    }
    for (size_t i = 0; i < timerEntries_.size(); ++i) {
        Entry& e = timerEntries_[i];
        if (e.dead || (e.owner && !e.owner->isRunning())) continue;
        e.elapsed += dt;
        if (e.elapsed + kDueTolerance < e.nextDue) continue;
        // The entry is brought up to date before the call, so a callback that unschedules or
        // replaces it is not overwritten afterwards. A long frame gives one call, not several:
        // interval 0.1 and dt 0.35 call once with 0.35.
        const float sinceLast = e.elapsed;
        e.elapsed = 0.0f;
        e.nextDue = e.interval;
        if (e.repeatsLeft == 0) {
            e.dead = true;
        } else if (e.repeatsLeft != kRepeatForever) {
            --e.repeatsLeft;
        }
        e.fn(sinceLast);
    }
    updating_ = false;
    // Schedules added during the frame join their lists in scheduling order.
    for (auto& e : pending_) {
        if (e.dead) continue;
        auto& list = e.everyFrame ? frameEntries_ : timerEntries_;
        auto at = std::upper_bound(list.begin(), list.end(), e.order,
                                   [](uint64_t order, const Entry& x) { return order < x.order; });
        list.insert(at, std::move(e));
    }
    pending_.clear();
    compact();
}

void Scheduler::compact() {
    for (auto* list : {&frameEntries_, &timerEntries_, &pending_}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.dead; }),
                    list->end());
    }
}

void Scheduler::clear() {
    // During an update entries are marked dead instead, since emptying the lists would destroy the
    // running callback; update compacts them at its end.
    if (updating_) {
        for (auto* list : {&frameEntries_, &timerEntries_, &pending_}) {
            for (auto& e : *list) e.dead = true;
        }
        return;
    }
    frameEntries_.clear();
    timerEntries_.clear();
    pending_.clear();
}

}  // namespace engine
