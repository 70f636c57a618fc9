// Starting a level on the play field, and starting it again.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class LevelStartTest : public BoardTest {};

TEST_F(LevelStartTest, RetryDropsGoalIconsStillFlyingFromTheLastAttempt) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);  // three colour-1 gems: three icons set off for the goal display
    step(0.3f);
    ASSERT_GT(panel->getFlyPanel()->childCount(), 0u);
    panel->onRetry();
    step(4.0f);
    // The new attempt's goal display agrees with its own count: nothing collected yet.
    EXPECT_EQ(panel->getCurrentNeed(1), 10);
    EXPECT_EQ(panel->getCollectionPanel()->getCollectList(), std::vector<int>{0});
    EXPECT_EQ(panel->getFlyPanel()->childCount(), 0u);
}

}  // namespace
}  // namespace boardtest
