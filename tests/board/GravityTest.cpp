// Gravity and refill: falls through holes and past dying pieces, diagonal slides around blockers,
// entry cells, treasures entering and leaving.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class GravityTest : public BoardTest {
  protected:
    // Any accepted swap starts the frame update: these boards swap (2, 7) with (2, 8) to make a
    // column of three in column 8, and keep "4 4 5 4" in row 0 so that a move is always left.
    static LevelRecipe withMoveOnTheRight(std::vector<std::string> leftRows) {
        LevelRecipe recipe;
        recipe.collect = "6,1";
        recipe.rows = std::move(leftRows);
        return recipe;
    }
};

TEST_F(GravityTest, GemFallsThroughAHoleIntoTheEmptyCellBelow) {
    // Column 0: gem at row 2, a hole at row 1, an empty board cell at row 0.
    LevelRecipe recipe = withMoveOnTheRight({"5 . . . . . . 1 2", ". . . . . . . 3 1", "_ 4 4 5 4 . . 5 1"});
    start(recipe);
    const engine::Ref<ColorBlock> gem(at(2, 0));
    swipe(2, 7, 2, 8);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(at(0, 0), gem.get()) << dump();
}

TEST_F(GravityTest, EmptyCellUnderALockedGemIsFilledFromTheUpperLeftElseUpperRight) {
    // (1, 1) is empty under an iron-locked gem; (2, 0) is a movable gem.
    LevelRecipe left = withMoveOnTheRight({"4 2i1 5 . . . . 1 2", "3 _ 3 . . . . 3 1", "3 4 3 4 4 5 4 5 1"});
    start(left);
    const engine::Ref<ColorBlock> fromLeft(at(2, 0));
    swipe(2, 7, 2, 8);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(at(1, 1), fromLeft.get()) << dump();

    // With the upper-left gem locked too, the upper-right one slides.
    LevelRecipe right = left;
    right.rows[0] = "4i1 2i1 5 . . . . 1 2";
    start(right);
    const engine::Ref<ColorBlock> fromRight(at(2, 2));
    swipe(2, 7, 2, 8);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(at(1, 1), fromRight.get()) << dump();
}

TEST_F(GravityTest, CellThatNothingCanReachStaysEmptyAndTheBoardStillSettles) {
    LevelRecipe recipe =
        withMoveOnTheRight({"4i1 2i1 5i1 . . . . 1 2", "3 _ 3 . . . . 3 1", "3 4 5 4 4 5 4 5 1"});
    start(recipe);
    swipe(2, 7, 2, 8);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(panel->getBlockOfAnyState(1, 1), nullptr);
    EXPECT_FALSE(panel->isDropScheduleOn());
    EXPECT_TRUE(panel->isUserOpEnabled());
}

TEST_F(GravityTest, EntryCellsRefillAColumnWithPiecesOneCellApart) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.refill = true;
    recipe.rows = {"3 5", "4 3", "2 4", "5 2", "4 3", "3 4", "2 1", "1 2", "1 2"};
    recipe.rows[6] = "2 3";
    recipe.rows[7] = "3 1";
    recipe.rows[8] = "1 3";
    start(recipe);
    const int before = liveCount();
    // Destroy the two lowest pieces of column 0 by hand and let the frame update refill.
    ColorBlock* low0 = at(0, 0);
    ColorBlock* low1 = at(1, 0);
    panel->crushBlock(low0, 0.0f, CRUSH_REASON_LINE);
    panel->crushBlock(low1, 0.0f, CRUSH_REASON_LINE);
    std::vector<magicAdd> none;
    panel->eliminateBlocks({}, none);
    step(0.45f);  // the two pieces shrink away in 0.4 s, then one fill pass moves the column
    int entering = 0;
    std::vector<float> ys;
    for (ColorBlock* b : panel->getAllBlocks()) {
        if (b->getCol() == 0 && b->getRow() == 9) {
            ++entering;
            ys.push_back(b->positionY());
        }
    }
    EXPECT_EQ(entering, 2);
    if (ys.size() == 2) {
        EXPECT_NEAR(std::abs(ys[0] - ys[1]), 115.0f, 1.0f);
    }
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(liveCount(), before) << dump();
}

TEST_F(GravityTest, TreasureLandingOnADropCellLeavesAndCounts) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,2";
    recipe.drops = {0};
    // The treasure at (1, 0) drops into (0, 0) when the line in row 0 goes.
    recipe.rows = {"T 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(panel->getCurrentNeed(1002), 1);
    for (ColorBlock* b : panel->getAllBlocks())
        EXPECT_FALSE(b->getBlockType() == BLOCK_SYMBOL && !b->isDead());
}

TEST_F(GravityTest, TreasureEntersOnlyWhenTheGoalNeedsMoreAndOnePerMove) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,3";
    recipe.refill = true;
    recipe.rows = {"T 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    recipe.rows[0] = "T 3 1 5 3 2 1 3 1";
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    // One treasure on the board, three needed: exactly one more entered during this move.
    EXPECT_EQ(panel->getSymbolCount(), 2) << dump();
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// Break-ice and save-monster levels are not used by the game; their boards refill with gems and
// play on without a crash (break-ice counts its ice tiles, save-monster has no goal to reach).
TEST_F(GravityTest, UnusedGoalTypesRefillAndPlayOn) {
    for (int type : {2, 6}) {
        SCOPED_TRACE("type " + std::to_string(type));
        LevelRecipe recipe;
        recipe.type = type;
        recipe.collect = "";
        recipe.refill = true;
        recipe.rows = {"+2 3 1 5 3 2 4 1 2", "+1 1 2 4 3 4 4 5 4"};
        start(recipe);
        if (type == 2) {
            EXPECT_EQ(panel->getCurrentNeed(4002), 2);
        }
        const int before = liveCount();
        swipe(0, 2, 1, 2);
        ASSERT_TRUE(settle()) << dump();
        EXPECT_EQ(liveCount(), before) << dump();
        EXPECT_FALSE(panel->isGoalReached());
    }
}

}  // namespace
}  // namespace boardtest
