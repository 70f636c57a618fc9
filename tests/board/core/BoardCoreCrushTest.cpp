// Crushing on the board core: neighbours hit once per group, covers and ground tiles with their
// scores, and the cells the specials' sweeps reach.
#include <set>

#include "CoreBoard.h"

namespace coretest {
namespace {

// The cells of the pieces marked dead.
std::set<std::pair<int, int>> deadCells(const BoardCore& core) {
    std::set<std::pair<int, int>> cells;
    for (int id : core.order()) {
        if (core.piece(id).dead) cells.insert({core.piece(id).row, core.piece(id).col});
    }
    return cells;
}

// A 9 x 9 board of gems without a line, (row + 2 col) % 3 + 1, top row first, with some cells
// replaced: {row, col, token}.
std::vector<std::string> fullBoard(const std::vector<std::tuple<int, int, std::string>>& replaced) {
    std::vector<std::vector<std::string>> cells(9, std::vector<std::string>(9));
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) cells[row][col] = std::to_string((row + 2 * col) % 3 + 1);
    }
    for (const auto& [row, col, token] : replaced) cells[row][col] = token;
    std::vector<std::string> rows;
    for (int row = 8; row >= 0; --row) {
        std::string line;
        for (const std::string& token : cells[row]) line += token + " ";
        rows.push_back(line);
    }
    return rows;
}

TEST(BoardCoreCrushTest, NeighbourIsHitOncePerGroup) {
    // The L of five completed at its corner (0, 2): a cookie block with two layers at (1, 1)
    // touches two gems of that one match and loses one layer.
    LevelRecipe recipe;
    recipe.rows = {"4 5 1 4 . . . . .", "5 Ck2 1 5 . . . . .", "1 1 3 1 2 4 4 5 4"};
    CoreBoard board(recipe);
    const int cookie = board.at(1, 1);
    ASSERT_EQ(board.core.piece(cookie).covers.totalLevel(), 2);
    ASSERT_TRUE(board.swipe(0, 3, 0, 2));
    EXPECT_FALSE(board.core.piece(cookie).dead);
    EXPECT_EQ(board.core.piece(cookie).covers.totalLevel(), 1);
}

// Gems destroyed by a match or a colour sweep hit their neighbours; those of a line sweep do not.
TEST(BoardCoreCrushTest, NeighbourHitsByWhatDestroyedTheGem) {
    const struct {
        const char* name;
        std::string collect;
        std::vector<std::string> rows;
        int rowA, colA, rowB, colB;
        int stonesNeeded;  // stone goal left once the board is still
    } cases[] = {
        // Left: a stone above the match breaks. Right: the row special in the match clears row 0
        // with line hits, which do not reach the stone above (0, 6).
        {"match and line sweep", "1003,2", {"5 S 1 4 3 . S . .", "1 1r 2 1 3 4 4 5 4"}, 0, 2, 1, 2, 1},
        // The wild card takes colour 3; the colour-3 gem under the stone goes with the colour sweep.
        {"colour sweep", "1003,1", {"5 S 1 2 2 . . . .", "3 W 2 1 3 4 4 5 4"}, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.collect = c.collect;
        recipe.rows = c.rows;
        CoreBoard board(recipe);
        ASSERT_TRUE(board.swipe(c.rowA, c.colA, c.rowB, c.colB));
        EXPECT_EQ(board.core.getCurrentNeed(1003), c.stonesNeeded) << board.dump();
    }
}

TEST(BoardCoreCrushTest, IronLockedGemInMatchLosesItsLockAndStays) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1i1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    const int locked = board.at(0, 0);
    ASSERT_FALSE(board.core.piece(locked).canMove());
    ASSERT_TRUE(board.swipe(0, 2, 1, 2));
    EXPECT_FALSE(board.core.piece(locked).dead);
    EXPECT_EQ(board.core.piece(locked).covers.totalLevel(), 0);
    EXPECT_EQ(board.at(0, 0), locked);
    EXPECT_EQ(board.core.getScore(), 20);  // a cover that breaks without destroying its piece scores nothing
    // The broken lock lets the gem move again.
    EXPECT_EQ(board.eventsOf(BoardEventKind::Unlocked).size(), 1u);
    EXPECT_TRUE(board.core.piece(locked).canMove());
}

