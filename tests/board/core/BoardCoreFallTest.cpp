// Gravity, refill and the cascade on the board core: falls through holes and past blockers,
// diagonal slides, entry cells, treasures entering and leaving, and leftover matches.
#include "CoreBoard.h"

namespace coretest {
namespace {

// These boards swap (2, 7) with (2, 8) to make a column of three in column 8, and keep "4 4 5 4"
// in row 0 so that a move is always left.
LevelRecipe withMoveOnTheRight(std::vector<std::string> rows) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = std::move(rows);
    return recipe;
}

// Where a piece of the start board comes to rest once the swap has played out.
TEST(BoardCoreFallTest, PiecesFallThroughHolesAndSlideDiagonallyPastBlockers) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int fromRow, fromCol, toRow, toCol;  // the piece that falls, and where it rests
    } cases[] = {
        // Column 0: a gem at row 2, a hole at row 1, an empty board cell at row 0.
        {"through a hole", {"5 . . . . . . 1 2", ". . . . . . . 3 1", "_ 4 4 5 4 . . 5 1"}, 2, 0, 0, 0},
        // (1, 1) is empty under an iron-locked gem: the upper-left gem slides in...
        {"from the upper left",
         {"4 2i1 5 . . . . 1 2", "3 _ 3 . . . . 3 1", "3 4 3 4 4 5 4 5 1"},
         2,
         0,
         1,
         1},
        // ...and with the upper-left gem locked too, the upper-right one.
        {"from the upper right",
         {"4i1 2i1 5 . . . . 1 2", "3 _ 3 . . . . 3 1", "3 4 3 4 4 5 4 5 1"},
         2,
         2,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreBoard board(withMoveOnTheRight(c.rows));
        const int piece = board.at(c.fromRow, c.fromCol);
        ASSERT_GE(piece, 0);
        ASSERT_TRUE(board.swipe(2, 7, 2, 8));
        EXPECT_EQ(board.at(c.toRow, c.toCol), piece) << board.dump();
    }
}

TEST(BoardCoreFallTest, CellThatNothingCanReachStaysEmptyAndTheBoardStillSettles) {
    CoreBoard board(
        withMoveOnTheRight({"4i1 2i1 5i1 . . . . 1 2", "3 _ 3 . . . . 3 1", "3 4 5 4 4 5 4 5 1"}));
    ASSERT_TRUE(board.swipe(2, 7, 2, 8));
    EXPECT_EQ(board.core.getBlockOfAnyState(1, 1), -1);
    EXPECT_FALSE(board.core.isDropScheduleOn());
    EXPECT_TRUE(board.core.isUserOpEnabled());
}

// Entry cells refill a column: the pieces come in one above the other, a cell apart, and the
// board ends as full as it began.
TEST(BoardCoreFallTest, EntryCellsRefillAColumnWithPiecesOneCellApart) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.refill = true;
    recipe.rows = {"3 5", "4 3", "2 4", "5 2", "4 3", "3 4", "5 1", "1 3", "1 2 4 4 5 4"};
    CoreBoard board(recipe);
    const int before = board.liveCount();
    // Swapping (2, 0) with (2, 1) lines up the three lowest cells of column 0.
    ASSERT_TRUE(board.core.swap(2, 0, 2, 1));
    std::vector<int> entered;
    for (int frame = 0; frame < 120 && entered.size() < 3; ++frame) {
        board.frame();
        for (const BoardEvent& e : board.core.events()) {
            if (e.kind == BoardEventKind::PieceCreated && e.row == 9) entered.push_back(e.piece);
        }
    }
    ASSERT_EQ(entered.size(), 3u) << board.dump();
    for (size_t i = 1; i < entered.size(); ++i) {
        EXPECT_NEAR(board.core.piece(entered[i]).y - board.core.piece(entered[i - 1]).y, 115.0f, 1.0f);
    }
    ASSERT_TRUE(board.settle()) << board.dump();
    EXPECT_EQ(board.liveCount(), before) << board.dump();
}

TEST(BoardCoreFallTest, TreasureLandingOnADropCellLeavesAndCounts) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,2";
    recipe.drops = {0};
    // The treasure at (1, 0) drops into (0, 0) when the line in row 0 goes.
    recipe.rows = {"T 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.swipe(0, 2, 1, 2));
    EXPECT_EQ(board.core.getCurrentNeed(1002), 1);
    for (int id : board.core.order()) {
        EXPECT_FALSE(board.core.piece(id).baseType == BLOCK_SYMBOL && !board.core.piece(id).dead);
    }
}

