#include "board/core/SwapPrecheck.h"

#include <cmath>
#include <cstdlib>

#include "board/core/CombinationTable.h"
#include "board/core/MatchSearch.h"

namespace {
constexpr int kSize = BoardCore::kSize;
// A piece drawn this close to its cell's centre (a landing bounce lifts it a few units) is the one
// a finger finds in that cell, and in no other.
constexpr float kNearCentre = 28.0f;

bool onBoard(int row, int col) {
    return row >= 0 && row < kSize && col >= 0 && col < kSize;
}

// The board as it would be right after the swap: the two pieces exchanged, nothing else moved.
struct ExchangedLookup {
    using Handle = int;
    static int none() { return -1; }
    const BoardCore& board;
    int a;
    int b;
    CorePiece movedA;  // a in b's cell
    CorePiece movedB;  // b in a's cell
    int at(int row, int col) const {
        if (row == movedA.row && col == movedA.col) return a;
        if (row == movedB.row && col == movedB.col) return b;
        return board.getBlock(row, col);
    }
    const CorePiece& stateOf(int id) const {
        if (id == a) return movedA;
        if (id == b) return movedB;
        return board.piece(id);
    }
};
}  // namespace

SwapPrecheck::SwapPrecheck(const BoardCore& board) : board_(board) {
    still_ = true;
    for (int id : board.order()) {
        const CorePiece& p = board.piece(id);
        float x = 0.0f, y = 0.0f;
        BoardCore::cellPosition(p.row, p.col, x, y);
        if (p.dead || p.moving || p.isDropping() || !onBoard(p.row, p.col) ||
            std::fabs(p.x - x) > kNearCentre || std::fabs(p.y - y) > kNearCentre) {
            still_ = false;
            return;
        }
        ++piecesInCell_[p.hash()];
    }
}

bool SwapPrecheck::surelyRefused(int row, int col, int toRow, int toCol) const {
    if (!board_.isUserOpEnabled() || board_.ending() != BoardCore::Ending::None) return true;
    if (!still_ || !onBoard(row, col) || !onBoard(toRow, toCol)) return false;
    if (piecesInCell_[row * kSize + col] != 1 || piecesInCell_[toRow * kSize + toCol] != 1) return false;
    if (std::abs(toRow - row) + std::abs(toCol - col) != 1) return false;
    // On a still board the finger picks the piece of each cell, as the look-up does.
    const int a = board_.getBlock(row, col);
    const int b = board_.getBlock(toRow, toCol);
    if (a < 0 || b < 0) return false;
    const CorePiece& pa = board_.piece(a);
    const CorePiece& pb = board_.piece(b);
    if (!pa.canMove() || !pb.canMove()) return true;
    if (CombinationTable::matchOf(pa.magicType, pb.magicType) != MATCH_NONE) return false;
    ExchangedLookup lookup{board_, a, b, pa, pb};
    lookup.movedA.row = pb.row;
    lookup.movedA.col = pb.col;
    lookup.movedB.row = pa.row;
    lookup.movedB.col = pa.col;
    const MatchSearch<ExchangedLookup> search(lookup);
    return search.bySwitching(a).pieces.empty() && search.bySwitching(b).pieces.empty();
}
