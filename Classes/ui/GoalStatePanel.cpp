/*
 * Draws goal progress by matching a flat (code, count) list with a list of counters, index by
 * index. setState takes the pairs from a level record, while setPairsState accepts them directly
 * and does all the building. Each pair gets an icon and a text label, then either the red colour
 * or a tick. Neither list is kept, so a change in the counters shows only after another call.
 */
#include "ui/GoalStatePanel.h"

#include <string>

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "level/LevelData.h"
#include "ui/GoalLayout.h"

namespace {
constexpr float kWidth = 700.0f;
constexpr float kHeight = 280.0f;
constexpr float kIconY = 160.0f;
constexpr float kCountY = 70.0f;
constexpr float kCountFontSize = 44.0f;
constexpr float kTickBelowCount = 56.0f;
constexpr engine::Color3B kShortColour{255, 0, 0};
}  // namespace

GoalStatePanel::GoalStatePanel() = default;

engine::Ref<GoalStatePanel> GoalStatePanel::create() {
    engine::Ref<GoalStatePanel> panel(new GoalStatePanel());
    panel->setContentSize({kWidth, kHeight});
    panel->setAnchorIgnored(false);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->autorelease();
    return panel;
}

void GoalStatePanel::setState(int level, const std::vector<int>& collectList) {
    auto record = LevelData::createLevelData(level, true);
    setPairsState(record ? record->getCollectionInfo() : std::vector<int>{}, collectList);
}

void GoalStatePanel::setPairsState(const std::vector<int>& pairs, const std::vector<int>& collectList) {
    // Clearing comes before the early return below, so a goal that cannot be laid out leaves an
    // empty panel, not the previous state.
    removeAllChildren(true);
    const int pairCount = static_cast<int>(pairs.size() / 2);
    const std::vector<float> xs = GoalLayout::pairXs(GoalLayout::Panel::GOAL_STATE, pairCount);
    if (xs.empty()) {
        engine::log("REQ SIZE LIST > 4, BUG?");
        return;
    }
    if (static_cast<int>(collectList.size()) < pairCount) {
        engine::log("GoalStatePanel: %zu counters for %d goal pairs, the missing ones read as 0",
                    collectList.size(), pairCount);
    }
    for (int i = 0; i < pairCount; ++i) {
        const int code = pairs[2 * i];
        const int need = pairs[2 * i + 1];
        // With three pairs and the counters {4, 7}, the third pair reads 0. Counters beyond the
        // last pair are ignored.
        const int collected = i < static_cast<int>(collectList.size()) ? collectList[i] : 0;
        const float x = xs[i];

        auto icon = FindUtils::getGem(code);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition({x, kIconY});
        GoalLayout::fitIcon(*icon, code, GoalLayout::Panel::GOAL_STATE);
        addChild(icon);

        const std::string text = Utils::convertToString(collected) + "/" + Utils::convertToString(need);
        auto label = engine::Label::createWithTTF(text, Utils::getFont(), kCountFontSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({x, kCountY});
        FindUtils::addStrokeForLabel(label.get());
        addChild(label);

        // Reaching the number exactly counts as met, and the text is not capped: 12 collected of
        // 10 reads "12/10" with a tick. The tick's centre lies at 70 - 56 = 14, just above the
        // panel's bottom edge.
        if (collected < need) {
            label->setColor(kShortColour);
        } else {
            auto tick = FindUtils::getCorrect();
            tick->setAnchorPoint({0.5f, 0.5f});
            tick->setPosition({x, kCountY - kTickBelowCount});
            addChild(tick, kZTick);
        }
    }
}
