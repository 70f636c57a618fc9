/*
 * Turns a level's goal into child nodes. setLevel reads the flat (code, count) list from a level
 * record and hands it to setPairs, which clears the panel, asks GoalLayout for the x positions and
 * adds a burst, an icon and a count label per pair. The pairs are not stored, so nothing of an
 * earlier goal survives a new call.
 */
#include "ui/GoalPanel.h"

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "level/LevelData.h"
#include "ui/GoalLayout.h"

namespace {
constexpr float kWidth = 700.0f;
constexpr float kHeight = 280.0f;
constexpr float kIconY = 160.0f;
constexpr float kCountY = 70.0f;
constexpr float kCountFontSize = 42.0f;
constexpr int kZItem = 200;
constexpr int kZCount = 600;
constexpr int kBurstOpacity = 168;
constexpr float kBurstScale = 2.5f;
constexpr float kBurstTurnTime = 6.0f;
}  // namespace

GoalPanel::GoalPanel() = default;

engine::Ref<GoalPanel> GoalPanel::create() {
    engine::Ref<GoalPanel> panel(new GoalPanel());
    panel->setContentSize({kWidth, kHeight});
    panel->setAnchorIgnored(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->autorelease();
    return panel;
}

void GoalPanel::setLevel(int level) {
    auto record = LevelData::createLevelData(level, true);
    // A level without a record is passed on as an empty list, so setPairs still clears what was
    // shown before.
    setPairs(record ? record->getCollectionInfo() : std::vector<int>{});
}

void GoalPanel::setPairs(const std::vector<int>& pairs) {
    removeAllChildren(true);
    // Integer division drops an unpaired last value: five values give two pairs, and the reads at
    // 2 * i + 1 stay inside the list.
    const int pairCount = static_cast<int>(pairs.size() / 2);
    const std::vector<float> xs = GoalLayout::pairXs(GoalLayout::Panel::GOAL, pairCount);
    if (xs.empty()) {
        engine::log("REQ SIZE LIST > 4, BUG?");
        return;
    }
    for (int i = 0; i < pairCount; ++i) {
        const int code = pairs[2 * i];
        const int count = pairs[2 * i + 1];
        const float x = xs[i];

        auto burst = FindUtils::getBurstItem();
        burst->setAnchorPoint({0.5f, 0.5f});
        burst->setPosition({x, kIconY});
        burst->setOpacity(kBurstOpacity);
        burst->setScale(kBurstScale);
        burst->runAction(engine::RepeatForever::create(engine::RotateBy::create(kBurstTurnTime, 360.0f)));
        // Burst and icon share one z order, so the burst has to be added first to stay behind the
        // icon.
        addChild(burst, kZItem);

        auto icon = FindUtils::getGem(code);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition({x, kIconY});
        GoalLayout::fitIcon(*icon, code, GoalLayout::Panel::GOAL);
        addChild(icon, kZItem);

        auto label =
            engine::Label::createWithTTF(Utils::convertToString(count), Utils::getFont(), kCountFontSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({x, kCountY});
        FindUtils::addStrokeForLabel(label.get());
        addChild(label, kZCount);
    }
}
