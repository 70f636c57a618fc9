/*
 * Moves its target in a straight line from the position it has when the action starts to a fixed
 * end point, by blending the two.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

Ref<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    Ref<MoveTo> action(new MoveTo(duration, position));
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->position();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_.lerp(end_, t));
}

}  // namespace engine
