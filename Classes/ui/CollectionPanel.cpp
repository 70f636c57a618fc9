/*
 * Shows the goals of a level and counts down what is still needed as gems arrive. setTarget()
 * stores the goal as a flat list, where pair i is the code at 2 * i and its count at 2 * i + 1,
 * with its counter at index i of a second list. addGem() finds the pair by code, raises the
 * counter and updates that pair's nodes. The nodes are not kept as members: they are looked up by
 * tags derived from the code, so a missing one is simply skipped.
 */
#include "ui/CollectionPanel.h"

#include <string>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "ui/GoalLayout.h"

namespace {
constexpr float kWidth = 500.0f;
constexpr float kHeight = 220.0f;
// Half of kHeight, so icons sit on the middle line before their drop; the counts are centred at
// 110 - 90 = 20.
constexpr float kRowY = 110.0f;
constexpr float kCountBelowIcon = 90.0f;
constexpr float kCountFontSize = 40.0f;
constexpr float kPulseTime = 0.2f;
constexpr float kSparkleAboveCount = 30.0f;
constexpr float kSparkleLife = 3.0f;
// Above kZCount (600), so the sparkle is drawn over the number.
constexpr int kZSparkle = 700;
}  // namespace

CollectionPanel::CollectionPanel() = default;

engine::Ref<CollectionPanel> CollectionPanel::create() {
    engine::Ref<CollectionPanel> panel(new CollectionPanel());
    panel->setContentSize({kWidth, kHeight});
    panel->autorelease();
    return panel;
}

// Goal, counters and nodes go together, because addGem() relies on the two lists matching.
void CollectionPanel::clear() {
    goalPairs.clear();
    collectedCounts.clear();
    removeAllChildren(true);
}

void CollectionPanel::setTarget(const std::vector<int>& pairs) {
    clear();
    goalPairs = pairs;
    // An odd size means at least one entry, so back() is valid. Dropping the lone code keeps every
    // 2 * i + 1 index in range.
    if (goalPairs.size() % 2 != 0) {
        engine::log(
            "CollectionPanel: goal list of %zu numbers has no count for its last code %d, code dropped",
            goalPairs.size(), goalPairs.back());
        goalPairs.pop_back();
    }
    const int pairCount = static_cast<int>(goalPairs.size() / 2);
    // For {1002, 3, 5, 10} this makes two counters, both 0.
    collectedCounts.assign(pairCount, 0);

    const std::vector<float> xs = GoalLayout::pairXs(GoalLayout::Panel::COLLECTION, pairCount);
    // Without positions nothing is drawn, but the goal and counters stay set, so needGemType() and
    // addGem() still work on them.
    if (xs.empty()) {
        engine::log("REQ SIZE LIST > 4, BUG?");
        return;
    }
    for (int i = 0; i < pairCount; ++i) addCollectAt({xs[i], kRowY}, goalPairs[2 * i], goalPairs[2 * i + 1]);
}

