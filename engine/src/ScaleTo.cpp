/*
 * Moves a node's scale in a straight line to a fixed end value per axis. The start is read from
 * the node at each start: from 1 to 3 it passes 2 halfway.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

Ref<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    Ref<ScaleTo> action(new ScaleTo(duration, scaleX, scaleY));
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->scaleX();
        startY_ = target->scaleY();
    }
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
