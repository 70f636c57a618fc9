/*
 * Prepares the choice to play a level. build creates all children with initial texts and wires the
 * two buttons, and onShow reads the level record and the saved rating to fill the title, stars,
 * sentence and goal items before popping the dialog in. onClose only closes it, while onPlay also
 * switches to the game board with the stored level. onShow must therefore run before a tap on
 * play, or level is still 0.
 */
#include "ui/LevelTargetDialog.h"

#include <memory>

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "level/LevelData.h"
#include "select/MenuButton.h"
#include "shell/UserData.h"
#include "ui/GoalPanel.h"
#include "ui/SceneSwitch.h"

namespace {
constexpr float kPanelCentreX = 469.0f;
constexpr float kTitleY = 1305.0f;
constexpr float kTitleSize = 68.0f;
constexpr float kGoalItemsY = 444.0f;
constexpr float kMenuY = 702.0f;
constexpr float kSentenceY = 766.0f;
constexpr float kSentenceSize = 44.0f;
constexpr float kSentenceWrap = 808.2f;
constexpr int kZItem = 200;
constexpr int kZSentence = 600;
constexpr const char* kInitialSentence = "Collect all you need in 50 moves";

// The language key of a level type's goal sentence; nullptr for types without one.
const char* sentenceKey(LevelType type) {
    // The switch has no default: a type without a sentence breaks out of it to the shared nullptr,
    // which onShow turns into an empty text.
    switch (type) {
        case LEVEL_TYPE_COLLECT:
            return "GOAL_COLLECT";
        case LEVEL_TYPE_BREAK_BUBBLE:
            return "GOAL_BUBBLE";
        case LEVEL_TYPE_BREAK_EGG:
            return "GOAL_RESCUE";
        case LEVEL_TYPE_BRING_DOWN:
            return "GOAL_BRING";
        case LEVEL_TYPE_BREAK_STONE:
            return "GOAL_STONE";
        case LEVEL_TYPE_BREAK_ICE:
            // The goal items below show the ice to break: the collect sentence reads right.
            return "GOAL_COLLECT";
        case LEVEL_TYPE_SAVE_MONSTER:
            break;
    }
    return nullptr;
}
}  // namespace

LevelTargetDialog::LevelTargetDialog() = default;

engine::Ref<LevelTargetDialog> LevelTargetDialog::create() {
    engine::Ref<LevelTargetDialog> dialog(new LevelTargetDialog());
    dialog->build();
    dialog->autorelease();
    return dialog;
}

void LevelTargetDialog::build() {
    buildFrame(FindUtils::getDialogGame());
    engine::Layer* content = getContent();
    addLabel(makeLabel("", kTitleSize), {kPanelCentreX, kTitleY}, kZItem, kTagTitle);
    addStarRow();

    auto goals = GoalPanel::create();
    goals->setPosition({kPanelCentreX, kGoalItemsY});
    content->addChild(goals, kZItem, kTagGoalItems);

    engine::Menu* menu = addMenu({kPanelCentreX, kMenuY});
    // The callbacks hold the dialog weakly, so they do not keep it alive, and a tap that arrives
    // after it is gone does nothing.
    engine::Weak<LevelTargetDialog> self(this);
    auto close = FindUtils::getBtnClose();
    close->setCallback([self](engine::MenuItem* sender) {
        if (LevelTargetDialog* dialog = self.get()) dialog->onClose(sender);
    });
    addButton(menu, close, {441.0f, 608.0f});
    auto play = FindUtils::getBtnPlay();
    play->setCallback([self](engine::MenuItem* sender) {
        if (LevelTargetDialog* dialog = self.get()) dialog->onPlay(sender);
    });
    addButton(menu, play, {0.0f, -540.0f});

    // Pinned by its top edge, so longer sentences wrap downward from y 766.
    addLabel(makeLabel(kInitialSentence, kSentenceSize, kSentenceWrap), {kPanelCentreX, kSentenceY},
             kZSentence, kTagGoalSentence, {0.5f, 1.0f});
}

void LevelTargetDialog::onShow(int levelNumber) {
    addTouchEvent();
    level = levelNumber;
    const std::unique_ptr<LevelData> record = LevelData::createLevelData(level, true);

    const int stars = UserData::sharedUserData()->getRatingForLevel(level);
    for (int k = 1; k <= 3; ++k) {
        // Two saved stars light the first and second: 2 > 0 and 2 > 1 hold, 2 > 2 does not. A
        // level never completed has a negative rating and lights none.
        if (engine::Sprite* star = getEarnedStar(k)) star->setVisible(stars > k - 1);
    }

    LanUtils* texts = LanUtils::getInstance();
    engine::Layer* content = getContent();
    if (auto* title = content->childByTag<engine::Label>(kTagTitle)) {
        title->setString(texts->formatLocalString("LEVEL", level));
    }
    if (auto* sentence = content->childByTag<engine::Label>(kTagGoalSentence)) {
        // A missing record and a type without a sentence both give a null key, but only the second
        // is logged below.
        const char* key = record ? sentenceKey(record->getLevelType()) : nullptr;
        if (!key && record) {
            engine::log("LEVEL TARGET: level %d has goal type %d without a goal sentence; none shown", level,
                        static_cast<int>(record->getLevelType()));
        }
        // The record's move count is filled into the sentence. Without a key the text is set to
        // empty, as the initial sentence would otherwise stay on screen with its made-up number of
        // moves.
        sentence->setString(key ? texts->formatLocalString(key, record->getMoves()) : std::string());
    }
    // The panel loads the level record again by itself; the one read above serves only the
    // sentence.
    if (auto* goals = content->childByTag<GoalPanel>(kTagGoalItems)) goals->setLevel(level);
    popIn();
}

void LevelTargetDialog::onClose(engine::MenuItem*) {
    // The hold goes before onHide, so that the rest of the tap handler still runs on a live
    // dialog.
    holdUntilFrameEnd();
    onHide();
    SoundUtils::playClick();
}

void LevelTargetDialog::onPlay(engine::MenuItem*) {
    holdUntilFrameEnd();
    onHide();
    // level is read here after the dialog has closed, which is why this handler also starts with
    // the hold.
    SceneSwitch::showGameBoard(level);
}
