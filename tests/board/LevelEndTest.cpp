// The end of a level: the win with its move bonus, the loss with and without a rewarded video,
// moves granted by a watched video, and the retry.
#include "BoardFixture.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "tools/CoreStage.h"
#include "ui/LevelFailedDialog.h"
#include "ui/OutOfMoveBanner.h"

namespace boardtest {
namespace {

class LevelEndTest : public BoardTest {
  protected:
    // Swapping (0, 2) with (1, 2) lines up three colour-1 gems; three plain gems are left after.
    static LevelRecipe smallBoard(int moves, const char* goals) {
        LevelRecipe recipe;
        recipe.moves = moves;
        recipe.collect = goals;
        recipe.rows = {"2 3 1", "1 1 2"};
        return recipe;
    }
    bool waitFor(int tag, float limit) {
        for (float t = 0.0f; t < limit; t += kFrame) {
            if (panel->childByTag(tag)) return true;
            step(kFrame);
        }
        return panel->childByTag(tag) != nullptr;
    }
};

TEST_F(LevelEndTest, WinTurnsMovesLeftIntoSpecialsThenShowsTheCompleteDialog) {
    start(smallBoard(6, "1,3"));
    swipe(0, 2, 1, 2);
    for (int frame = 0; frame < 120 && !panel->isGoalReached(); ++frame) step(kFrame);
    ASSERT_TRUE(panel->isGoalReached());
    EXPECT_EQ(panel->getMovesLeft(), 5);
    // Three plain gems are left: three lasers run the counter down to 2, the two moves left over
    // score 5 points each, and the specials fire.
    int lowest = panel->getMovesLeft();
    bool bonusSeen = false;
    for (float t = 0.0f; t < 20.0f && !panel->childByTag(PopStagePanel::kTagCompleteDialog); t += kFrame) {
        step(kFrame);
        bonusSeen = bonusSeen || panel->isBonusMode();
        if (panel->getMovesLeft() == 2) lowest = 2;
    }
    EXPECT_TRUE(bonusSeen);
    EXPECT_EQ(lowest, 2);
    ASSERT_NE(panel->childByTag(PopStagePanel::kTagCompleteDialog), nullptr) << dump();
    EXPECT_EQ(panel->getMovesLeft(), 0);
    EXPECT_GE(score(), 30 + 10 + 3 * 30);
    EXPECT_GE(UserData::sharedUserData()->getRatingForLevel(1), 0);
    EXPECT_EQ(logCount("LEVEL COMPLETE!"), 1);
}

// However many moves are granted (each report is capped, their sum was not), the moves left stay
// within what a level may have, so the move bonus cannot overflow the score; the board core alike.
TEST_F(LevelEndTest, GrantedMovesAddUpToNoMoreThanALevelMayHave) {
    start(smallBoard(6, "1,3"));
    for (int report = 0; report < 300; ++report) panel->addMoves(9999);
    EXPECT_EQ(panel->getMovesLeft(), LevelData::kMaxMovesLeft);
    EXPECT_GE(logCount("MORE THAN 99999"), 1);

    CoreStage stage;
    stage.startWithLine(BuiltinLevels::lineFor(1), 1);
    ASSERT_TRUE(stage.waitForPlayer(true));
    for (int report = 0; report < 300; ++report) stage.core().addMoves(9999);
    EXPECT_EQ(stage.core().getMovesLeft(), LevelData::kMaxMovesLeft);
}

TEST_F(LevelEndTest, WinWithTheLastMoveAndNoSpecialsGoesStraightToTheDialog) {
    start(smallBoard(1, "1,3"));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(waitFor(PopStagePanel::kTagCompleteDialog, 10.0f)) << dump();
    EXPECT_EQ(score(), 30);  // no laser, no move score
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagBonusLabel)->opacity(), 0);
}

TEST_F(LevelEndTest, LossWithoutVideoShowsTheFailedDialogAfterTheAdRequest) {
    start(smallBoard(1, "6,5"));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(waitFor(PopStagePanel::kTagFailedDialog, 10.0f)) << dump();
    EXPECT_EQ(panel->getMovesLeft(), 0);
    EXPECT_FALSE(panel->isUserOpEnabled());
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagOutOfMoveBanner), nullptr);
    EXPECT_GE(host->count("JNI_showFullScreenAd"), 1);
}

TEST_F(LevelEndTest, WatchedVideoGrantsMovesAndPlayGoesOn) {
    host->videoReady = true;
    start(smallBoard(1, "6,5"));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(waitFor(PopStagePanel::kTagOutOfMoveBanner, 10.0f)) << dump();
    auto* banner = panel->childByTag<OutOfMoveBanner>(PopStagePanel::kTagOutOfMoveBanner);
    banner->onWatchAD(nullptr);
    EXPECT_EQ(host->count("JNI_showRewardedVideo"), 1);
    step(kFrame);
    AdManagerAndroid::RewardVideoLoadReady("");
    AdManagerAndroid::RewardVideoWatchComplete("5");
    EXPECT_EQ(panel->getMovesLeft(), 5);
    const size_t before = played.size();
    AdManagerAndroid::RewardVideoClosed("");
    EXPECT_EQ(played.size(), before + 1);  // the extra-move sound
    step(3.0f);                            // a rearrangement, when needed, takes 2.5 s
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagFailedDialog), nullptr);
}

