// Crushing: scores, neighbours hit once per group, covers, ground tiles and the double-crush list.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class CrushTest : public BoardTest {};

// The L of five completed at its corner (0, 2): a cookie block with two layers at (1, 1) touches
// two gems of that one match and loses one layer.
TEST_F(CrushTest, NeighbourIsHitOncePerGroup) {
    LevelRecipe recipe;
    recipe.rows = {"4 5 1 4 . . . . .", "5 Ck2 1 5 . . . . .", "1 1 3 1 2 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> cookie(panel->getBlock(1, 1));
    ASSERT_EQ(cookie->getCoverLevelTotal(), 2);
    swipe(0, 3, 0, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_FALSE(cookie->isDead());
    EXPECT_EQ(cookie->getCoverLevelTotal(), 1);
}

TEST_F(CrushTest, StoneNextToMatchBreaksButLineSweepsDoNotReachNeighbours) {
    LevelRecipe recipe;
    recipe.collect = "1003,2";
    // Left: a stone above the match breaks. Right: the row special in the match clears row 0 with
    // line hits, which do not reach the stone above (0, 6).
    recipe.rows = {"5 S 1 4 3 . S . .", "1 1r 2 1 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(panel->getCurrentNeed(1003), 1);
    int stones = 0;
    for (ColorBlock* b : panel->getAllBlocks()) stones += (b->isStone() && !b->isDead()) ? 1 : 0;
    EXPECT_EQ(stones, 1) << dump();
}

TEST_F(CrushTest, ColourSweepHitsNeighbours) {
    LevelRecipe recipe;
    recipe.collect = "1003,1";
    recipe.rows = {"5 S 1 2 2 . . . .", "3 W 2 1 3 4 4 5 4"};
    start(recipe);
    swipe(0, 1, 0, 0);  // the wild card takes colour 3; the colour-3 gem lands under the stone
    ASSERT_TRUE(settle()) << dump();
    // That gem was destroyed by the colour sweep (reason 4), which hits neighbours: the stone broke.
    EXPECT_EQ(panel->getCurrentNeed(1003), 0);
}

TEST_F(CrushTest, IronLockedGemInMatchLosesItsLockAndStays) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1i1 1 2 4 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> locked(at(0, 0));
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_FALSE(locked->isDead());
    EXPECT_EQ(locked->getCoverLevelTotal(), 0);
    EXPECT_EQ(at(0, 0), locked.get());
    EXPECT_EQ(score(), 20);  // a cover that breaks without destroying its piece scores nothing
}

TEST_F(CrushTest, GroundUnderDestroyedGemsBreaksAndScores) {
    LevelRecipe recipe;
    // Bubbles under (0, 0) and (0, 1); ice of strength 2 under the stone at (1, 0), which breaks
    // and leaves its ice: only destroyed gems break the ground.
    recipe.rows = {"++S 3 1 5 3 . . . .", "o1 o1 2 4 3 4 4 5 4"};
    start(recipe);
    ASSERT_NE(panel->getGround(0, 0), nullptr);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(panel->getGround(0, 0), nullptr);
    EXPECT_EQ(panel->getGround(0, 1), nullptr);
    ASSERT_NE(panel->getGround(1, 0), nullptr);
    EXPECT_EQ(panel->getGround(1, 0)->getLevel(), 2);
    EXPECT_EQ(score(), 30 + 2 * 100 + 10);
}

TEST_F(CrushTest, IceNeedsOneDestroyedGemPerStrength) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "+1 ++1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(panel->getGround(0, 0), nullptr);
    ASSERT_NE(panel->getGround(0, 1), nullptr);
    EXPECT_EQ(panel->getGround(0, 1)->getLevel(), 1);
    EXPECT_EQ(score(), 30 + 30);
}

TEST_F(CrushTest, EliminatingListForgetsFreedPieces) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    swipe(0, 5, 0, 6);  // no line: swaps back
    step(0.3f);
    EXPECT_EQ(panel->getEliminatingListSize(), 0u);
    panel->onRetry();
    EXPECT_EQ(panel->getEliminatingListSize(), 0u);
    EXPECT_EQ(logCount("CRUSH MORE THAN ONE TIME"), 0);
}

}  // namespace
}  // namespace boardtest
