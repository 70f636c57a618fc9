/*
 * Announces the goal without any input from the player. build puts the title and a GoalPanel into
 * the banner frame, and onShow fills the panel, places the banner below the screen and runs one
 * sequence on the content layer. The last step of that sequence calls onHide, so the banner needs
 * no button and no outside timer.
 */
#include "ui/LevelGoalBanner.h"

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "ui/GoalPanel.h"
#include "ui/StageControl.h"

namespace {
constexpr float kTitleY = 459.0f;
constexpr float kTitleSize = 68.0f;
constexpr engine::Color3B kTitleColour{255, 213, 100};
constexpr float kGoalY = 226.0f;
constexpr int kZItem = 200;
// Half the banner's travel beyond the screen edges.
constexpr float kOffscreen = 558.0f;
constexpr float kWaitBeforeIn = 0.5f;
constexpr float kSlideInTime = 1.0f;
constexpr float kRestTime = 1.4f;
constexpr float kSlideOutTime = 0.5f;
}  // namespace

LevelGoalBanner::LevelGoalBanner() = default;

engine::Ref<LevelGoalBanner> LevelGoalBanner::create() {
    engine::Ref<LevelGoalBanner> banner(new LevelGoalBanner());
    banner->build();
    banner->autorelease();
    return banner;
}

void LevelGoalBanner::build() {
    buildFrame(FindUtils::getDialogBanner());
    // Both children are centred on the frame's real width, so buildFrame has to run first.
    const float centreX = getContent()->contentSize().width / 2;

    auto title = makeLabel(LanUtils::getInstance()->getLocalString("GOAL"), kTitleSize);
    title->setColor(kTitleColour);
    addLabel(title, {centreX, kTitleY}, kZItem);

    auto goals = GoalPanel::create();
    goals->setPosition({centreX, kGoalY});
    getContent()->addChild(goals, kZItem, kTagGoalPanel);
}

GoalPanel* LevelGoalBanner::getGoalPanel() const {
    engine::Layer* content = getContent();
    // Gives null when there is no content layer or no panel in it; onShow then slides the banner
    // without setting a goal.
    return content ? content->childByTag<GoalPanel>(kTagGoalPanel) : nullptr;
}

void LevelGoalBanner::onShow(int level) {
    addTouchEvent();
    if (GoalPanel* goals = getGoalPanel()) {
        // Over the play field the goal is the played line's own, which need not be a built-in one.
        if (const StageControl* stage = stageParent()) {
            goals->setPairs(stage->goalPairs());
        } else {
            goals->setLevel(level);
        }
    }
    // This dialog slides in and does not use popIn, so it switches the dimmer on itself.
    getDimmer()->setVisible(true);

    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();
    engine::Layer* content = getContent();
    // Start and end mirror each other: the centre begins 558 below the bottom edge and finishes
    // 558 above the top edge.
    content->setPosition({width / 2, -kOffscreen});
    // The steps add up to 0.5 + 1.0 + 1.4 + 0.5 = 3.4 seconds, the value of kShownTime in the
    // header, so a change to one of these times must be carried over there.
    content->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWaitBeforeIn),
        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                   engine::MoveTo::create(kSlideInTime, Utils::getScreenCenter())),
        engine::DelayTime::create(kRestTime),
        engine::EaseAction::create(engine::EaseKind::ExponentialIn,
                                   engine::MoveTo::create(kSlideOutTime, {width / 2, height + kOffscreen})),
        engine::CallFunc::create([this] { onHide(); })));
}