// Only destroyed gems break the ground under them, one strength each; a broken tile scores 30
// (ice) or 100 (bubble).
TEST(BoardCoreCrushTest, GroundUnderDestroyedGemsBreaksAndScores) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::tuple<int, int, int>> strengthLeft;  // row, col, strength
        int score;
    } cases[] = {
        // Bubbles under (0, 0) and (0, 1); ice of strength 2 under the stone at (1, 0), which
        // breaks and leaves its ice.
        {"bubbles, stone on ice",
         {"++S 3 1 5 3 . . . .", "o1 o1 2 4 3 4 4 5 4"},
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 2}},
         30 + 2 * 100 + 10},
        {"ice of one and two",
         {"2 3 1 5 3 . . . .", "+1 ++1 2 4 3 4 4 5 4"},
         {{0, 0, 0}, {0, 1, 1}},
         30 + 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.rows = c.rows;
        CoreBoard board(recipe);
        ASSERT_TRUE(board.swipe(0, 2, 1, 2));
        for (const auto& [row, col, level] : c.strengthLeft) {
            EXPECT_EQ(board.core.getGroundLevel(row, col), level) << row << ", " << col;
        }
        EXPECT_EQ(board.core.getScore(), c.score);
    }
}

TEST(BoardCoreCrushTest, CrossInCornerSweepsItsRowAndColumn) {
    // Swapping (0, 2) with (1, 2) lines up the cross at (0, 0) with two gems of its colour.
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = fullBoard({{0, 0, "1x"}, {0, 1, "1"}, {0, 3, "3"}, {1, 2, "1"}});
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    board.stepToTheSwapCheck();
    std::set<std::pair<int, int>> swept;
    for (int i = 0; i < 9; ++i) {
        swept.insert({0, i});
        swept.insert({i, 0});
    }
    EXPECT_EQ(deadCells(board.core), swept) << board.dump();
    ASSERT_TRUE(board.settle());
}

TEST(BoardCoreCrushTest, TwoCrossesSweepThreeRowsAndColumnsOnTheBoard) {
    // The swiped cross fires from (0, 4): the row line below the board hits nothing, rows 0 and 1
    // and columns 3..5 do.
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = fullBoard({{0, 3, "1x"}, {0, 4, "2x"}});
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.swap(0, 3, 0, 4));
    board.stepToTheSwapCheck();
    std::set<std::pair<int, int>> swept;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (r <= 1 || (c >= 3 && c <= 5)) swept.insert({r, c});
        }
    }
    EXPECT_EQ(deadCells(board.core), swept) << board.dump();
    ASSERT_TRUE(board.settle());
}

TEST(BoardCoreCrushTest, DiagonalNeighbourOfTwoCrossesIsHitTwice) {
    // The crosses fire from (0, 1): row 1 and column 2 both reach the boxed gem at (1, 2).
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = {"1 2 3 1 5 . . . .", "3 1 2w1 2 4 . . . .", "1x 2x 1 5 3 4 4 5 4"};
    CoreBoard board(recipe);
    const int boxed = board.at(1, 2);
    ASSERT_EQ(board.core.piece(boxed).covers.totalLevel(), 1);
    ASSERT_TRUE(board.core.swap(0, 0, 0, 1));
    board.stepToTheSwapCheck();
    EXPECT_TRUE(board.core.piece(boxed).dead);
    EXPECT_EQ(board.core.piece(boxed).crushCount, 2);
    ASSERT_TRUE(board.settle()) << board.dump();
}

TEST(BoardCoreCrushTest, TreasureInASweptRowStaysAndTheSweepGoesOn) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,1";
    // The row special at (0, 0) goes with the line of column 0; its sweep passes the treasure.
    recipe.rows = {"1 5 3 2 2 . . . .", "3 1 1 5 3 . . . .", "1r T 2 1 3 4 4 5 4"};
    CoreBoard board(recipe);
    const int treasure = board.at(0, 1);
    ASSERT_TRUE(board.core.swap(1, 0, 1, 1));
    board.stepToTheSwapCheck();
    EXPECT_FALSE(board.core.piece(treasure).dead) << board.dump();
    EXPECT_TRUE(board.core.piece(board.core.getBlockOfAnyState(0, 2)).dead) << board.dump();
    ASSERT_TRUE(board.settle());
}

}  // namespace
}  // namespace coretest
