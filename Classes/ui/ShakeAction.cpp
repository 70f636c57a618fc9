#include "ui/ShakeAction.h"

#include "engine/Node.h"
#include "engine/Random.h"

ShakeAction::ShakeAction(float duration) : engine::ActionInterval(duration) {}

engine::Ref<ShakeAction> ShakeAction::actionWithDuration(float duration, float strength) {
    return actionWithDuration(duration, strength, strength);
}

engine::Ref<ShakeAction> ShakeAction::actionWithDuration(float duration, float strengthX, float strengthY) {
    engine::Ref<ShakeAction> action(new ShakeAction(duration));
    action->initWithDuration(duration, strengthX, strengthY);
    action->autorelease();
    return action;
}

bool ShakeAction::initWithDuration(float duration, float sx, float sy) {
    strengthX = sx;
    strengthY = sy;
    return true;
}

void ShakeAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    initialX = target->positionX();
    initialY = target->positionY();
}

void ShakeAction::update(float) {
    if (!target_) return;
    const float dx = fgRangeRand(-strengthX, strengthX);
    const float dy = fgRangeRand(-strengthY, strengthY);
    target_->setPosition(initialX + dx, initialY + dy);
}

void ShakeAction::stop() {
    if (target_) target_->setPosition(initialX, initialY);
    engine::ActionInterval::stop();
}

float ShakeAction::fgRangeRand(float min, float max) {
    // The jitter is a look, not a rule: it draws from the engine's seeded generator for looks, so
    // the board's own random sequence does not depend on how many frames a shake lasts.
    return engine::Random::shared().next01() * (max - min) + min;
}
