// Possible moves, hints and rearranging, including boards that no rearrangement can help.
#include "BoardFixture.h"

namespace boardtest {
namespace {

class SolutionTest : public BoardTest {};

TEST_F(SolutionTest, BoardWithoutAnyArrangementOfferingAMoveGetsFreshColours) {
    // Six gems of six colours: no arrangement of them has a move. The movable gems are given fresh
    // colours from the level's three, chosen so that a move exists and no line does.
    LevelRecipe recipe;
    recipe.colours = 3;
    recipe.rows = {"1 2 3", "4 5 6"};
    start(recipe, false);
    EXPECT_TRUE(panel->getAllMatchList().empty()) << dump();
    EXPECT_FALSE(panel->getHintBlocks().empty()) << dump();
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_GE(logCount("NO ARRANGEMENT OFFERED A MOVE"), 1);
    for (ColorBlock* gem : panel->getAllBlocks()) EXPECT_LE(gem->getTypeID(), 3);
}

TEST_F(SolutionTest, BoardThatCannotMoveAtAllIsHandedBackWithALogLine) {
    LevelRecipe recipe;
    recipe.rows = {"S C S", "C S C"};
    start(recipe, false);
    EXPECT_TRUE(panel->isUserOpEnabled());
    EXPECT_TRUE(panel->getHintBlocks().empty());
    EXPECT_EQ(logCount("NO POSSIBLE MOVE, NOTHING CAN CHANGE ITS POSITION...BUG!"), 1);
}

TEST_F(SolutionTest, ReadyMadeLineIsRearrangedAway) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 2 4 1 2", "1 1 1 4 3 4 4 5 4"};
    start(recipe, false);
    EXPECT_TRUE(panel->getAllMatchList().empty()) << dump();
    EXPECT_FALSE(panel->getHintBlocks().empty());
    int ones = 0;
    for (ColorBlock* gem : panel->getAllBlocks()) ones += gem->getTypeID() == 1 ? 1 : 0;
    EXPECT_EQ(ones, 5);  // rearranged, not recoloured
}

TEST_F(SolutionTest, HintSearchOrder) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::pair<int, int>> hint;  // cells, in hint order
    } cases[] = {
        // A wild card next to a movable gem comes before any pair.
        {"wild card first", {"1 1 2 1", "3 W 4 5"}, {{0, 1}, {0, 0}}},
        // X X Y X: the pair and the third X.
        {"pair completion", {"1 1 2 1", "3 4 5 3"}, {{1, 0}, {1, 1}, {1, 3}}},
        // X Y X with X above Y: the gap step.
        {"gap", {". 1 . .", "1 2 1 3"}, {{0, 0}, {0, 2}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.rows = c.rows;
        start(recipe, false);
        std::vector<ColorBlock*> hint = panel->getHintBlocks();
        ASSERT_EQ(hint.size(), c.hint.size()) << dump();
        for (size_t i = 0; i < hint.size(); ++i) {
            if (c.hint[0] == std::pair{0, 1} && i == 1) continue;  // the wild card's neighbour is drawn
            EXPECT_EQ(hint[i]->getRow(), c.hint[i].first);
            EXPECT_EQ(hint[i]->getCol(), c.hint[i].second);
        }
    }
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
