#pragma once

#include <array>
#include <vector>

#include "tools/SwapMove.h"

class PopStagePanel;

// The board as a player sees it, copied out of the play field for the bot to think on: what
// stands in every cell (kind, colour, special, covers, whether it can be moved), the ground tiles,
// the treasure exits, the goal counts still open and the moves left. Nothing hidden is read: no
// generator, no piece that has not entered yet.
struct BotBoard {
    static constexpr int kSize = 9;
    static constexpr int kCells = kSize * kSize;

    // One piece; kind 1000 when the cell is empty.
    struct Piece {
        int kind = 1000;
        int colour = 0;
        int magic = 3001;
        int outerCover = 2001;     // outer cover with strength left, 2001 when none
        int coverLevel = 0;        // sum of the covers' strength
        int hitsToBreak = 0;       // hits until the piece is gone
        bool movable = false;      // the play field lets it be swapped
        bool adjacentHit = false;  // a destroyed neighbouring gem hits it

        bool isGem() const { return kind == 1001; }
        bool isEmpty() const { return kind == 1000; }
        // The game's matching rule: gems of one colour, no wild card, no wooden box left.
        bool matchable() const {
            return kind == 1001 && magic != 3005 && !(outerCover == 2004 && coverLevel > 0);
        }
        bool sameGem(const Piece& other) const {
            return matchable() && other.matchable() && colour == other.colour;
        }
    };

    // One cell of the board.
    struct Cell {
        bool available = false;
        bool exit = false;  // a treasure leaves the board here
        int ground = 0;     // 0, 4002 ice or 4003 bubble
        int groundLevel = 0;
    };

    std::array<Piece, kCells> pieces{};
    std::array<Cell, kCells> cells{};
    std::vector<int> goals;  // (code, remaining) pairs
    int movesLeft = 0;
    int colours = 0;

    // Reads the play field (a still board waiting for the player).
    static BotBoard read(const PopStagePanel& panel);

    static int hashOf(int row, int col) { return row * kSize + col; }
    static bool onBoard(int row, int col) { return row >= 0 && row < kSize && col >= 0 && col < kSize; }
    // Remaining count of a goal code; 0 when it is no goal.
    int need(int code) const;
    // Every swap between two neighbouring pieces that both can move, in hash order (right, then up).
    std::vector<SwapMove> candidateSwaps() const;
};