TEST(BoardCoreFallTest, TreasureEntersOnlyWhenTheGoalNeedsMoreAndOnePerMove) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,3";
    recipe.refill = true;
    recipe.rows = {"T 3 1 5 3 2 1 3 1", "1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.swipe(0, 2, 1, 2));
    // One treasure on the board, three needed: exactly one more entered during this move.
    int treasures = 0;
    for (int id : board.core.order()) treasures += board.core.piece(id).baseType == BLOCK_SYMBOL ? 1 : 0;
    EXPECT_EQ(treasures, 2) << board.dump();
}

// Break-ice and save-monster levels are not used by the game; their boards refill with gems and
// play on (break-ice counts its ice tiles, save-monster has no goal to reach).
TEST(BoardCoreFallTest, UnusedGoalTypesRefillAndPlayOn) {
    for (int type : {2, 6}) {
        SCOPED_TRACE("type " + std::to_string(type));
        LevelRecipe recipe;
        recipe.type = type;
        recipe.collect = "";
        recipe.refill = true;
        recipe.rows = {"+2 3 1 5 3 2 4 1 2", "+1 1 2 4 3 4 4 5 4"};
        CoreBoard board(recipe);
        if (type == 2) {
            EXPECT_EQ(board.core.getCurrentNeed(4002), 2);
        }
        const int before = board.liveCount();
        ASSERT_TRUE(board.swipe(0, 2, 1, 2));
        EXPECT_EQ(board.liveCount(), before) << board.dump();
        if (type == 2) {
            EXPECT_LE(board.core.getCurrentNeed(4002), 1);  // the ice under (0, 0) went
        } else {
            EXPECT_FALSE(board.core.isGoalReached());
        }
    }
}

TEST(BoardCoreFallTest, LandingLineOfFourLeavesItsSpecialAtTheLandedGem) {
    // The swap clears row 0 columns 2..4; the two 1s of row 2 fall into row 1 next to the two 1s
    // there: a landing line of four, which leaves a row special where it landed.
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = {"5 3 1 1 4 . . . .", "1 1 3 4 2 . . . .", "4 5 2 2 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.swipe(0, 4, 1, 4));
    const std::vector<int> specials = board.liveSpecials();
    ASSERT_EQ(specials.size(), 1u) << board.dump();
    EXPECT_EQ(board.core.piece(specials[0]).magicType, MAGIC_ROW);
    EXPECT_EQ(board.core.piece(specials[0]).getTypeID(), 1);
    EXPECT_EQ(board.core.getScore(), 30 + 40);  // all four landed gems go; the special is a new gem
}

// Lines left on the still board (none of their pieces landed) fire 0.3 s after the board comes to
// rest, then one every 0.5 s.
TEST(BoardCoreFallTest, LeftoverMatchesFireOneAfterAnother) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    // Row 0's cells 0..2 and row 2's cells 0..2 are empty with nothing above them; lines are put
    // there by hand, and the swap on the right makes the board fall without touching them.
    recipe.rows = {". . . 3 1 5 3 . .", "_ _ _ 2 3 1 5 3 .", ". . . 1 1 2 4 3 .", "_ _ _ 4 4 5 4 2 1"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.isWaitingForPlayer(false)) << board.dump();
    std::vector<int> first, second;
    for (int col = 0; col < 3; ++col) {
        first.push_back(board.core.insertPiece(2, col, BLOCK_GEM, 5, MAGIC_NONE));
        second.push_back(board.core.insertPiece(0, col, BLOCK_GEM, 1, MAGIC_NONE));
    }
    ASSERT_TRUE(board.core.swap(1, 5, 2, 5));
    int frame = 0, lastLanding = -1, firstDies = -1, secondDies = -1;
    for (; frame < 300 && (firstDies < 0 || secondDies < 0); ++frame) {
        board.frame();
        for (const BoardEvent& e : board.core.events()) {
            if (e.kind == BoardEventKind::Landed && firstDies < 0) lastLanding = frame;
            if (e.kind == BoardEventKind::Dying && e.piece == first[0]) firstDies = frame;
            if (e.kind == BoardEventKind::Dying && e.piece == second[0]) secondDies = frame;
        }
    }
    ASSERT_GE(lastLanding, 0);
    ASSERT_GE(firstDies, 0) << board.dump();
    ASSERT_GE(secondDies, 0) << board.dump();
    // The still-board scan meets row 0 first: its line goes first.
    EXPECT_NEAR((secondDies - lastLanding) * CoreBoard::kFrame, 0.3, 0.04);
    EXPECT_NEAR((firstDies - secondDies) * CoreBoard::kFrame, 0.5, 0.04);
    ASSERT_TRUE(board.settle()) << board.dump();
}

}  // namespace
}  // namespace coretest
