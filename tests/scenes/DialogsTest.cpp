/*
 * Exercises the level target dialog and the pause dialog, which also serves as the options dialog
 * over the level list. The helpers open a dialog through the panel that owns it, step half a
 * second and fetch it from the panel's children by its tag. The tests then tap its buttons and
 * look at the panel, the user's settings, the sounds played and the running scene. Taps that close
 * a dialog or change the scene are followed by a step before the children or the main layer are
 * checked, while the sound and music switches are checked straight away.
 */
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/LanUtils.h"
#include "ScenesFixture.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/MenuItemToggle.h"
#include "level/LevelData.h"
#include "pieces/ColorBlock.h"
#include "ui/LevelTargetDialog.h"
#include "ui/PauseDialog.h"
#include "ui/SceneSwitch.h"

namespace {

using scenestest::kClick;
using scenestest::ScenesTest;
using DialogsTest = ScenesTest;

// A point of the screen away from every dialog's panel and buttons.
const engine::Vec2 kOutside{20.0f, 20.0f};
// Lies between the rows of level buttons, so without a dialog in front a drag from here would turn
// the list's page.
const engine::Vec2 kBetweenRows{540.0f, 1330.0f};

// Calls the click handler instead of tapping the button, so the dialog can also be opened for a
// locked level, whose button does not react to a tap.
LevelTargetDialog* openTarget(LevelListPanel* list, int level) {
    list->onClickLevel(level);
    ScenesTest::step(0.5f);
    return list->childByTag<LevelTargetDialog>(LevelListPanel::kTagTargetDialog);
}

// Board and list show the same dialog class under different tags, so the dialog has to be looked
// up on the panel that opened it.
PauseDialog* openPauseOverBoard(PopStagePanel* board) {
    board->showOptions(nullptr);
    ScenesTest::step(0.5f);
    return board->childByTag<PauseDialog>(PopStagePanel::kTagPauseDialog);
}

PauseDialog* openPauseOverList(LevelListPanel* list) {
    list->onOptions(nullptr);
    ScenesTest::step(0.5f);
    return list->childByTag<PauseDialog>(LevelListPanel::kTagOptionsDialog);
}

// The tag must be that of a switch, because the cast gives null for an item that is no toggle.
size_t switchState(PauseDialog* dialog, int tag) {
    return dynamic_cast<engine::MenuItemToggle*>(dialog->getItem(tag))->selectedIndex();
}

TEST_F(DialogsTest, TargetDialogShowsTheStarsEarnedAndTheLevelNumber) {
    LevelListPanel* list = openList();
    struct Case {
        int level;
        std::array<bool, 3> stars;
    };
    // Stars fill from the left and stars[0] belongs to star 1, so a level with two stars shows
    // stars 1 and 2 and hides star 3.
    const Case cases[] = {
        {kTwoStarLevel, {true, true, false}},
        {1, {true, true, true}},
        {kCompleted + 1, {false, false, false}},  // ready, never played
        {20, {false, false, false}},              // locked: the dialog does not refuse it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelTargetDialog* dialog = openTarget(list, c.level);
        ASSERT_NE(dialog, nullptr);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(dialog->getStar(k)->isVisible(), c.stars[k - 1]) << "star " << k;
        auto* title = dialog->getContent()->childByTag<engine::Label>(LevelTargetDialog::kTagTitle);
        EXPECT_EQ(title->string(), LanUtils::getInstance()->formatLocalString("LEVEL", c.level));
        // Closed before the next case, since openTarget finds the dialog by its tag and could
        // otherwise pick up this one again.
        dialog->onHide();
        step(0.0f);
    }
}

TEST_F(DialogsTest, TargetDialogStatesTheGoalOfEveryKindOfLevelWithItsMoves) {
    LevelListPanel* list = openList();
    const std::map<LevelType, const char*> keys = {
        {LEVEL_TYPE_COLLECT, "GOAL_COLLECT"},   {LEVEL_TYPE_BREAK_BUBBLE, "GOAL_BUBBLE"},
        {LEVEL_TYPE_BREAK_EGG, "GOAL_RESCUE"},  {LEVEL_TYPE_BRING_DOWN, "GOAL_BRING"},
        {LEVEL_TYPE_BREAK_STONE, "GOAL_STONE"},
    };
    std::map<LevelType, int> firstLevel;
    // Counts down so that the last write for a type comes from its lowest level. A type without a
    // level stays out of the map.
    for (int level = LevelData::getTotalLevel(); level >= 1; --level)
        firstLevel[LevelData::createLevelData(level, true)->getLevelType()] = level;
    for (const auto& [type, key] : keys) {
        SCOPED_TRACE(key);
        // Has to come before firstLevel[type], which would insert level 0 for a missing type.
        ASSERT_TRUE(firstLevel.count(type)) << "no built-in level of this kind";
        const int level = firstLevel[type];
        LevelTargetDialog* dialog = openTarget(list, level);
        auto* sentence = dialog->getContent()->childByTag<engine::Label>(LevelTargetDialog::kTagGoalSentence);
        // The level's moves are part of the sentence, so the right goal with a wrong number of
        // moves fails too.
        EXPECT_EQ(sentence->string(), LanUtils::getInstance()->formatLocalString(
                                          key, LevelData::createLevelData(level, true)->getMoves()));
        dialog->onHide();
        step(0.0f);
    }
}

TEST_F(DialogsTest, TargetDialogSwallowsTouchesClosesWithAClickAndPlaysWithout) {
    LevelListPanel* list = openList();
    LevelTargetDialog* dialog = openTarget(list, kCompleted);
    // Half a screen to the left is more than the W/5 that turns a page, so staying on page 2 shows
    // that the dialog took the drag. The tap that follows shows that touching beside the panel
    // does not close it.
    drag(kBetweenRows, -W / 2);
    tap(kOutside);
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 2);
    ASSERT_EQ(list->childByTag(LevelListPanel::kTagTargetDialog), dialog);

