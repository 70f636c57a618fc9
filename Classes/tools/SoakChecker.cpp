/*
 * Inspects a board at rest and collects a sentence for each broken rule instead of stopping at the
 * first. It walks the pieces once, counting live ones per cell, and then checks the move count,
 * the goals and the hint. The board is only read, so a check does not disturb a running game.
 */
#include "tools/SoakChecker.h"

#include <array>

#include "board/core/BoardCore.h"

namespace {
constexpr int kBoardSize = BoardCore::kSize;

std::string cellText(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}
}  // namespace

std::vector<std::string> SoakChecker::check(const BoardCore& board) {
    std::vector<std::string> problems;
    std::array<int, kBoardSize * kBoardSize> live{};
    for (int id : board.order()) {
        const CorePiece& piece = board.piece(id);
        if (piece.dead) continue;
        const int row = piece.row, col = piece.col;
        if (!board.isSlotAvailable(row, col)) {
            problems.push_back("a live piece stands outside the board cells at " + cellText(row, col));
            // Leaving here keeps a position off the board from being used as an index into the
            // counts.
            continue;
        }
        if (piece.isDropping()) problems.push_back("a piece is still falling at " + cellText(row, col));
        // Comparing with exactly 2 reports a crowded cell once, even if three pieces share it.
        if (++live[row * kBoardSize + col] == 2)
            problems.push_back("two live pieces share cell " + cellText(row, col));
    }
    if (board.getMovesLeft() < 0)
        problems.push_back("moves left below zero: " + std::to_string(board.getMovesLeft()));
    const std::vector<int>& needs = board.getCollectNeeds();
    // The list holds pairs of goal and count; the bound skips a last entry without a partner.
    for (size_t i = 0; i + 1 < needs.size(); i += 2) {
        if (needs[i + 1] < 0)
            problems.push_back("goal " + std::to_string(needs[i]) +
                               " count below zero: " + std::to_string(needs[i + 1]));
    }
    for (int collected : board.getCollectList()) {
        if (collected < 0) problems.push_back("a goal counter below zero: " + std::to_string(collected));
    }
    for (int hint : board.getHintPieces()) {
        if (!board.exists(hint)) problems.push_back("a hint piece is no longer on the board");
    }
    return problems;
}
