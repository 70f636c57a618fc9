/*
 * Turns a node to a given angle the short way round, fixed at each start.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    Ref<RotateTo> action(new RotateTo(duration, degrees));
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->rotation();
    // The short way round: the difference folded into -180..180.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180.0f) delta_ -= 360.0f;
    // From 350 to 10 the difference -340 becomes 20, so the rotation ends at 370, the same
    // direction as 10.
    if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
