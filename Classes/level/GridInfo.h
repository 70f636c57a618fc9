#pragma once

#include <string>
#include <vector>

#include "level/BlockItemData.h"
#include "level/CoverInfo.h"
#include "level/GroundData.h"

// The record of one board cell: whether it is part of the board, its ground tile, the piece that
// starts in it and the covers on that piece. Filled from a cell string such as "0,1001_0_3001".
class GridInfo {
  public:
    // A cell record for position hash row * 9 + col: not empty, no ground, a random plain gem.
    explicit GridInfo(int hash);
    // A cell record for (row, col), set up like the hash constructor.
    GridInfo(int row, int col);
    // A cell record for the hash, filled at once from the cell string (problems are logged).
    GridInfo(int hash, const std::string& config);

    // Position hash of a cell: row * 9 + col.
    static int hashOf(int row, int col) { return row * kBoardSize + col; }
    // Row of a position hash.
    static int rowOf(int hash) { return hash / kBoardSize; }
    // Column of a position hash.
    static int colOf(int hash) { return hash % kBoardSize; }
    // True for a position hash of the 9 x 9 board (0..80).
    static bool isValidHash(int hash) { return hash >= 0 && hash < kCellCount; }

    // True when the cell is a hole, not part of the board.
    bool isEmpty() const { return empty_; }
    // Marks the cell as a hole (true) or a board cell (false).
    void setEmpty(bool empty) { empty_ = empty; }
    // True when row and column both lie in 0..8.
    bool onBoard() const;
    int getRow() const { return row_; }
    int getCol() const { return col_; }
    // Position hash of this cell: row * 9 + col.
    int getGridHash() const { return hashOf(row_, col_); }

    // Copy of the ground tile part.
    GroundData getGroundData() const { return ground_; }
    // Copy of the piece part.
    BlockItemData getBlockData() const { return block_; }
    // Copy of the covers, in the order they were read.
    std::vector<CoverInfo> getCovers() const { return covers_; }

    // Parses a cell string into the record and marks it as a board cell; parts that do not fit
    // the grammar are skipped with one log line each.
    void setConfigString(const std::string& config);
    // Same, but parts that do not fit are described in problems instead of being logged.
    // Answers false when the string had no usable ground and piece part (the record is unchanged).
    bool setConfigString(const std::string& config, std::vector<std::string>& problems);

    static constexpr int kBoardSize = 9;
    static constexpr int kCellCount = kBoardSize * kBoardSize;

  private:
    void reset();

    bool empty_ = false;
    int row_ = 0;
    int col_ = 0;
    GroundData ground_;
    BlockItemData block_;
    std::vector<CoverInfo> covers_;
};
