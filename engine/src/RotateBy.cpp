/*
 * Turns a node by a fixed angle, counted from its rotation at each start: from 30 by 90 it stands
 * at 75 halfway.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    Ref<RotateBy> action(new RotateBy(duration, degrees));
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
