#pragma once

#include <array>
#include <vector>

#include "level/CellPoint.h"
#include "level/CoverInfo.h"
#include "pieces/BlockTypes.h"

// One cell of a level as the board core starts it.
struct BoardSetupCell {
    bool available = false;      // a board cell (not a hole, not off the board)
    bool hasRecord = false;      // the level line describes the cell
    int baseType = BLOCK_NONE;   // the piece kind placed there
    int typeId = 0;              // a gem's colour; 0 draws a random one
    int magicType = MAGIC_NONE;  // a gem's special kind
    std::vector<CoverInfo> covers;
    int groundType = GROUND_NONE;
    int groundLevel = 0;
};

// A level as the board core plays it: the cells, the entry and drop cells, the goal pairs and the
// level's settings, read from a level record by BoardSetupReader.
struct BoardSetup {
    static constexpr int kCellCount = 81;

    int level = 0;
    int moves = 0;
    int gemColours = 0;  // as the level gives it; the core plays with it clamped to 1..6
    bool stones = false;
    int levelType = 0;
    std::vector<int> goals;  // (code, count) pairs
    std::array<BoardSetupCell, kCellCount> cells{};
    std::vector<CellPoint> fillPositions;
    std::vector<CellPoint> dropPositions;
    int topRow = 8;

    // The entry row of a column; -1 when the column has no entry cell.
    int fillRowOf(int col) const;
    // True when (row, col) is a drop cell.
    bool isDropPosition(int row, int col) const;
};
