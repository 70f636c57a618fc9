/*
 * Moves a node along a cubic Bezier curve that begins wherever the node stands when the action
 * starts.
 */
#include "engine/BezierTo.h"

#include "engine/Node.h"

namespace engine {

Ref<BezierTo> BezierTo::create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& end) {
    Ref<BezierTo> action(new BezierTo(duration, control1, control2, end));
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->position();
}

void BezierTo::update(float t) {
    if (!target_) return;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const float w0 = u * u * u;
    const float w1 = 3.0f * u * u * t;
    const float w2 = 3.0f * u * t * t;
    const float w3 = t * t * t;
    target_->setPosition(start_ * w0 + control1_ * w1 + control2_ * w2 + end_ * w3);
}

}  // namespace engine
