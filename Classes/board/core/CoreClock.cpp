/*
 * Runs delayed work from two lists: one-shot calls advanced by runCalls, and timers keyed by owner
 * and key advanced by runTimers. Both hand a stored task to the runner they are given. Cancelled
 * entries are mostly just marked dead and erased later, so a task may cancel work while its list
 * is being walked. Timers added during runTimers wait in pending_ and are merged at its end, while
 * runAtOnce works off one kind of timer in due order without waiting.
 */
#include "board/core/CoreClock.h"

#include <algorithm>

namespace {
// Float sums of frame times fall a hair short of round durations; this much counts as reached
// (the frame loop allows the same).
constexpr float kTolerance = 1e-5f;

// True when a call `at` seconds into a sequence of `total` seconds is reached after `elapsed`.
bool reached(float elapsed, float total, float at, bool nested) {
    const bool done = elapsed + kTolerance >= total;
    // Progress is capped at 1, and a sequence without length counts as finished. A call whose `at`
    // lies beyond `total` is therefore reached at the end: total 1 and at 3 fires after 1 s.
    const float t = (done || total <= 0.0f) ? 1.0f : std::min(1.0f, elapsed / total);
    const float time = t * total;
    if (t >= 1.0f || time + kTolerance >= at) return true;
    if (!nested || at <= 0.0f) return false;
    // A nested call divides the time by `at` and multiplies it back, so its rounding follows the
    // inner sequence's own progress.
    const float inner = time / at;
    return inner >= 1.0f || inner * at + kTolerance >= at;
}
}  // namespace

void CoreClock::callAfter(int owner, float total, float at, CoreTask task, bool nested) {
    Call call;
    call.owner = owner;
    call.total = std::max(0.0f, total);
    call.at = at;
    call.nested = nested;
    call.task = task;
    calls_.push_back(call);
}

// Only marks the calls; runCalls erases them. Used from a running task, it also stops calls that
// would have come later in the same pass.
void CoreClock::cancelCalls(int owner) {
    for (Call& call : calls_) {
        if (call.owner == owner) call.dead = true;
    }
}

bool CoreClock::hasCall(int kind) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [kind](const Call& c) { return !c.dead && c.task.kind == kind; });
}

