/*
 * Draws a glowing trail behind an invisible-at-the-end moving dot. setMotionType creates the
 * streak, startMotion creates the head sprite and runs the caller's action on it, and updateEffect
 * copies the head's position to the streak. The streak moves only through those updates, so they
 * have to keep coming during the flight. When the action ends the head is hidden, and a second
 * later the effect removes itself.
 */
#include "ui/MotionEffect.h"

#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MotionStreak.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {
struct StreakKind {
    float fadeTime;
    float minSegment;
    float strokeWidth;
    const char* texture;
};
constexpr StreakKind kShortTrail{0.25f, 5.0f, 40.0f, FrameNames::kPictureTail1};
constexpr StreakKind kLongTrail{0.12f, 5.0f, 50.0f, FrameNames::kPictureTail2};
// The streak fades out for this long after the head has stopped.
constexpr float kFadeAfterFlight = 1.0f;
}  // namespace

MotionEffect::MotionEffect() = default;

engine::Ref<MotionEffect> MotionEffect::create() {
    engine::Ref<MotionEffect> effect(new MotionEffect());
    effect->init();
    effect->autorelease();
    return effect;
}

bool MotionEffect::init() {
    // A display-sized layer centred on the screen keeps its own coordinates in line with the
    // screen's, so start positions need no conversion.
    setContentSize(engine::Size(Utils::getDisplayWidth(), Utils::getDisplayHeight()));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setAnchorIgnored(false);
    setPosition(Utils::getScreenCenter());
    return true;
}

void MotionEffect::setMotionType(int kind, int) {
    // Kind 0 picks the short trail and every other value the long one; the second parameter is
    // ignored.
    const StreakKind& look = kind == 0 ? kShortTrail : kLongTrail;
    // The old streak is removed first, so a repeated call replaces the look and the tag stays
    // unique.
    if (Node* old = childByTag(kTagStreak)) removeChild(old);
    auto streak = engine::MotionStreak::create(look.fadeTime, look.minSegment, look.strokeWidth,
                                               engine::Color3B::white(), look.texture);
    streak->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    streak->setBlendMode(engine::BlendMode::Additive);
    addChild(streak, 0, kTagStreak);
}

void MotionEffect::startMotion(const engine::Vec2& start, const engine::Ref<engine::ActionInterval>& action) {
    // The head exists until removeSelf, so a second start during the flight or the fade is
    // ignored.
    if (childByTag(kTagHead)) return;
    auto head = engine::Sprite::createWithFrameName(FrameNames::kDot);
    head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    head->setPosition(start);
    addChild(head, 0, kTagHead);
    // The streak is placed at the start before any update, so it does not begin at the layer's
    // origin.
    if (Node* streak = childByTag(kTagStreak)) streak->setPosition(start);

    // The steps run on the head, a child of this trail, so the trail is alive whenever they run.
    std::vector<engine::Ref<engine::ActionInterval>> steps;
    // With a null action the head is hidden at once, and only the one-second wait remains before
    // removal.
    if (action) steps.push_back(action);
    steps.push_back(engine::CallFunc::create([this] { setComplete(); }));
    steps.push_back(engine::DelayTime::create(kFadeAfterFlight));
    steps.push_back(engine::CallFunc::create([this] { removeSelf(); }));
    head->runAction(engine::Sequence::create(std::move(steps)));
}

engine::MotionStreak* MotionEffect::getMotionStreak() const {
    return childByTag<engine::MotionStreak>(kTagStreak);
}

void MotionEffect::setComplete() {
    if (Node* head = childByTag(kTagHead)) head->setVisible(false);
}

void MotionEffect::removeSelf() {
    engine::Ref<MotionEffect> keep(this);  // removing the children must not free us mid-call
    removeAllChildren(true);
    removeFromParent(true);
}

void MotionEffect::updateEffect(float) {
    Node* head = childByTag(kTagHead);
    Node* streak = childByTag(kTagStreak);
    // A hidden head still has its position, so the streak rests at the end point while it fades.
    if (head && streak) streak->setPosition(head->position());
}
