// The specials' sweeps fired on the play field: when a row sweep marks its cells, and a wild card
// without a colour (the cells each sweep reaches are the board core's, tests/board/core).
#include "BoardFixture.h"

namespace boardtest {
namespace {

class SweepTest : public BoardTest {
  protected:
    // A full 9 x 9 board of gems without lines and with moves: colours by (row + 2 col) % 3, then
    // colours 4 and 5 sprinkled so that pairs exist.
    void startFullBoard(std::vector<std::string> overrides = {}) {
        LevelRecipe recipe;
        recipe.collect = "6,1";
        for (int k = 0; k < 9; ++k) {
            const int row = 8 - k;
            std::string line;
            for (int col = 0; col < 9; ++col) {
                const int colour = (row + 2 * col) % 3 + 1;
                line += std::to_string(colour) + " ";
            }
            recipe.rows.push_back(line);
        }
        for (size_t i = 0; i < overrides.size(); ++i) recipe.rows[i] = overrides[i];
        start(recipe);
    }
};

TEST_F(SweepTest, RowSweepSpreadsFromItsStartOneCellPerFiftyMilliseconds) {
    startFullBoard();
    std::vector<engine::Ref<ColorBlock>> row;
    for (int col = 0; col < 9; ++col) row.emplace_back(at(0, col));
    panel->removeRowFrom(0, 0, MAGIC_ROW);
    EXPECT_FALSE(row[0]->hasCrushMark());  // the start cell itself is not hit
    for (int col = 1; col < 9; ++col) EXPECT_TRUE(row[col]->isDead());
    // Column c is hit c x 0.05 s after the start.
    for (int col = 1; col < 9; ++col) {
        step(0.05f);
        EXPECT_FALSE(row[col]->hasCrushMark()) << "column " << col;
        if (col < 8) {
            EXPECT_TRUE(row[col + 1]->hasCrushMark()) << "column " << col + 1;
        }
    }
    EXPECT_TRUE(at(1, 0) != nullptr && !at(1, 0)->hasCrushMark());
}

TEST_F(SweepTest, WildCardWithoutTargetClearsTheFirstGemColourAndNothingWithoutGems) {
    LevelRecipe recipe;
    recipe.collect = "6,1";
    recipe.rows = {"3 5 3 2 2 . . . .", "1 3 2 1 3 4 4 5 4"};
    start(recipe);
    const int first = panel->getAvailableTypeForClear();
    ASSERT_GT(first, 0);
    panel->clearTypeFrom(0, 8, 0);
    for (ColorBlock* b : panel->getAllBlocks()) {
        if (b->getRow() == 0 && b->getCol() == 8) continue;
        EXPECT_EQ(b->hasCrushMark(), b->getTypeID() == first) << dump();
    }
    ASSERT_TRUE(settle()) << dump();

    LevelRecipe stones;
    stones.collect = "6,1";
    stones.rows = {"S S W S . . . . ."};
    start(stones);
    EXPECT_EQ(panel->getAvailableTypeForClear(), -1);
    panel->clearTypeFrom(0, 2, 0);
    for (ColorBlock* b : panel->getAllBlocks()) EXPECT_FALSE(b->hasCrushMark());
}

}  // namespace
}  // namespace boardtest
