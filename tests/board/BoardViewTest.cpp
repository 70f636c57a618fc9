// The play field as the view of its board core: every piece picture stands for its core piece
// and is drawn in its cell once the board is still, over a long game in which the core numbers
// its pieces afresh.
#include "../platform/LogCapture.h"
#include "BoardFixture.h"

namespace boardtest {
namespace {

using BoardViewTest = BoardTest;

// The swap the hint stands for: a pair of neighbours, or the third piece moved into the line
// of the other two.
std::pair<std::pair<int, int>, std::pair<int, int>> hintSwap(const std::vector<ColorBlock*>& hint) {
    const std::pair<int, int> a{hint[0]->getRow(), hint[0]->getCol()};
    const std::pair<int, int> b{hint[1]->getRow(), hint[1]->getCol()};
    if (hint.size() < 3) return {a, b};
    const std::pair<int, int> t{hint[2]->getRow(), hint[2]->getCol()};
    for (const auto& [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        const std::pair<int, int> x{t.first + dr, t.second + dc};
        const bool inLine =
            (x.first == a.first && x.first == b.first) || (x.second == a.second && x.second == b.second);
        auto nextTo = [&](const std::pair<int, int>& p) {
            return std::abs(p.first - x.first) + std::abs(p.second - x.second) == 1;
        };
        if (inLine && x != a && x != b && (nextTo(a) || nextTo(b))) return {t, x};
    }
    return {t, t};
}

TEST_F(BoardViewTest, PicturesFollowTheirPiecesThroughALongGame) {
    LevelRecipe recipe;
    recipe.moves = 60;
    recipe.colours = 4;
    recipe.collect = "1,500";
    recipe.refill = true;
    recipe.rows = std::vector<std::string>(9, "? ? ? ? ? ? ? ? ?");
    start(recipe);
    ASSERT_TRUE(settle()) << dump();
    ASSERT_TRUE(panel->isUserOpEnabled()) << recipe.line() << "\n" << dump();
    bool renumbered = false;
    int highestId = 0;
    for (int move = 0; move < 40 && panel->isUserOpEnabled(); ++move) {
        const std::vector<ColorBlock*> hint = panel->getHintBlocks();
        ASSERT_GE(hint.size(), 2u) << dump();
        const auto [from, to] = hintSwap(hint);
        swipeOnly(from.first, from.second, to.first, to.second);
        ASSERT_TRUE(settle()) << dump();
        step(0.5f);  // the landing bounces end

        const BoardCore& board = panel->board();
        int largest = -1;
        for (ColorBlock* block : panel->getAllBlocks()) {
            const int id = block->pieceId();
            ASSERT_GE(id, 0) << "a picture of no piece at " << block->positionX() << ", "
                             << block->positionY();
            largest = std::max(largest, id);
            EXPECT_EQ(&block->state(), &board.piece(id));
            EXPECT_EQ(panel->getBlock(block->getRow(), block->getCol()), block) << dump();
            EXPECT_EQ(block->position(), FindUtils::getBlockPosition(block->getRow(), block->getCol()))
                << "piece " << id << " in " << block->getRow() << ", " << block->getCol() << "\n"
                << dump();
        }
        EXPECT_EQ(panel->getAllBlocks().size(), board.order().size());
        renumbered = renumbered || largest < highestId;
        highestId = std::max(highestId, largest);
    }
    EXPECT_LT(panel->getMovesLeft(), 30);
    EXPECT_TRUE(renumbered) << "the game was too short for the board to number its pieces afresh";
}

// One row of nine alternating gems, no refill: pieces sent or moved by hand through their pictures.
class PictureByHandTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        LevelRecipe recipe;
        recipe.rows = {"1 2 1 2 1 2 1 2 1"};
        start(recipe);
        ASSERT_TRUE(settle()) << dump();
    }
};

TEST_F(PictureByHandTest, AHitSentThroughAPictureLandsOnTheBoard) {
    ColorBlock* block = at(0, 0);
    ASSERT_NE(block, nullptr);
    const CorePiece& piece = panel->board().piece(block->pieceId());
    const int before = score();
    block->setCrushReason(CRUSH_REASON_COLOR, 0);
    block->doCrushWithDelay(0.1f);
    // Counted on the board's piece at once, landed by the board's clock.
    EXPECT_EQ(piece.crushCount, 1);
    EXPECT_TRUE(piece.dead);
    step(1.0f);
    EXPECT_EQ(at(0, 0), nullptr) << dump();
    EXPECT_EQ(liveCount(), 8);
    EXPECT_EQ(panel->board().order().size(), 8u) << "the board kept the destroyed piece";
    EXPECT_GT(score(), before);
}

TEST_F(PictureByHandTest, APictureMovedByHandMovesItsPieceOnTheBoard) {
    ColorBlock* block = at(0, 0);
    ASSERT_NE(block, nullptr);
    // Each move goes through the board, so its look-ups find the piece where the picture put it.
    block->setPosForShuffle(5, 5);
    EXPECT_EQ(at(5, 5), block);
    EXPECT_EQ(at(0, 0), nullptr);
    block->shakeAndMoveToPos(4, 4, 0.1f, 0.1f);
    EXPECT_EQ(at(4, 4), block);
    EXPECT_EQ(at(5, 5), nullptr);
    block->moveToPosByUserMove(3, 3, 0.15f);
    EXPECT_EQ(at(3, 3), block);
    EXPECT_EQ(panel->board().getBlockByTargetPos(3, 3), block->pieceId()) << dump();
}

TEST_F(PictureByHandTest, APictureOfAnEarlierNumberingIsLoggedAndLeavesTheBoardAlone) {
    // A picture the play field does not know of, following the piece in the last cell.
    BoardCore* board = const_cast<BoardCore*>(&panel->board());
    engine::Ref<ColorBlock> stray = ColorBlock::createFixedGemWithMagic(0, 8, 1, MAGIC_NONE, panel.get());
    stray->followPiece(board, at(0, 8)->pieceId());
    const uint32_t numbering = board->numbering();
    // Five of the nine pieces go; the next swap numbers the rest afresh.
    for (int col = 0; col < 5; ++col) {
        at(0, col)->setCrushReason(CRUSH_REASON_COLOR, 0);
        at(0, col)->doCrushWithDelay(0.0f);
    }
    step(1.0f);
    swipe(0, 6, 0, 7);
    ASSERT_TRUE(settle()) << dump();
    ASSERT_NE(board->numbering(), numbering) << "the swap did not renumber the pieces";
    EXPECT_NE(at(0, 8), nullptr) << dump();

    LogCapture logs;
    EXPECT_EQ(stray->getRow(), 0);
    stray->setCrushReason(CRUSH_REASON_COLOR, 0);
    stray->doCrushWithDelay(0.0f);
    step(1.0f);
    EXPECT_EQ(logs.count("of an earlier numbering of the board"), 1);
    EXPECT_EQ(liveCount(), 4) << "a stale picture hit a piece of the board";
}

}  // namespace
}  // namespace boardtest
