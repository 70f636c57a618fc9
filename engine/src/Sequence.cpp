/*
 * Plays child actions one after another; the total length is the sum of theirs. update starts a
 * child when its turn comes, finishes it with 1.0 and stops it before moving on, so a long step
 * can pass through several children.
 */
#include "engine/Sequence.h"

#include "engine/DelayTime.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}

Ref<Sequence> Sequence::create(std::vector<Ref<ActionInterval>> actions) {
    float total = 0.0f;
    std::vector<Ref<ActionInterval>> kept;
    for (auto& a : actions) {
        if (!a) {
            log("Sequence::create: an empty action in the list; skipped");
            continue;
        }
        total += a->duration();
        kept.push_back(std::move(a));
    }
    Ref<Sequence> action(new Sequence(std::move(kept), total));
    action->autorelease();
    return action;
}

Sequence::Sequence(std::vector<Ref<ActionInterval>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStartTime_ = 0.0f;
}

void Sequence::update(float t) {
    // Works on time, not on fractions: the time past the end of one child goes to the next.
    const float time = t * duration();
    const bool final = t >= 1.0f;
    while (current_ < actions_.size()) {
        ActionInterval* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float end = currentStartTime_ + child->duration();
        // The final step finishes whatever remains, despite rounding. Zero-length children end
        // here too and do not reach the division below.
        if (final || time + kTimeTolerance >= end) {
            child->update(1.0f);
            if (!target_) return;  // the call stopped this sequence
            child->stop();
            // The next child counts from the planned end, not from now: after a 1 s child, at time
            // 1.5, a 2 s child gets 0.5 / 2 = 0.25.
            currentStartTime_ = end;
            ++current_;
            currentStarted_ = false;
            continue;
        }
        child->update((time - currentStartTime_) / child->duration());
        return;
    }
}

float Sequence::quietTime() const {
    // Anything but a delay may change the node in the next frame, so it counts as no quiet time.
    if (current_ >= actions_.size() || !dynamic_cast<const DelayTime*>(actions_[current_].get())) return 0.0f;
    const float end = currentStartTime_ + actions_[current_]->duration();
    const float now = elapsed();
    return end > now ? end - now : 0.0f;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