    played.clear();
    tap(centreOf(dialog->getMenu()->children()[0].get()));  // close
    step(0.0f);
    EXPECT_EQ(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);
    EXPECT_EQ(playedCount(kClick), 1);

    dialog = openTarget(list, kCompleted);
    played.clear();
    tap(centreOf(dialog->getMenu()->children()[1].get()));  // play
    step(0.6f);
    EXPECT_EQ(playedCount(kClick), 0);
    auto* board = mainLayer<PopStagePanel>();
    ASSERT_NE(board, nullptr);
    // The board is the scene's only child once the change is over, so neither the list nor the
    // dialog came along.
    EXPECT_EQ(engine::Director::shared().runningScene()->childCount(), 1u);
    EXPECT_EQ(board->getLevel(), kCompleted);
}

TEST_F(DialogsTest, OptionsDialogOffersRatingOverTheListAndQuitOverTheBoard) {
    struct Case {
        const char* where;
        bool gameMenu;
    };
    for (const Case c : {Case{"over the list", false}, Case{"over the board", true}}) {
        SCOPED_TRACE(c.where);
        PauseDialog* dialog = c.gameMenu ? openPauseOverBoard(openBoard(3)) : openPauseOverList(openList());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getItem(PauseDialog::kTagQuit)->isVisible(), c.gameMenu);
        EXPECT_EQ(dialog->getItem(PauseDialog::kTagResume)->isVisible(), c.gameMenu);
        EXPECT_EQ(dialog->getItem(PauseDialog::kTagVote)->isVisible(), !c.gameMenu);
        EXPECT_EQ(dialog->getItem(PauseDialog::kTagMoreGame)->isVisible(), !c.gameMenu);

        // The first place holds quit or rate: only the visible one reacts.
        tap(centreOf(dialog->getItem(PauseDialog::kTagVote)));
        step(0.6f);
        EXPECT_EQ(host->count("JNI_OpenVoteUs"), c.gameMenu ? 0 : 1);
        if (c.gameMenu) {
            EXPECT_NE(mainLayer<LevelListPanel>(), nullptr) << "quit leads to the level list";
        } else {
            EXPECT_NE(mainLayer<LevelListPanel>()->childByTag(LevelListPanel::kTagOptionsDialog), nullptr)
                << "rating leaves the dialog open";
        }
        // The second case must start afresh: the list case runs first and records one vote call,
        // which would still be counted where the board case expects 0.
        engine::Director::shared().reset();
        host->calls.clear();
    }
}

TEST_F(DialogsTest, SoundSwitchClicksOnlyWhenSoundIsNowOn) {
    PauseDialog* dialog = openPauseOverList(openList());
    // The sounds are not cleared again between the two taps, so the final count of 1 covers both:
    // silence for switching off and one click for switching on.
    played.clear();
    tap(centreOf(dialog->getItem(PauseDialog::kTagSoundSwitch)));
    EXPECT_FALSE(UserData::sharedUserData()->isSoundEnable());
    EXPECT_EQ(switchState(dialog, PauseDialog::kTagSoundSwitch), PauseDialog::kSwitchOff);
    EXPECT_EQ(playedCount(kClick), 0);

    tap(centreOf(dialog->getItem(PauseDialog::kTagSoundSwitch)));
    EXPECT_TRUE(UserData::sharedUserData()->isSoundEnable());
    EXPECT_EQ(switchState(dialog, PauseDialog::kTagSoundSwitch), PauseDialog::kSwitchOn);
    EXPECT_EQ(playedCount(kClick), 1);
}