// The number and the tick share one position, as addGem() shows one or the other. Tags depend on
// the code alone, so two pairs with the same code would get the same tags.
void CollectionPanel::addCollectAt(const engine::Vec2& position, int code, int count) {
    auto icon = FindUtils::getGem(code);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({position.x, position.y - GoalLayout::iconDrop(code, GoalLayout::Panel::COLLECTION)});
    GoalLayout::fitIcon(*icon, code, GoalLayout::Panel::COLLECTION);
    addChild(icon, kZIcon, getTagOfGem(code));

    const engine::Vec2 countPosition{position.x, position.y - kCountBelowIcon};
    auto label =
        engine::Label::createWithTTF(Utils::convertToString(count), Utils::getFont(), kCountFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(countPosition);
    FindUtils::addStrokeForLabel(label.get());
    addChild(label, kZCount, getTagOfGemCount(code));

    auto tick = FindUtils::getCorrect();
    tick->setAnchorPoint({0.5f, 0.5f});
    tick->setVisible(false);
    tick->setPosition(countPosition);
    addChild(tick, kZTick, getTagOfGemComplete(code));
}

bool CollectionPanel::needGemType(int code) const {
    // Testing i + 1 rather than size() - 1 avoids unsigned wrap-around on an empty goal.
    for (size_t i = 0; i + 1 < goalPairs.size(); i += 2) {
        if (goalPairs[i] == code) return true;
    }
    return false;
}

engine::Vec2 CollectionPanel::getWorldPositionOfType(int code) const {
    // Icon positions are local to the panel, hence the conversion.
    if (const engine::Node* icon = childByTag(getTagOfGem(code)))
        return convertToWorldSpace(icon->position());
    // No icon for the code (not a goal, or more pairs than the display shows): aim at the middle.
    return convertToWorldSpace({contentSize().width / 2, contentSize().height / 2});
}

engine::Vec2 CollectionPanel::settleScale(const engine::Sprite& icon, int code) {
    // The design's base scales are the fitted scales of pictures drawn at the original art's sizes
    // (a 230 x 265 bird, a 115 unit gem). Settling at the icon's own fitted size keeps that intent
    // with art of any size; an icon without a picture falls back to the design's numbers.
    const engine::Size picture = icon.contentSize();
    // Also keeps the divisions below from dividing by zero.
    if (picture.width <= 0.0f || picture.height <= 0.0f) return {getBaseScale(code), getBaseScale(code)};
    const GoalLayout::Box box = GoalLayout::iconBox(code, GoalLayout::Panel::COLLECTION);
    // Each axis is fitted on its own: a picture 230 wide in a box 115 wide gets an x scale of 0.5.
    return {box.width / picture.width, box.height / picture.height};
}

float CollectionPanel::getBaseScale(int code) {
    switch (code) {
        case 1002:
            return 0.6f;  // treasure
        case 1003:
            return 1.05f;  // stone
        case 1004:
            return 0.65f;  // bird
        default:
            return 1.2f;
    }
}

// The pop sounds for any code, even one that is not a goal. If a code were listed twice, only its
// first pair would count.
void CollectionPanel::addGem(int code) {
    SoundUtils::playPop();
    size_t pair = 0;
    while (pair < collectedCounts.size() && goalPairs[2 * pair] != code) ++pair;
    if (pair == collectedCounts.size()) return;

    if (auto* icon = childByTag<engine::Sprite>(getTagOfGem(code))) {
        const engine::Vec2 base = settleScale(*icon, code);
        // A new arrival restarts the pulse, so overlapping pulses never fight over the scale.
        icon->stopAllActions();
        // Grows to 1.3 times the settled scale and back, so a base of 0.5 goes to 0.65 and returns
        // to 0.5.
        icon->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kPulseTime, 1.3f * base.x, 1.3f * base.y),
                                     engine::ScaleTo::create(kPulseTime, base.x, base.y)));
    }

    const int need = goalPairs[2 * pair + 1];
    // Counted even when the icon, label or tick is missing, and beyond the needed number too.
    const int collected = ++collectedCounts[pair];

    auto* label = childByTag<engine::Label>(getTagOfGemCount(code));
    engine::Node* tick = childByTag(getTagOfGemComplete(code));
    // Starts from the unmet look; the end of the method swaps number and tick again once the goal
    // is met.
    if (tick) tick->setVisible(false);
    if (label) {
        label->setVisible(true);
        const int left = need - collected;
        // With 3 needed, arrivals show 2, 1, 0; a fourth gives -1, which is written as 0.
        label->setString(left >= 1 ? Utils::convertToString(left) : std::string("0"));
        label->stopAllActions();
        label->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseTime, 1.2f),
                                                  engine::ScaleTo::create(kPulseTime, 1.0f)));
        addAnimationAt(label->position() + engine::Vec2{0.0f, kSparkleAboveCount});
    }

    // Equality plays the star on the arrival that meets the goal and not on later ones, while the
    // test below keeps the tick shown for those as well.
    if (collected == need) SoundUtils::playStar();
    if (collected >= need) {
        if (tick) tick->setVisible(true);
        if (label) label->setVisible(false);
    }
}

void CollectionPanel::addAnimationAt(const engine::Vec2& position) {
    auto sparkle = ParticleUtils::getCollectionParticle();
    // The sparkle is decoration, so without a particle the count goes on unchanged.
    if (!sparkle) return;
    sparkle->setAnchorPoint({0.5f, 0.5f});
    sparkle->setPosition(position);
    addChild(sparkle, kZSparkle);
    // The node removes itself after its delay, so nothing has to keep track of it.
    sparkle->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSparkleLife), engine::RemoveSelf::create()));
}
