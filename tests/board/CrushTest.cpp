// The play field's double-crush list (the crushing rules are the board core's, tests/board/core).
#include "BoardFixture.h"

namespace boardtest {
namespace {

class CrushTest : public BoardTest {};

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