void CoreClock::runCalls(float dt, const Runner& run) {
    // Calls made while these run are appended and wait for the next frame.
    const size_t count = calls_.size();
    // The second bound matters when a task calls clear(), which empties calls_ in the middle of
    // the loop.
    for (size_t i = 0; i < count && i < calls_.size(); ++i) {
        if (calls_[i].dead) continue;
        calls_[i].elapsed += dt;
        if (!reached(calls_[i].elapsed, calls_[i].total, calls_[i].at, calls_[i].nested)) continue;
        // Marked before it runs, so hasCall no longer counts it. The task is copied because new
        // calls may move the list's storage.
        calls_[i].dead = true;
        const CoreTask task = calls_[i].task;
        run(task, calls_[i].elapsed);
    }
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

CoreClock::Timer* CoreClock::find(int owner, int key) {
    for (auto* list : {&timers_, &pending_}) {
        for (Timer& t : *list) {
            if (!t.dead && t.owner == owner && t.key == key) return &t;
        }
    }
    return nullptr;
}

const CoreClock::Timer* CoreClock::find(int owner, int key) const {
    return const_cast<CoreClock*>(this)->find(owner, key);
}

void CoreClock::insertByOrder(Timer timer) {
    // Keeps timers_ sorted by order number, which is the order in which runTimers visits them.
    auto at = std::upper_bound(timers_.begin(), timers_.end(), timer.order,
                               [](uint64_t order, const Timer& t) { return order < t.order; });
    timers_.insert(at, std::move(timer));
}

// A negative delay makes the first run wait one interval; a delay of 0 is due at the next pass
// that sees the timer. Scheduling a live key again replaces the old timer but keeps its place in
// the order.
void CoreClock::schedule(int owner, int key, float interval, bool repeat, float delay, CoreTask task) {
    Timer timer;
    timer.owner = owner;
    timer.key = key;
    timer.interval = std::max(0.0f, interval);
    timer.nextDue = delay < 0.0f ? timer.interval : delay;
    timer.repeat = repeat;
    timer.task = task;
    // Matters only inside runAtOnce: a timer added at 1.5 with a delay of 0.5 is due at 2.0 there.
    // Otherwise atOnceNow_ is 0.
    timer.dueAt = atOnceNow_ + timer.nextDue;
    if (Timer* old = find(owner, key)) {
        timer.order = old->order;
        old->dead = true;
    } else {
        timer.order = nextOrder_++;
    }
    if (updating_) {
        pending_.push_back(timer);
        return;
    }
    insertByOrder(timer);
    compactTimers();
}

void CoreClock::unschedule(int owner, int key) {
    if (Timer* t = find(owner, key)) t->dead = true;
    // During runTimers the entry is only marked, since erasing would shift the timers under its
    // index.
    if (!updating_) compactTimers();
}

void CoreClock::unscheduleOwner(int owner) {
    for (auto* list : {&timers_, &pending_}) {
        for (Timer& t : *list) {
            if (t.owner == owner) t.dead = true;
        }
    }
    if (!updating_) compactTimers();
}

bool CoreClock::isScheduled(int owner, int key) const {
    return find(owner, key) != nullptr;
}

void CoreClock::runTimers(float dt, const Runner& run, const std::function<void(float)>& frameWork) {
    // Set before frameWork, so timers scheduled by the frame's own work also wait for the next
    // pass.
    updating_ = true;
    frameWork(dt);
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead) continue;
        t.elapsed += dt;
        if (t.elapsed + kTolerance < t.nextDue) continue;
        const float sinceLast = t.elapsed;
        // Time beyond the due moment is dropped, not carried over: an interval of 0.1 with frames
        // of 0.06 fires every 0.12.
        t.elapsed = 0.0f;
        t.nextDue = t.interval;
        // Marked before the run, so the task can schedule the same key again; that timer then gets
        // a new place in the order.
        if (!t.repeat) t.dead = true;
        const CoreTask task = t.task;
        run(task, sinceLast);  // adds go to pending_, so `timers_` keeps its storage
    }
    updating_ = false;
    for (Timer& t : pending_) {
        if (!t.dead) insertByOrder(std::move(t));
    }
    pending_.clear();
    compactTimers();
}

void CoreClock::compactTimers() {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(pending_, [](const Timer& t) { return t.dead; });
}

// Runs the timers of one kind by remaining time, including those the tasks add meanwhile, until
// none is left. Each runs once and is dropped, even a repeating one. Timers of other kinds keep
// their elapsed time.
void CoreClock::runAtOnce(int kind, const Runner& run) {
    atOnceNow_ = 0.0;
    for (Timer& t : timers_) t.dueAt = static_cast<double>(t.nextDue) - t.elapsed;
    for (;;) {
        size_t next = timers_.size();
        for (size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (t.dead || t.task.kind != kind) continue;
            // The strict comparison lets the earlier timer in order win a tie.
            if (next == timers_.size() || t.dueAt < timers_[next].dueAt) next = i;
        }
        if (next == timers_.size()) break;
        timers_[next].dead = true;
        atOnceNow_ = std::max(atOnceNow_, timers_[next].dueAt);
        // Copied first, because the task may schedule timers and so rearrange the list.
        const CoreTask task = timers_[next].task;
        run(task, 0.0f);
    }
    atOnceNow_ = 0.0;
    compactTimers();
}

void CoreClock::renumber(const std::vector<int>& ids) {
    // An id outside the table stays as it is, which also keeps -1 for no piece.
    auto map = [&](int id) { return id >= 0 && id < static_cast<int>(ids.size()) ? ids[id] : id; };
    for (Call& call : calls_) {
        if (call.owner >= 0) call.owner = map(call.owner);
        call.task.piece = map(call.task.piece);
    }
    for (auto* list : {&timers_, &pending_}) {
        for (Timer& t : *list) {
            if (t.owner >= 0) t.owner = map(t.owner);
            t.task.piece = map(t.task.piece);
        }
    }
}

void CoreClock::clear() {
    calls_.clear();
    // runTimers may still be walking the list, so its timers are only marked and get erased when
    // the pass ends.
    if (updating_) {
        for (Timer& t : timers_) t.dead = true;
        for (Timer& t : pending_) t.dead = true;
        return;
    }
    timers_.clear();
    pending_.clear();
}
