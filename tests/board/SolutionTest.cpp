// The hint's pulse on the play field (the hint search and rearranging are the board core's,
// tests/board/core).
#include "BoardFixture.h"

namespace boardtest {
namespace {

class SolutionTest : public BoardTest {};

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

}  // namespace
}  // namespace boardtest
