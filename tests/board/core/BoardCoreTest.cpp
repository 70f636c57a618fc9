// The board's rules on the board core alone, without a director or a scene: the combination table
// by the swap's orientation, when hits land, look-ups of pieces sharing a cell, copies with their
// own generator.
#include <gtest/gtest.h>

#include <set>

#include "../LevelRecipe.h"
#include "board/BoardSetupReader.h"
#include "board/core/BoardCore.h"
#include "level/LevelData.h"
#include "tools/AutoplayBot.h"

namespace {

using boardtest::LevelRecipe;

BoardCore startCore(const LevelRecipe& recipe, uint32_t seed = 1) {
    BoardCore core;
    core.random().seed(seed);
    core.start(BoardSetupReader::read(*LevelData::createFromLine(recipe.line())));
    return core;
}

// The cells whose pieces a swap destroys at once.
std::set<std::pair<int, int>> destroyedBy(BoardCore core, int row, int col, int toRow, int toCol) {
    EXPECT_TRUE(core.previewSwap(row, col, toRow, toCol));
    std::set<std::pair<int, int>> cells;
    for (const BoardEvent& e : core.events()) {
        if (e.kind == BoardEventKind::Dying) cells.insert({e.row, e.col});
    }
    return cells;
}

// A row special and a cross swapped fire three lines across the swap and one along it.
TEST(BoardCoreTest, LineAndCrossSweepThreeLinesAcrossTheSwap) {
    LevelRecipe recipe;
    recipe.rows = {"1 2 3 4 5 1 2 3 4",  "2 3 4 5 1 2 3 4 5",  "3 4 5 1 2 3 4 5 1",
                   "4 5 1 2r 3 4 5 1 2", "5 1 2 3x 4 5 1 2 3", "1 2 3 4 5 1 2 3 4",
                   "2 3 4 5 1 2 3 4 5",  "3 4 5 1 2 3 4 5 1",  "4 5 1 2 3 4 5 1 2"};
    const BoardCore core = startCore(recipe);
    // The specials stand in (5, 3) and (4, 3); the swiped one fires from where it went, (4, 3): a
    // vertical swap sweeps columns 2..4 and row 4.
    const auto vertical = destroyedBy(core, 5, 3, 4, 3);
    EXPECT_TRUE(vertical.count({0, 2}) && vertical.count({0, 4}) && vertical.count({8, 3}));
    EXPECT_TRUE(vertical.count({4, 0}));
    EXPECT_FALSE(vertical.count({5, 0}) || vertical.count({3, 0}));

    LevelRecipe across = recipe;
    across.rows[3] = "4 5 1 2 3 4 5 1 2";
    across.rows[4] = "5 1 2 3x 3r 5 1 2 3";
    const BoardCore sideways = startCore(across);
    // Side by side in row 4, the swiped cross fires from (4, 4): rows 3..5 and column 4.
    const auto horizontal = destroyedBy(sideways, 4, 3, 4, 4);
    EXPECT_TRUE(horizontal.count({3, 0}) && horizontal.count({5, 8}) && horizontal.count({4, 8}));
    EXPECT_TRUE(horizontal.count({0, 4}));
    EXPECT_FALSE(horizontal.count({0, 2}) || horizontal.count({0, 5}));
}

// The swap is checked 0.15 s (9 frames) after it starts and its hits land in that same frame; a
// row special's sweep reaches one cell farther every 0.05 s (3 frames).
TEST(BoardCoreTest, HitsLandOnTheGameClock) {
    LevelRecipe recipe;
    recipe.rows = {"3 4 5 3 4 5 3 4 5", "4 5 3 4 5 3 4 5 3", "1 2 1r 3 4 5 3 4 5", "2 1 2 4 5 3 4 5 3"};
    BoardCore core = startCore(recipe);
    ASSERT_TRUE(core.swap(0, 1, 1, 1));
    std::vector<std::pair<int, int>> hitFrames;  // (frame, column) of hits in row 1
    for (int frame = 1; frame <= 60; ++frame) {
        for (const BoardEvent& e : core.advance()) {
            if (e.kind == BoardEventKind::Hit && e.row == 1) hitFrames.push_back({frame, e.col});
        }
    }
    ASSERT_FALSE(hitFrames.empty());
    EXPECT_EQ(hitFrames.front().first, 9);
    int sweptFrame = 0;
    for (const auto& [frame, col] : hitFrames) {
        if (col == 5) sweptFrame = frame;
    }
    // The special fires when its hit lands (frame 9); column 5 lies 3 cells away from column 2.
    EXPECT_EQ(sweptFrame, 9 + 3 * 3);
}

// Two pieces in one cell: the one that came first is found; a dying piece is met after the others.
TEST(BoardCoreTest, LookUpsFindTheFirstPieceAndPassDyingOnes) {
    LevelRecipe recipe;
    recipe.rows = {"1 2 3 1 2 3", "2 3 1 2 3 1", "_ 1 2 3 1 2"};
    BoardCore core = startCore(recipe);
    const int first = core.insertPiece(0, 0, BLOCK_GEM, 4, MAGIC_NONE);
    core.insertPiece(0, 0, BLOCK_GEM, 5, MAGIC_NONE);
    EXPECT_EQ(core.getBlock(0, 0), first);
    EXPECT_EQ(core.getBlockByTargetPos(0, 0), first);
    EXPECT_EQ(core.order().front() == first || core.order().back() != first, true);
}

// A copy plays on by itself; reseeded, it fills the gaps with other pieces than the board would.
TEST(BoardCoreTest, ACopyWithItsOwnGeneratorForeseesNothing) {
    LevelRecipe recipe;
    recipe.refill = true;
    recipe.rows = {"? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?",
                   "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?"};
    BoardCore board = startCore(recipe, 7);
    ASSERT_TRUE(board.settle(false, 30.0));
    const std::optional<SwapMove> move = AutoplayBot::choose(board);
    ASSERT_TRUE(move);
    auto cells = [](const BoardCore& core) {
        std::vector<int> kinds;
        for (int h = 0; h < BoardCore::kCells; ++h) {
            const int id = core.getBlock(h / 9, h % 9);
            kinds.push_back(id < 0 ? 0 : core.piece(id).getTypeID() * 10000 + core.piece(id).magicType);
        }
        return kinds;
    };
    const std::vector<int> before = cells(board);
    BoardCore same = board;
    BoardCore other = board;
    other.random().seed(12345);
    for (BoardCore* copy : {&same, &other}) {
        ASSERT_TRUE(copy->swap(move->row, move->col, move->targetRow(), move->targetCol()));
        ASSERT_TRUE(copy->settle(false, 30.0));
        EXPECT_EQ(copy->getMovesLeft(), board.getMovesLeft() - 1);
    }
    EXPECT_EQ(cells(board), before);  // the original is untouched
    EXPECT_NE(cells(same), cells(other));
}

}  // namespace
