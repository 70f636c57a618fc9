/*
 * Opacity animation for nodes. startWithTarget records the opacity the node has at that moment,
 * and update blends from it towards the end value by the progress t. The create functions here
 * give out actions already marked for autorelease.
 */
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Node.h"

namespace engine {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    Ref<FadeTo> action(new FadeTo(duration, opacity));
    action->autorelease();
    return action;
}

Ref<FadeIn> FadeIn::create(float duration) {
    Ref<FadeIn> action(new FadeIn(duration));
    action->autorelease();
    return action;
}

Ref<FadeOut> FadeOut::create(float duration) {
    Ref<FadeOut> action(new FadeOut(duration));
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Eased curves may overshoot; opacity stays within 0..255.
    const float value = std::lround(start_ + (static_cast<float>(end_) - start_) * t);
    // From 100 to 200, t = 1.2 gives 220, while t = 1.8 gives 280 and is held at 255 so that the
    // cast to uint8_t stays in range.
    target_->setOpacity(static_cast<uint8_t>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value)));
}

}  // namespace engine
