// Every shape of match a swap can make, the special it leaves and where, and swaps that are undone.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class MatchShapesTest : public BoardTest {};

// Each board keeps "4 4 5 4" somewhere in its bottom row, a move that survives the swap under
// test, so the board is never rearranged behind the test's back.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    int rowA, colA, rowB, colB;  // the swipe
    int crushed;                 // gems destroyed by the swap (10 points each)
    int specialRow, specialCol;  // where the special stands once the board is still (-1: none)
    int special;
    int specialColour;
};

TEST_F(MatchShapesTest, EachShapeLeavesItsSpecialInItsCell) {
    const ShapeCase cases[] = {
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
        // Three with the piece moved up, four with the piece moved down: one special, in the cell of
        // the piece whose line earned it.
        {"three and four", {"2 2 1 4 3 . . . .", "1 1 2 1 3 4 4 5 4"}, 0, 2, 1, 2, 7, 0, 2, MAGIC_COL, 1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.collect = "6,1";
        recipe.rows = c.rows;
        start(recipe);
        ASSERT_TRUE(panel->isUserOpEnabled()) << dump();
        swipe(c.rowA, c.colA, c.rowB, c.colB);
        ASSERT_TRUE(settle()) << dump();
        EXPECT_EQ(panel->getMovesLeft(), 9);
        const int specialPoints = c.special == MAGIC_NONE ? 0 : 0;  // the special is not destroyed
        EXPECT_EQ(score(), c.crushed * 10 + specialPoints) << dump();
        int specials = 0;
        for (ColorBlock* gem : panel->getAllGemWithMagic()) specials += gem->isDead() ? 0 : 1;
        if (c.special == MAGIC_NONE) {
            EXPECT_EQ(specials, 0) << dump();
            continue;
        }
        EXPECT_EQ(specials, 1) << dump();
        EXPECT_EQ(magicAt(c.specialRow, c.specialCol), c.special) << dump();
        EXPECT_EQ(colourAt(c.specialRow, c.specialCol), c.specialColour) << dump();
    }
}

TEST_F(MatchShapesTest, LinesFallIntoPlaceWithoutRefill) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(colourAt(0, 0), 2);
    EXPECT_EQ(colourAt(0, 1), 3);
    EXPECT_EQ(colourAt(0, 2), 2);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_EQ(panel->getCurrentNeed(1), 7);
}

TEST_F(MatchShapesTest, SwapWithoutLineIsUndoneAndCostsNothing) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    ColorBlock* left = at(1, 0);
    ColorBlock* right = at(1, 1);
    swipe(1, 0, 1, 1);
    EXPECT_FALSE(panel->isUserOpEnabled());  // swapping back
    step(0.2f);
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_EQ(panel->getMovesLeft(), 10);
    EXPECT_EQ(at(1, 0), left);
    EXPECT_EQ(at(1, 1), right);
    EXPECT_EQ(score(), 0);
}

TEST_F(MatchShapesTest, SwipeTowardsEdgeOrHoleDoesNothingAndTouchStaysLive) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    const engine::Vec2 from = cellPoint(1, 4);
    events.touchBegan(3, from);
    events.touchMoved(3, from + engine::Vec2(130.0f, 0.0f));  // (1, 5) is a hole
    EXPECT_TRUE(panel->isUserOpEnabled());
    events.touchMoved(3, from + engine::Vec2(0.0f, 130.0f));  // above the top row
    EXPECT_TRUE(panel->isUserOpEnabled());
    events.touchMoved(3, from + engine::Vec2(0.0f, -120.0f));  // down: (0, 4) is a gem
    EXPECT_FALSE(panel->isUserOpEnabled());
    events.touchEnded(3, from);
}

TEST_F(MatchShapesTest, TouchesWhileResolvingAreIgnored) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    ASSERT_FALSE(panel->isUserOpEnabled());
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    events.touchBegan(4, cellPoint(0, 5));
    EXPECT_NE(panel->getSelectedBlock(), at(0, 5));
    events.touchEnded(4, cellPoint(0, 5));
}

}  // namespace
}  // namespace boardtest
