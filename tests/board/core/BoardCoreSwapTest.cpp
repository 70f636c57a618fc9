// Swaps on the board core: every shape of match and the special it leaves where, swaps that are
// undone, and every combination of two specials.
#include "CoreBoard.h"

namespace coretest {
namespace {

// Each board keeps "4 4 5 4" somewhere in its bottom row, a move that survives the swap under
// test, so the board is never rearranged behind the test's back.
TEST(BoardCoreSwapTest, EachShapeLeavesItsSpecialInItsCell) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int rowA, colA, rowB, colB;  // the swap
        int crushed;                 // gems destroyed by the swap (10 points each)
        int specialRow, specialCol;  // where the special stands once the board is still (-1: none)
        int special;
        int specialColour;
    } cases[] = {
        {"three across", {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"}, 0, 2, 1, 2, 3, -1, -1, MAGIC_NONE, 0},
        // Four across made by a vertical swap: the swap's direction turns it into a column special.
        {"four across, vertical swap",
         {"2 3 1 5 3 . . . .", "1 1 2 1 3 4 4 5 4"},
         0,
         2,
         1,
         2,
         4,
         0,
         2,
         MAGIC_COL,
         1},
        // Four up made by a horizontal swap gives a row special; it falls to the bottom afterwards.
        {"four up, horizontal swap",
         {"1 3 . . . . . . .", "2 1 . . . . . . .", "1 2 . . . . . . .", "1 3 3 4 4 5 4 . ."},
         2,
         1,
         2,
         0,
         4,
         0,
         0,
         MAGIC_ROW,
         1},
        {"five across", {"5 3 1 2 3 . . . .", "1 1 2 1 1 4 4 5 4"}, 0, 2, 1, 2, 5, 0, 2, MAGIC_WILDCARD, 0},
        // An L of five completed at its corner.
        {"L at the corner",
         {"4 5 1 4 . . . . .", "5 4 1 5 . . . . .", "1 1 3 1 2 4 4 5 4"},
         0,
         3,
         0,
         2,
         5,
         0,
         2,
         MAGIC_CROSS,
         1},
        // Three with the piece moved up, four with the piece moved down: one special, in the cell
        // of the piece whose line earned it.
        {"three and four", {"2 2 1 4 3 . . . .", "1 1 2 1 3 4 4 5 4"}, 0, 2, 1, 2, 7, 0, 2, MAGIC_COL, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.collect = "6,1";
        recipe.rows = c.rows;
        CoreBoard board(recipe);
        ASSERT_TRUE(board.swipe(c.rowA, c.colA, c.rowB, c.colB)) << board.dump();
        EXPECT_EQ(board.core.getMovesLeft(), 9);
        EXPECT_EQ(board.core.getScore(), c.crushed * 10) << board.dump();  // the special stays
        const size_t specials = board.liveSpecials().size();
        if (c.special == MAGIC_NONE) {
            EXPECT_EQ(specials, 0u) << board.dump();
            continue;
        }
        EXPECT_EQ(specials, 1u) << board.dump();
        EXPECT_EQ(board.magicAt(c.specialRow, c.specialCol), c.special) << board.dump();
        EXPECT_EQ(board.colourAt(c.specialRow, c.specialCol), c.specialColour) << board.dump();
    }
}

TEST(BoardCoreSwapTest, LinesFallIntoPlaceWithoutRefill) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.swipe(0, 2, 1, 2));
    EXPECT_EQ(board.colourAt(0, 0), 2);
    EXPECT_EQ(board.colourAt(0, 1), 3);
    EXPECT_EQ(board.colourAt(0, 2), 2);
    EXPECT_EQ(board.at(1, 0), -1);
    EXPECT_EQ(board.at(1, 2), -1);
    EXPECT_EQ(board.core.getCurrentNeed(1), 7);
}

// A swap that makes nothing goes back in 0.3 s and costs no move; so does a wild card swapped
// with a stone. A swap towards a hole or off the board is not even started.
TEST(BoardCoreSwapTest, SwapsThatMakeNothingAreUndoneForFree) {
    const struct {
        const char* name;
        const char* row1;
        int rowA, colA, rowB, colB;
    } cases[] = {
        {"no line", "1 1 2 4 3 4 4 5 4", 1, 0, 1, 1},
        {"wild card with a stone", "W S 2 1 3 4 4 5 4", 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.rows = {"2 3 1 5 3 . . . .", c.row1};
        CoreBoard board(recipe);
        const int left = board.at(c.rowA, c.colA);
        const int right = board.at(c.rowB, c.colB);
        ASSERT_TRUE(board.core.swap(c.rowA, c.colA, c.rowB, c.colB));
        board.step(0.2f);
        EXPECT_FALSE(board.core.isUserOpEnabled());  // swapping back
        board.step(0.15f);
        EXPECT_TRUE(board.core.isWaitingForPlayer(false));
        EXPECT_EQ(board.core.getMovesLeft(), 10);
        EXPECT_EQ(board.at(c.rowA, c.colA), left);
        EXPECT_EQ(board.at(c.rowB, c.colB), right);
        EXPECT_EQ(board.core.getScore(), 0);
        EXPECT_EQ(board.eventsOf(BoardEventKind::SwapRefused).size(), 1u);
    }
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    EXPECT_FALSE(board.core.swap(1, 4, 1, 5));  // (1, 5) is a hole
    EXPECT_FALSE(board.core.swap(1, 4, 2, 4));  // above the top row
    EXPECT_TRUE(board.core.isUserOpEnabled());
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    EXPECT_FALSE(board.core.swap(0, 5, 0, 6));  // while a move resolves the board is not the player's
}

TEST(BoardCoreSwapTest, WildCardWithGemClearsThatColourOnly) {
    LevelRecipe recipe;
    recipe.collect = "3,10";
    recipe.rows = {"3 5 3 2 2 . . . .", "W 3 2 1 3 4 4 5 4"};
    CoreBoard board(recipe);
    const int wild = board.at(0, 0);
    ASSERT_TRUE(board.core.swap(0, 0, 0, 1));
    board.stepToTheSwapCheck();
    EXPECT_TRUE(board.core.piece(wild).dead);
    EXPECT_EQ(board.core.piece(wild).getTargetType(), 3);
    EXPECT_EQ(board.core.getMovesLeft(), 9);
    ASSERT_TRUE(board.settle()) << board.dump();
    for (int id : board.core.order()) EXPECT_NE(board.core.piece(id).getTypeID(), 3) << board.dump();
    EXPECT_EQ(board.core.getScore(), 100 + 4 * 10);
    EXPECT_EQ(board.core.getCurrentNeed(3), 6);
}

// Two specials swapped: A (the piece the touch started on) takes the combined kind and is the only
// piece crushed; B turns into a plain gem of its colour.
TEST(BoardCoreSwapTest, TwoSpecialsMakeTheCombinedKind) {
    const struct {
        const char* a;
        const char* b;
        int made;
    } cases[] = {
        {"2r", "4r", MAGIC_LINE_LINE},  {"2c", "4r", MAGIC_LINE_LINE},   {"2r", "4x", MAGIC_LINE_CROSS},
        {"2x", "4c", MAGIC_LINE_CROSS}, {"2x", "4x", MAGIC_CROSS_CROSS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        LevelRecipe recipe;
        recipe.rows = {"1 3 5 3 1 . . . .", std::string("3 ") + c.a + " " + c.b + " 1 5 . . . .",
                       "5 1 3 5 3 4 4 5 4"};
        CoreBoard board(recipe);
        const int a = board.at(1, 1);
        const int b = board.at(1, 2);
        ASSERT_TRUE(board.core.swap(1, 1, 1, 2));
        board.stepToTheSwapCheck();
        const CorePiece& pa = board.core.piece(a);
        const CorePiece& pb = board.core.piece(b);
        EXPECT_EQ(pa.magicType, c.made);
        EXPECT_EQ(pa.getTypeID(), 2);
        EXPECT_TRUE(pa.dead);
        EXPECT_EQ(pb.magicType, MAGIC_NONE);
        EXPECT_EQ(pb.getTypeID(), 4);  // (the sweep of A's new kind then takes it)
        EXPECT_EQ(board.core.getMovesLeft(), 9);
        ASSERT_TRUE(board.settle()) << board.dump();
    }
}

// A line or a cross swapped with a wild card turns every plain gem of its colour into a special
// of its kind (a line into rows or columns at random) and fires them all.
TEST(BoardCoreSwapTest, SpecialWithWildCardTurnsItsColourIntoSpecials) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int rowA, colA, rowB, colB;
        int specialRow, specialCol;
        int made;
        std::vector<int> spread;
    } cases[] = {
        // A vertical swap: the row special's row sweep passes the wild card's new cell by.
        {"line",
         {"2 W 5 3 2 . . . .", "3 2r 3 1 5 . . . .", "5 1 2 5 3 4 4 5 4"},
         1,
         1,
         2,
         1,
         1,
         1,
         MAGIC_WILDCARD_ROW,
         {MAGIC_ROW, MAGIC_COL}},
        // The touch starts on the wild card.
        {"cross",
         {"2 3 5 3 2 . . . .", "3 W 2x 1 5 . . . .", "5 1 3 5 3 4 4 5 4"},
         1,
         1,
         1,
         2,
         1,
         2,
         MAGIC_WILDCARD_CROSS,
         {MAGIC_CROSS}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.rows = c.rows;
        CoreBoard board(recipe);
        const int special = board.at(c.specialRow, c.specialCol);
        std::vector<int> colour2;
        for (int id : board.core.order()) {
            const CorePiece& p = board.core.piece(id);
            if (p.isGem() && p.magicType == MAGIC_NONE && p.getTypeID() == 2) colour2.push_back(id);
        }
        ASSERT_FALSE(colour2.empty());
        ASSERT_TRUE(board.core.swap(c.rowA, c.colA, c.rowB, c.colB));
        board.stepToTheSwapCheck();
        EXPECT_EQ(board.core.piece(special).magicType, c.made);
        EXPECT_TRUE(board.core.piece(special).dead);
        for (int gem : colour2) {
            EXPECT_TRUE(board.core.piece(gem).dead);
            const int magic = board.core.piece(gem).magicType;
            EXPECT_NE(std::find(c.spread.begin(), c.spread.end(), magic), c.spread.end()) << magic;
        }
        ASSERT_TRUE(board.settle()) << board.dump();
    }
}

TEST(BoardCoreSwapTest, TwoWildCardsClearEveryPieceButTreasures) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,5";
    recipe.rows = {"2 T 5 3 C", "3 W W 1 S", "5 1 B 5 3 4 4 5 4"};
    CoreBoard board(recipe);
    const int a = board.at(1, 1);
    ASSERT_TRUE(board.core.swap(1, 1, 1, 2));
    board.stepToTheSwapCheck();
    EXPECT_EQ(board.core.piece(a).magicType, MAGIC_WILDCARD_WILDCARD);
    EXPECT_EQ(board.core.piece(a).getTargetType(), -1);
    ASSERT_TRUE(board.settle()) << board.dump();
    // Birds lose one egg layer per hit, so the bird stays (two layers left); everything else but
    // the treasure is gone.
    for (int id : board.core.order()) {
        const CorePiece& p = board.core.piece(id);
        if (p.dead) continue;
        EXPECT_TRUE(p.baseType == BLOCK_SYMBOL || p.baseType == BLOCK_BIRD) << board.dump();
        if (p.baseType == BLOCK_BIRD) {
            EXPECT_EQ(p.covers.totalLevel(), 2);
        }
    }
}

}  // namespace
}  // namespace coretest
