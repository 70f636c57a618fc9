// Goals on the play field: the icons a destroyed thing sends and their flights to the goal display.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class GoalTest : public BoardTest {
  protected:
    int flying() const { return static_cast<int>(panel->getFlyPanel()->childCount()); }
    int collected(int pair) const { return panel->getCollectionPanel()->getCollectList().at(pair); }
};

TEST_F(GoalTest, SpecialCountsForItsColourAndForItsKindWhenThatIsAGoal) {
    for (const char* goals : {"1,10,2,10", "1,10,3003,2"}) {
        SCOPED_TRACE(goals);
        LevelRecipe recipe;
        recipe.collect = goals;
        recipe.rows = {"2 3 1 5 3 . . . .", "1 1r 2 4 3 4 4 5 4"};
        start(recipe);
        const engine::Ref<ColorBlock> special(at(0, 1));
        panel->crushBlock(special.get(), 0.0f, CRUSH_REASON_LINE);
        step(kFrame * 2);
        const bool kindIsGoal = std::string(goals).find("3003") != std::string::npos;
        EXPECT_EQ(panel->getCurrentNeed(1), 9);
        if (kindIsGoal) {
            EXPECT_EQ(panel->getCurrentNeed(3003), 1);
        }
        // One icon per counted code, plus those of the gems the row sweep destroys later.
        EXPECT_EQ(flying(), kindIsGoal ? 2 : 1);
        ASSERT_TRUE(settle()) << dump();
    }
}

TEST_F(GoalTest, IconsOfOneMatchLandElevenHundredthsApart) {
    LevelRecipe recipe;
    recipe.collect = "1,10";
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    swipe(0, 2, 1, 2);
    std::vector<double> landings;
    for (int frame = 0; frame < 300 && landings.size() < 3; ++frame) {
        const int before = collected(0);
        step(kFrame);
        for (int k = before; k < collected(0); ++k)
            landings.push_back(engine::Director::shared().getTotalTime());
    }
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_NEAR(landings[1] - landings[0], 0.11, 0.02);
    EXPECT_NEAR(landings[2] - landings[1], 0.11, 0.02);
}

TEST_F(GoalTest, GoalIsReachedOnDestructionAndCountsGoOnPastZero) {
    LevelRecipe recipe;
    recipe.collect = "3,3";
    recipe.rows = {"3 5 3 2 2 . . . .", "W 3 2 1 3 4 4 5 4"};
    start(recipe);
    swipe(0, 0, 0, 1);  // the wild card clears four colour-3 gems against a goal of three
    for (int frame = 0; frame < 120 && !panel->isGoalReached(); ++frame) step(kFrame);
    EXPECT_TRUE(panel->isGoalReached());
    EXPECT_GT(flying(), 0);  // reached before the icons land
    EXPECT_EQ(panel->getCurrentNeed(3), 0);
    step(4.0f);
    EXPECT_EQ(collected(0), 4);
    EXPECT_EQ(panel->getCurrentNeed(3), 0);
}

}  // namespace
}  // namespace boardtest
