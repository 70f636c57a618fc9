/*
 * Copies the play field into flat arrays indexed by row * 9 + col, then answers questions from
 * that copy alone. The answers describe the board as it was when read, so a fresh read is needed
 * once the board has changed.
 */
#include "tools/BotBoard.h"

#include "board/PopStagePanel.h"
#include "level/LevelData.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"

BotBoard BotBoard::read(const PopStagePanel& panel) {
    BotBoard board;
    board.goals = panel.getCollectNeeds();
    board.movesLeft = panel.getMovesLeft();
    const LevelData* level = panel.getLevelData();
    board.colours = level ? level->getGemColor() : 0;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            Cell& cell = board.cells[hashOf(row, col)];
            cell.available = panel.isSlotAvailable(row, col);
            // The piece of an unavailable cell stays at its empty default, which is why
            // candidateSwaps() need not look at the cells.
            if (!cell.available) continue;
            // Without level data no cell is an exit, just as the colour count falls back to 0.
            cell.exit = level && level->isDropPosition(row, col);
            if (const GroundBlock* ground = panel.getGround(row, col); ground && ground->getLevel() > 0) {
                cell.ground = ground->getType();
                cell.groundLevel = ground->getLevel();
            }
            const ColorBlock* block = panel.getBlock(row, col);
            if (!block) continue;
            Piece& piece = board.pieces[hashOf(row, col)];
            piece.kind = block->getBlockType();
            piece.colour = block->getTypeID();
            piece.magic = block->getMagicType();
            piece.outerCover = block->getCoverTypeOuter();
            piece.coverLevel = block->getCoverLevelTotal();
            piece.hitsToBreak = block->getMaxCrushCount();
            piece.movable = panel.canMove(block);
            piece.adjacentHit = block->canCrushByAdjacent();
        }
    }
    return board;
}

// Steps over the codes at even positions: with goals {7, 5, 8, 3}, need(8) matches at index 2 and
// returns 3.
int BotBoard::need(int code) const {
    for (size_t i = 0; i + 1 < goals.size(); i += 2) {
        if (goals[i] == code) return goals[i + 1];
    }
    return 0;
}

// Each pair is examined only from its left or lower piece, so no swap appears twice. A full board
// of movable pieces gives 72 swaps to the right and 72 up, 144 in all. Whether a swap would make a
// match is not tested.
std::vector<SwapMove> BotBoard::candidateSwaps() const {
    std::vector<SwapMove> swaps;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const Piece& a = pieces[hashOf(row, col)];
            if (a.isEmpty() || !a.movable) continue;
            if (col + 1 < kSize) {
                const Piece& b = pieces[hashOf(row, col + 1)];
                if (!b.isEmpty() && b.movable) swaps.push_back({row, col, SwapDirection::Right});
            }
            if (row + 1 < kSize) {
                const Piece& b = pieces[hashOf(row + 1, col)];
                if (!b.isEmpty() && b.movable) swaps.push_back({row, col, SwapDirection::Up});
            }
        }
    }
    return swaps;
}
