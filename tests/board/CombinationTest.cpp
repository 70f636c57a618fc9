// Swapping specials together: every combination code, what each piece becomes and what is crushed.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class CombinationTest : public BoardTest {
  protected:
    // Swipes and steps to the frame of the swap check (0.15 s), before any hit has landed.
    void swapAndCheck(int rowA, int colA, int rowB, int colB) {
        const int moves = panel->getMovesLeft();
        swipeOnly(rowA, colA, rowB, colB);
        for (int frame = 0; frame < 30 && panel->getMovesLeft() == moves; ++frame) step(kFrame);
    }
};

TEST_F(CombinationTest, WildCardWithGemClearsThatColourOnly) {
    LevelRecipe recipe;
    recipe.collect = "3,10";
    recipe.rows = {"3 5 3 2 2 . . . .", "W 3 2 1 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> wild(at(0, 0));
    swapAndCheck(0, 0, 0, 1);
    EXPECT_TRUE(wild->isDead());
    EXPECT_EQ(wild->getTargetType(), 3);
    EXPECT_EQ(panel->getMovesLeft(), 9);
    ASSERT_TRUE(settle()) << dump();
    for (ColorBlock* b : panel->getAllBlocks()) EXPECT_NE(b->getTypeID(), 3) << dump();
    EXPECT_EQ(score(), 100 + 4 * 10);
    EXPECT_EQ(panel->getCurrentNeed(3), 6);
}

TEST_F(CombinationTest, WildCardWithStoneSwapsBackForFree) {
    LevelRecipe recipe;
    recipe.rows = {"3 5 3 2 2 . . . .", "W S 2 1 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> wild(at(0, 0));
    swipe(0, 0, 0, 1);
    step(0.2f);
    EXPECT_FALSE(wild->isDead());
    EXPECT_EQ(at(0, 0), wild.get());
    EXPECT_EQ(panel->getMovesLeft(), 10);
    EXPECT_TRUE(panel->isUserOpEnabled());
}

// Two specials swapped: A (the piece the touch started on) takes the combined kind and is the only
// piece crushed; B turns into a plain gem of its colour.
TEST_F(CombinationTest, TwoSpecialsMakeTheCombinedKind) {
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
        start(recipe);
        const engine::Ref<ColorBlock> a(at(1, 1));
        const engine::Ref<ColorBlock> b(at(1, 2));
        swapAndCheck(1, 1, 1, 2);
        EXPECT_EQ(a->getMagicType(), c.made);
        EXPECT_EQ(a->getTypeID(), 2);
        EXPECT_TRUE(a->isDead());
        EXPECT_EQ(b->getMagicType(), MAGIC_NONE);
        EXPECT_EQ(b->getTypeID(), 4);  // (the sweep of A's new kind then takes it)
        EXPECT_EQ(panel->getMovesLeft(), 9);
        ASSERT_TRUE(settle()) << dump();
    }
}

TEST_F(CombinationTest, LineWithWildCardTurnsItsColourIntoLineSpecials) {
    LevelRecipe recipe;
    // A vertical swap: the row special's row sweep passes the wild card's new cell by.
    recipe.rows = {"2 W 5 3 2 . . . .", "3 2r 3 1 5 . . . .", "5 1 2 5 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> line(at(1, 1));
    const engine::Ref<ColorBlock> wild(at(2, 1));
    std::vector<engine::Ref<ColorBlock>> colour2;
    for (ColorBlock* gem : panel->getAllGemWithoutMagic(2)) colour2.emplace_back(gem);
    ASSERT_EQ(colour2.size(), 3u);
    swapAndCheck(1, 1, 2, 1);
    EXPECT_EQ(line->getMagicType(), MAGIC_WILDCARD_ROW);
    EXPECT_TRUE(line->isDead());
    for (const auto& gem : colour2) {
        EXPECT_TRUE(gem->isDead());
        EXPECT_TRUE(gem->getMagicType() == MAGIC_ROW || gem->getMagicType() == MAGIC_COL);
    }
    // The wild card stays on the board as a plain gem of a fresh colour (unless that colour is 2).
    EXPECT_NE(wild->getMagicType(), MAGIC_WILDCARD);
    if (wild->getTypeID() != 2) {
        EXPECT_EQ(wild->getMagicType(), MAGIC_NONE);
        EXPECT_FALSE(wild->isDead());
    }
    ASSERT_TRUE(settle()) << dump();
}

TEST_F(CombinationTest, CrossWithWildCardTurnsItsColourIntoCrosses) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 5 3 2 . . . .", "3 W 2x 1 5 . . . .", "5 1 3 5 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> cross(at(1, 2));
    std::vector<engine::Ref<ColorBlock>> colour2;
    for (ColorBlock* gem : panel->getAllGemWithoutMagic(2)) colour2.emplace_back(gem);
    swapAndCheck(1, 1, 1, 2);  // the touch starts on the wild card
    EXPECT_EQ(cross->getMagicType(), MAGIC_WILDCARD_CROSS);
    EXPECT_TRUE(cross->isDead());
    for (const auto& gem : colour2) {
        EXPECT_EQ(gem->getMagicType(), MAGIC_CROSS);
        EXPECT_TRUE(gem->isDead());
    }
    ASSERT_TRUE(settle()) << dump();
}

TEST_F(CombinationTest, TwoWildCardsClearEveryPieceButTreasures) {
    LevelRecipe recipe;
    recipe.type = 4;
    recipe.collect = "1002,5";
    recipe.rows = {"2 T 5 3 C", "3 W W 1 S", "5 1 B 5 3 4 4 5 4"};
    start(recipe);
    const engine::Ref<ColorBlock> a(at(1, 1));
    swapAndCheck(1, 1, 1, 2);
    EXPECT_EQ(a->getMagicType(), MAGIC_WILDCARD_WILDCARD);
    EXPECT_EQ(a->getTargetType(), -1);
    step(0.5f);
    ASSERT_TRUE(settle()) << dump();
    // Birds lose one egg layer per hit, so the bird stays (two layers left); everything else but
    // the treasure is gone.
    for (ColorBlock* b : panel->getAllBlocks()) {
        if (b->isDead()) continue;
        EXPECT_TRUE(b->getBlockType() == BLOCK_SYMBOL || b->getBlockType() == BLOCK_BIRD) << dump();
    }
}

}  // namespace
}  // namespace boardtest
