// Swipes on the play field: towards an edge or a hole, and touches while a move resolves (the
// shapes of match and undone swaps are the board core's, tests/board/core).
#include "BoardFixture.h"

namespace boardtest {
namespace {

class MatchShapesTest : public BoardTest {};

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
