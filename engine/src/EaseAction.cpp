/*
 * Wraps another interval action and bends its progress through an easing curve, so the inner
 * action sees curved time while this one keeps linear time.
 */
#include "engine/EaseAction.h"

#include "engine/Log.h"

namespace engine {

Ref<EaseAction> EaseAction::create(EaseKind kind, const Ref<ActionInterval>& action) {
    return create(kind, action, easing::kElasticPeriod);
}

Ref<EaseAction> EaseAction::create(EaseKind kind, const Ref<ActionInterval>& action, float period) {
    if (!action) log("EaseAction::create: no action given; it eases nothing");
    if (period <= 0.0f) {
        log("EaseAction::create: period %g is not positive; using %g", period, easing::kElasticPeriod);
        period = easing::kElasticPeriod;
    }
    Ref<EaseAction> ease(new EaseAction(kind, action, period));
    ease->autorelease();
    return ease;
}

// With no inner action the duration is 0 and the other methods skip it.
EaseAction::EaseAction(EaseKind kind, const Ref<ActionInterval>& action, float period)
    : ActionInterval(action ? action->duration() : 0.0f), kind_(kind), inner_(action), period_(period) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    if (inner_) inner_->update(easing::apply(kind_, t, period_));
}

void EaseAction::stop() {
    // The inner action is stopped only while it holds a target, and before this action's own stop.
    if (inner_ && inner_->target()) inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
