/*
 * Plays an inner action a given number of times in a row. update turns the fraction into time and
 * works through the rounds, so one long step can finish several of them.
 */
#include "engine/Repeat.h"

#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}

Ref<Repeat> Repeat::create(const Ref<ActionInterval>& action, unsigned times) {
    if (!action) log("Repeat::create: no action given; it repeats nothing");
    Ref<Repeat> repeat(new Repeat(action, action ? times : 0));
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(const Ref<ActionInterval>& action, unsigned times)
    : ActionInterval(action ? action->duration() * static_cast<float>(times) : 0.0f),
      inner_(action),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    if (!inner_) return;
    const float d = inner_->duration();
    const float time = t * duration();
    while (done_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const float end = d * static_cast<float>(done_ + 1);
        // At t = 1 the remaining rounds are finished whatever the rounding. A zero-length inner
        // action also ends here, before the division by d.
        if (t >= 1.0f || time + kTimeTolerance >= end) {
            inner_->update(1.0f);
            if (!target_) return;
            inner_->stop();
            innerRunning_ = false;
            ++done_;
            continue;
        }
        // With d = 2, time = 5 and two rounds done, this passes (5 - 4) / 2 = 0.5.
        inner_->update((time - d * static_cast<float>(done_)) / d);
        return;
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
