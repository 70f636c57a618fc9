/*
 * Multiplies a node's scale by a factor per axis over time. The starting scale is read at each
 * start, so running it again multiplies again: from 2 with factor 3 it passes 4 halfway and ends
 * at 6.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace engine {

Ref<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

Ref<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    Ref<ScaleBy> action(new ScaleBy(duration, factorX, factorY));
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->scaleX();
        startY_ = target->scaleY();
    }
}

void ScaleBy::update(float t) {
    if (!target_) return;
    const float endX = startX_ * factorX_;
    const float endY = startY_ * factorY_;
    target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

}  // namespace engine
