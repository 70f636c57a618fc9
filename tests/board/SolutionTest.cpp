// Hints and rearranging on the play field: a board that cannot move at all, the hint's pulse and
// the rearrangement's 2.5 s (the hint search and rearranging rules are the board core's).
#include "BoardFixture.h"

namespace boardtest {
namespace {

class SolutionTest : public BoardTest {};

TEST_F(SolutionTest, BoardThatCannotMoveAtAllIsHandedBackWithALogLine) {
    LevelRecipe recipe;
    recipe.rows = {"S C S", "C S C"};
    start(recipe, false);
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_TRUE(panel->getHintBlocks().empty());
    EXPECT_EQ(logCount("NO POSSIBLE MOVE, NOTHING CAN CHANGE ITS POSITION...BUG!"), 1);
}

TEST_F(SolutionTest, HintPulsesAfterSixIdleSecondsUntilATouch) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe, false);
    std::vector<ColorBlock*> hint = panel->getHintBlocks();
    ASSERT_FALSE(hint.empty());
    step(5.9f);
    EXPECT_FLOAT_EQ(hint[0]->scale(), 1.0f);
    step(0.3f);
    EXPECT_GT(hint[0]->scale(), 1.0f);
    // A touch stops the pulse and puts the pieces back at their size.
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    events.touchBegan(9, cellPoint(1, 0));
    EXPECT_FLOAT_EQ(hint[0]->scale(), 1.0f);
    events.touchEnded(9, cellPoint(1, 0));
}

TEST_F(SolutionTest, RearrangementWithAnimationHandsTheBoardBackAfterTwoAndAHalfSeconds) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 2 4 1 2", "1 1 1 4 3 4 4 5 4"};
    start(recipe, false);
    ASSERT_TRUE(panel->isUserOpEnabled());
    // Make a ready line again and run the check as the end of a move does.
    at(0, 0)->changeType(BLOCK_GEM, 5, MAGIC_NONE);
    at(0, 1)->changeType(BLOCK_GEM, 5, MAGIC_NONE);
    at(0, 2)->changeType(BLOCK_GEM, 5, MAGIC_NONE);
    panel->disableUserOp();
    panel->checkSolution(true);
    EXPECT_FALSE(panel->isUserOpEnabled());
    step(2.4f);
    EXPECT_FALSE(panel->isUserOpEnabled());
    step(0.2f);
    EXPECT_TRUE(panel->isUserOpEnabled());
}

}  // namespace
}  // namespace boardtest
