#pragma once

#include <array>

#include "board/core/BoardCore.h"

// Tells, from look-ups alone, which swaps the game surely refuses on a board that waits for the
// player, so a search need not try them on a copy. It answers "refused" only where the swap check
// is certain to find nothing: both pieces plain of special (the combination table has nothing for
// them), each alone in its cell, and no line of three through either after the exchange. Any other
// swap is left to BoardCore::previewSwap. The board must outlive the check and stay unchanged.
class SwapPrecheck {
  public:
    explicit SwapPrecheck(const BoardCore& board);

    // True when the game would surely refuse swapping (row, col) with (toRow, toCol).
    bool surelyRefused(int row, int col, int toRow, int toCol) const;

  private:
    const BoardCore& board_;
    // Every piece rests in its cell (a landing bounce may still lift it a little): none falls or
    // shrinks, so the piece a finger picks in a cell is the cell's piece.
    bool still_ = false;
    std::array<int, BoardCore::kCells> piecesInCell_{};
};
