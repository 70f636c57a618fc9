// The cascade loop: leftover matches on a still board, fired 0.3 s after it settles and 0.5 s apart.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class CascadeTest : public BoardTest {};

TEST_F(CascadeTest, LeftoverMatchesFireOneAfterAnother) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = {"4 1 4 5 1 1 3 2 5", "2 3 1 5 3 2 3 2 1", "1 2 2 4 3 4 4 5 4"};
    start(recipe);
    ASSERT_TRUE(panel->isUserOpEnabled());
    // Two lines appear in place (as when a wild card turns into a plain gem): row 1 columns 5..7
    // and row 2 columns 0..2. Nothing lands on them, so only the still-board scan finds them.
    at(1, 6)->changeType(BLOCK_GEM, 2, MAGIC_NONE);
    at(2, 1)->changeType(BLOCK_GEM, 4, MAGIC_NONE);
    const engine::Ref<ColorBlock> first(at(1, 6));
    const engine::Ref<ColorBlock> second(at(2, 1));
    std::vector<magicAdd> none;
    panel->eliminateBlocks({}, none);  // runs the loop once: the board is still at once
    const double begin = engine::Director::shared().getTotalTime();
    double firstAt = -1.0, secondAt = -1.0;
    for (int frame = 0; frame < 120; ++frame) {
        step(kFrame);
        const double now = engine::Director::shared().getTotalTime() - begin;
        if (firstAt < 0.0 && first->isDead()) firstAt = now;
        if (secondAt < 0.0 && second->isDead()) secondAt = now;
    }
    EXPECT_NEAR(firstAt, 0.3, 0.04);
    EXPECT_NEAR(secondAt, 0.8, 0.04);
    ASSERT_TRUE(settle()) << dump();
    EXPECT_EQ(score(), 60);
    EXPECT_EQ(panel->getPendingMatchCount(), 0u);
}

TEST_F(CascadeTest, LandingLineOfFourLeavesItsSpecialAtTheLandedGem) {
    // The swap clears row 0 columns 2..4; the two 1s of row 2 fall into row 1 next to the two 1s
    // there: a landing line of four, which leaves a row special where it landed.
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = {"5 3 1 1 4 . . . .", "1 1 3 4 2 . . . .", "4 5 2 2 3 4 4 5 4"};
    start(recipe);
    ASSERT_TRUE(panel->isUserOpEnabled()) << dump();
    swipe(0, 4, 1, 4);
    ASSERT_TRUE(settle()) << dump();
    const std::vector<ColorBlock*> specials = panel->getAllGemWithMagic();
    ASSERT_EQ(specials.size(), 1u) << dump();
    EXPECT_EQ(specials[0]->getMagicType(), MAGIC_ROW);
    EXPECT_EQ(specials[0]->getTypeID(), 1);
    EXPECT_EQ(score(), 30 + 40);  // all four landed gems go; the special is a new gem in its cell
}

}  // namespace
}  // namespace boardtest