TEST_F(DialogsTest, MusicSwitchStartsTheMenuMusicEvenOverTheBoardAndStopsIt) {
    PopStagePanel* board = openBoard(3);
    // The setting is turned off before the dialog opens, so that the switch first shows as off.
    // Stopping the music as well makes sure that what plays later was started by the switch.
    UserData::sharedUserData()->setMusicEnable(false);
    SoundUtils::stopBgm();
    PauseDialog* dialog = openPauseOverBoard(board);
    EXPECT_EQ(switchState(dialog, PauseDialog::kTagMusicSwitch), PauseDialog::kSwitchOff);

    tap(centreOf(dialog->getItem(PauseDialog::kTagMusicSwitch)));
    EXPECT_TRUE(UserData::sharedUserData()->isMusicEnable());
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::Main);
    EXPECT_TRUE(engine::Audio::shared().isMusicPlaying());
    EXPECT_EQ(switchState(dialog, PauseDialog::kTagMusicSwitch), PauseDialog::kSwitchOn);

    tap(centreOf(dialog->getItem(PauseDialog::kTagMusicSwitch)));
    EXPECT_FALSE(UserData::sharedUserData()->isMusicEnable());
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::None);
    EXPECT_FALSE(engine::Audio::shared().isMusicPlaying());
}

TEST_F(DialogsTest, QuitFromLevelTwelveShutsThePlayFieldAndOpensTheList) {
    PopStagePanel* board = openBoard(12);
    ASSERT_NE(board, nullptr);
    // Holds a reference of its own, because the board's blocks are still read after quit has begun
    // to replace its scene.
    engine::Ref<PopStagePanel> keep(board);
    PauseDialog* dialog = openPauseOverBoard(board);
    std::vector<std::pair<int, bool>> asked;
    // Records the request and still passes it to SceneManager::showMap, so the arguments can be
    // checked while the scene change takes its course. The list is captured by reference, so the
    // handler may run only while this test does.
    SceneSwitch::setHandlers({[&asked](int level, bool justCompleted) {
                                  asked.emplace_back(level, justCompleted);
                                  SceneManager::showMap(level, justCompleted);
                              },
                              &SceneManager::showGameBoard});
    tap(centreOf(dialog->getItem(PauseDialog::kTagQuit)));
    // The false says that level 12 was left and not completed, so the list must not reveal a new
    // level.
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{12, false}}));
    step(0.0f);
    EXPECT_TRUE(board->getAllBlocks().empty()) << "the play field is shut down at once";
    step(0.6f);
    auto* list = mainLayer<LevelListPanel>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isJustCompleted());
    // With twelve levels to a page, level 12 is the last on page 1. Page 2 is expected because it
    // holds the ready level.
    EXPECT_EQ(list->getCurrentPage(), 2);
}

TEST_F(DialogsTest, ResumeClosesTheDialogAndTouchesBeneathDoNothingWhileItIsOpen) {
    PopStagePanel* board = openBoard(3);
    // If the board were not taking input anyway, the stroke below would prove nothing about the
    // dialog.
    ASSERT_TRUE(board->isUserOpEnabled());
    const int moves = board->getMovesLeft();
    PauseDialog* dialog = openPauseOverBoard(board);
    ColorBlock* piece = board->getBlock(4, 4);
    ASSERT_NE(piece, nullptr);
    // Half the content size is the piece's centre in its own coordinates, while the touch events
    // need a point of the screen.
    const engine::Vec2 cell =
        piece->convertToWorldSpace({piece->contentSize().width / 2, piece->contentSize().height / 2});
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    events.touchBegan(3, cell);
    events.touchMoved(3, {cell.x + 115.0f, cell.y});
    events.touchEnded(3, {cell.x + 115.0f, cell.y});
    // A full second gives a swap time to show, so the unchanged moves are not a matter of looking
    // too early.
    step(1.0f);
    EXPECT_EQ(board->getSelectedBlock(), nullptr);
    EXPECT_EQ(board->getMovesLeft(), moves);

    tap(centreOf(dialog->getItem(PauseDialog::kTagResume)));
    step(0.0f);
    EXPECT_EQ(board->childByTag(PopStagePanel::kTagPauseDialog), nullptr);
    EXPECT_EQ(mainLayer<PopStagePanel>(), board);
    EXPECT_EQ(board->getMovesLeft(), moves);
}

}  // namespace
