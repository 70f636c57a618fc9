/*
 * Moves a node by an offset, setting each position from the recorded start rather than adding
 * steps, so rounding errors do not pile up.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, const Vec2& offset) {
    Ref<MoveBy> action(new MoveBy(duration, offset));
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->position();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + offset_ * t);
}

}  // namespace engine
