/*
 * Runs child actions side by side; the longest one sets the length. finished_ marks the children
 * that are done, so update leaves them alone and stop ends just the others.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}

Ref<Spawn> Spawn::create(std::vector<Ref<ActionInterval>> actions) {
    float longest = 0.0f;
    std::vector<Ref<ActionInterval>> kept;
    for (auto& a : actions) {
        if (!a) {
            log("Spawn::create: an empty action in the list; skipped");
            continue;
        }
        longest = std::max(longest, a->duration());
        kept.push_back(std::move(a));
    }
    Ref<Spawn> action(new Spawn(std::move(kept), longest));
    action->autorelease();
    return action;
}

// finished_ takes its size from the member actions_, which must therefore be declared before it in
// the class.
Spawn::Spawn(std::vector<Ref<ActionInterval>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& child : actions_) child->startWithTarget(target);
}

void Spawn::update(float t) {
    const float time = t * duration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        ActionInterval* child = actions_[i].get();
        const float d = child->duration();
        // Zero-length children end here, before the division by d. With lengths 1 and 4, at time 2
        // the first is finished and the second gets 0.5.
        if (t >= 1.0f || time + kTimeTolerance >= d) {
            finished_[i] = true;
            child->update(1.0f);
            if (!target_) return;
            child->stop();
        } else {
            child->update(time / d);
            // The child's update may have stopped this action, which has then already stopped the
            // remaining children.
            if (!target_) return;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

}  // namespace engine