TEST_F(LevelEndTest, AbandonedVideoShowsTheFailedDialog) {
    host->videoReady = true;
    start(smallBoard(1, "6,5"));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(waitFor(PopStagePanel::kTagOutOfMoveBanner, 10.0f));
    panel->childByTag<OutOfMoveBanner>(PopStagePanel::kTagOutOfMoveBanner)->onWatchAD(nullptr);
    AdManagerAndroid::RewardVideoClosed("");
    EXPECT_NE(panel->childByTag(PopStagePanel::kTagFailedDialog), nullptr);
    // A second report of the same close does not stack a second dialog.
    AdManagerAndroid::RewardVideoClosed("");
    int dialogs = 0;
    for (const auto& child : panel->children())
        dialogs += child->tag() == PopStagePanel::kTagFailedDialog ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(LevelEndTest, StrangeGrantsNeverTakeMovesAway) {
    start(smallBoard(3, "6,5"));
    AdManagerAndroid::RewardVideoWatchComplete("lots");
    EXPECT_EQ(panel->getMovesLeft(), 3);
    AdManagerAndroid::RewardVideoWatchComplete("-7");
    EXPECT_EQ(panel->getMovesLeft(), 3);
}

TEST_F(LevelEndTest, MovesGrantedWhileTheLossIsAnnouncedHandTheBoardBackOnce) {
    // The last move leaves "2 3 2" in row 0 under "3 2 4": swapping (0, 1) with (1, 1) is a move,
    // and the tall columns make its fall outlast the rest of the loss delay.
    LevelRecipe recipe;
    recipe.moves = 1;
    recipe.collect = "6,5";
    recipe.rows = {"4 5 4 2 5", "5 4 5 5 3", "4 5 4 2 5", "5 4 5 5 3", "3 2 4 2 5", "2 3 1 5 3", "1 1 2 4 3"};
    start(recipe);
    swipe(0, 2, 1, 2);
    for (int frame = 0; frame < 600 && (panel->isDropScheduleOn() || panel->hasDeadObject()); ++frame)
        step(kFrame);
    step(0.22f);  // the end check has declared the loss; the failure handling is 1 s away
    ASSERT_FALSE(panel->isUserOpEnabled());
    AdManagerAndroid::RewardVideoWatchComplete("3");
    ASSERT_TRUE(panel->isUserOpEnabled()) << dump();
    step(0.5f);
    swipeOnly(0, 1, 1, 1);
    // The delayed failure handling must not hand the board to the player again mid-fall.
    bool inputWhileFalling = false;
    for (int frame = 0; frame < 90; ++frame) {
        step(kFrame);
        inputWhileFalling = inputWhileFalling || (panel->isDropScheduleOn() && panel->isUserOpEnabled());
    }
    EXPECT_FALSE(inputWhileFalling) << dump();
    ASSERT_TRUE(settle()) << dump();
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_EQ(panel->getMovesLeft(), 2);
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagOutOfMoveBanner), nullptr);
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagFailedDialog), nullptr);
}

TEST_F(LevelEndTest, MovesGrantedWhileTheEndCheckWaitsForIconsKeepTheBoardInPlay) {
    // The last move crushes three goal gems; moves arrive while their icons are still flying.
    start(smallBoard(1, "1,5"));
    swipe(0, 2, 1, 2);
    for (int frame = 0; frame < 600 && (panel->isDropScheduleOn() || panel->hasDeadObject()); ++frame)
        step(kFrame);
    ASSERT_TRUE(panel->hasFlypingGem());
    AdManagerAndroid::RewardVideoWatchComplete("2");
    step(4.0f);  // the icons land; the end check must not declare the level lost
    EXPECT_TRUE(panel->isUserOpEnabled()) << dump();
    EXPECT_EQ(panel->getMovesLeft(), 2);
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagFailedDialog), nullptr);
}

TEST_F(LevelEndTest, RetryFromTheFailedDialogRestartsTheLevelInPlace) {
    start(smallBoard(1, "6,5"));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(waitFor(PopStagePanel::kTagFailedDialog, 10.0f));
    panel->childByTag<LevelFailedDialog>(PopStagePanel::kTagFailedDialog)->onRetry(nullptr);
    EXPECT_EQ(panel->childByTag(PopStagePanel::kTagFailedDialog), nullptr);
    EXPECT_EQ(panel->getMovesLeft(), 1);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(panel->getCurrentNeed(6), 5);
    EXPECT_EQ(liveCount(), 6);
    step(3.5f);
    EXPECT_TRUE(panel->isUserOpEnabled());
}

}  // namespace
}  // namespace boardtest
