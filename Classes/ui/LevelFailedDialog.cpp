/*
 * Presents a lost level and offers two ways out. build creates the fixed parts, including the
 * heart's endless animation and the failure text, and onShow fills in the level number and the
 * goal progress before popping the dialog in. onQuit shuts the play field down and goes to the
 * map, while onRetry restarts the level on the same stage and stays in the scene. No result is
 * written to the player profile here.
 */
#include "ui/LevelFailedDialog.h"

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "select/MenuButton.h"
#include "ui/GoalStatePanel.h"
#include "ui/SceneSwitch.h"
#include "ui/StageControl.h"

namespace {
constexpr float kCentreX = 469.0f;
constexpr float kTitleY = 1305.0f;
constexpr float kTitleSize = 62.0f;
constexpr float kHeartY = 854.0f;
constexpr float kGoalStateY = 454.0f;
constexpr float kMenuY = 702.0f;
constexpr float kFailureTextY = 626.0f;
constexpr float kFailureTextSize = 48.0f;
constexpr float kFailureTextWrap = 844.2f;
constexpr int kZItem = 200;
constexpr int kZText = 600;
constexpr float kBreathTime = 1.0f;
}  // namespace

LevelFailedDialog::LevelFailedDialog() = default;

engine::Ref<LevelFailedDialog> LevelFailedDialog::create() {
    engine::Ref<LevelFailedDialog> dialog(new LevelFailedDialog());
    dialog->build();
    dialog->autorelease();
    return dialog;
}

void LevelFailedDialog::build() {
    buildFrame(FindUtils::getDialogGame());
    engine::Layer* content = getContent();
    addLabel(makeLabel("", kTitleSize), {kCentreX, kTitleY}, kZItem, kTagTitle);

    // The heart breathes for as long as the dialog exists.
    auto heart = FindUtils::getBrokenHeart();
    heart->setAnchorPoint({0.5f, 0.5f});
    heart->setPosition({kCentreX, kHeartY});
    // The heart swaps between wide (2.2 x 2.0) and tall (2.0 x 2.2), one second each way, so a
    // full breath takes two seconds. Only the very first step starts from the sprite's initial
    // scale.
    heart->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kBreathTime, 2.2f, 2.0f), engine::ScaleTo::create(kBreathTime, 2.0f, 2.2f))));
    content->addChild(heart, kZItem);

    auto goals = GoalStatePanel::create();
    goals->setPosition({kCentreX, kGoalStateY});
    content->addChild(goals, kZItem, kTagGoalState);

    engine::Menu* menu = addMenu({kCentreX, kMenuY});
    auto quit = [this](engine::MenuItem* sender) { onQuit(sender); };
    auto close = FindUtils::getBtnClose();
    close->setCallback(quit);
    addButton(menu, close, {441.0f, 608.0f});
    auto quitButton = FindUtils::getBtnQuit();
    quitButton->setCallback(quit);
    // Quit is pinned by its left edge at -375 and retry by its right edge at 375, so buttons of
    // different widths keep the same outer margins.
    addButton(menu, quitButton, {-375.0f, -540.0f}, {0.0f, 0.5f});
    auto retry = FindUtils::getBtnRetry();
    retry->setCallback([this](engine::MenuItem* sender) { onRetry(sender); });
    addButton(menu, retry, {375.0f, -540.0f}, {1.0f, 0.5f});

    // Unlike the title, this text is final here and onShow leaves it alone. It hangs from its top
    // edge, so a translation that wraps to more lines grows downward from y 626.
    addLabel(makeLabel(LanUtils::getInstance()->getLocalString("COLLECT_FAILED"), kFailureTextSize,
                       kFailureTextWrap),
             {kCentreX, kFailureTextY}, kZText, kTagFailureText, {0.5f, 1.0f});
}

void LevelFailedDialog::onShow(int levelNumber, const std::vector<int>& collectList) {
    addTouchEvent();
    level = levelNumber;
    SoundUtils::playGameOver();
    if (auto* title = getContent()->childByTag<engine::Label>(kTagTitle)) {
        title->setString(LanUtils::getInstance()->formatLocalString("LEVEL_FAILED", level));
    }
    if (auto* goals = getContent()->childByTag<GoalStatePanel>(kTagGoalState)) {
        // The counters belong to the goal played on the stage, so its pairs are used when there is
        // one; otherwise the level record supplies them.
        if (const StageControl* stage = stageParent()) {
            goals->setPairsState(stage->goalPairs(), collectList);
        } else {
            goals->setState(level, collectList);
        }
    }
    popIn();
}

void LevelFailedDialog::onQuit(engine::MenuItem* sender) {
    // The hold has to precede onHide, since level is read once more for the map afterwards.
    holdUntilFrameEnd();
    SoundUtils::playClick();
    if (StageControl* stage = stageParent()) stage->onHide();
    onHide();
    // A lost level is never a first completion, hence the fixed false.
    SceneSwitch::showMap(level, false);
}

void LevelFailedDialog::onRetry(engine::MenuItem* sender) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // The play field is looked up before the restart, which may rebuild its children.
    StageControl* stage = stageParent();
    // Without a stage there is nothing to restart, and the button simply closes the dialog.
    if (stage) stage->onRetry();
    onHide();
}
