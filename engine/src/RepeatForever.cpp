#include "engine/RepeatForever.h"

#include "engine/Log.h"

namespace engine {

namespace {
// A cycle shorter than a frame may run several times in one step, but never without bound.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

Ref<RepeatForever> RepeatForever::create(const Ref<ActionInterval>& action) {
    if (!action) log("RepeatForever::create: no action given; it repeats nothing");
    Ref<RepeatForever> repeat(new RepeatForever(action));
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    for (int cycle = 0; target_ && inner_->isDone(); ++cycle) {
        const float overflow = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // An instant inner action runs once per frame; a real cycle takes the time left over.
        if (inner_->duration() <= 0.0f || cycle >= kMaxCyclesPerStep) break;
        inner_->step(overflow > 0.0f ? overflow : 0.0f);
        if (overflow <= 0.0f) break;
    }
}

void RepeatForever::stop() {
    if (inner_ && inner_->target()) inner_->stop();
    Action::stop();
}

}  // namespace engine
