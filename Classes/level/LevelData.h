#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/CellPoint.h"
#include "level/GridInfo.h"
#include "level/LevelType.h"

namespace engine {
class Settings;
}

// The record of one level, built from its level line: move budget, colours, stone switch, goal,
// the 81 cell records and the cells where pieces enter and treasures leave.
// A copy shares its cell records with the original until either is parsed again.
class LevelData {
  public:
    // An unparsed record: everything 0, 81 empty cell records.
    LevelData();

    // A new record filled from the built-in line of the level (numbers outside 1..70 use level 70).
    // The flag is kept for the callers' sake: play always reads the built-in table.
    static std::unique_ptr<LevelData> createLevelData(int level, bool release);
    // The most moves a level line may give (its MOVE).
    static constexpr int kMaxMoves = 999;
    // The most moves a level may have left however many are granted on top (one rewarded video
    // grants at most 9999): the move bonus of a won level stays well inside a score.
    static constexpr int kMaxMovesLeft = 99999;
    // The moves left after granting `granted` more to `left`, never beyond kMaxMovesLeft (a grant
    // that would pass it is logged); a negative grant adds nothing.
    static int movesAfterGrant(int left, int granted);
    // A new record parsed from a level line (problems in the line are logged).
    static std::unique_ptr<LevelData> createFromLine(const std::string& line);

    // The number of levels the player can open: the built-in ones. Stored lines of other level
    // numbers are never shown or played (synConfig logs them).
    static int getTotalLevel();
    // Copies missing built-in lines into the store and logs stored lines that differ from the
    // table as ready-to-paste table rows, and stored lines of any other level with their key.
    static void synConfig();
    static void synConfig(engine::Settings& store);
    // Settings-store key of the stored line of a level: "LEVEL_CONFIG_" + number.
    static std::string configKey(int level);

    // Picks the built-in line for the level and parses it into this record, replacing its contents.
    void loadConfig(int level, bool release);
    // Parses a level line into this record, replacing its contents. Entries that do not fit the
    // grammar are skipped; each is described in getParseProblems() and logged once.
    void parseLine(const std::string& line);
    // Same as parseLine, but collects the problems without logging them.
    void parseLineQuietly(const std::string& line);
    // What the last parse skipped, one sentence per entry.
    const std::vector<std::string>& getParseProblems() const { return problems_; }

    int getLevel() const { return level_; }
    int getMoves() const { return moves_; }
    int getGemColor() const { return gemColor_; }
    // True when the stone switch is non-zero.
    bool hasStone() const { return hasStone_ != 0; }
    LevelType getLevelType() const { return static_cast<LevelType>(levelType_); }
    // The goal list as (code, count) pairs: COLLECT for collect and bring-down levels, a count of
    // the matching cells for bubble, ice, egg and stone levels, empty otherwise.
    std::vector<int> getCollectionInfo() const;

    // Copy of the 81 cell records in hash order (they stay shared with this record).
    std::vector<std::shared_ptr<GridInfo>> getGridInfo() const { return gridInfo_; }
    // The cell record with that hash, or null outside 0..80.
    std::shared_ptr<GridInfo> getGridByPos(int hash) const;
    // The cell record at (row, col), or null outside the board.
    std::shared_ptr<GridInfo> getGridByPos(int row, int col) const;
    // True when (row, col) is a board cell (not a hole); false outside the board.
    bool isSlotAvailable(int row, int col) const;

    // Number of board cells whose piece is a bird (1004).
    int getEggCount() const {
        return countCells([](const GridInfo& g) { return g.getBlockData().baseType == 1004; });
    }
    // Number of board cells whose piece is a stone (1003).
    int getStoneCount() const {
        return countCells([](const GridInfo& g) { return g.getBlockData().baseType == 1003; });
    }
    // Number of board cells on a ground bubble (4003).
    int getGroundBubbleCount() const {
        return countCells([](const GridInfo& g) { return g.getGroundData().type == 4003; });
    }
    // Number of board cells on ground ice (4002).
    int getGroundIceCount() const {
        return countCells([](const GridInfo& g) { return g.getGroundData().type == 4002; });
    }

    // Highest row holding a board cell; 0 for a board without cells.
    int getTopRow() const { return topRow_; }
    // Copies of the entry cells and the treasure exit cells.
    std::vector<CellPoint> getFillPositions() const { return fillPositions_; }
    std::vector<CellPoint> getDropPositions() const { return dropPositions_; }
    // Row of the first entry cell in the column, or -1 when the column has none.
    int getFillRowOf(int col) const;
    // True when (row, col) is a treasure exit cell.
    bool isDropPosition(int row, int col) const;

  private:
    template <typename Pred>
    int countCells(Pred pred) const {
        int count = 0;
        for (const auto& grid : gridInfo_) {
            if (!grid->isEmpty() && grid->onBoard() && pred(*grid)) ++count;
        }
        return count;
    }
    void reset();
    void readPositions(const std::string& value);
    void readCellList(const std::string& key, const std::string& value, std::vector<CellPoint>& into);
    void logProblems() const;

    int level_ = 0;
    int moves_ = 0;
    int gemColor_ = 0;
    int levelType_ = 0;
    std::vector<int> collectionInfo_;
    int hasStone_ = 0;
    int topRow_ = 0;
    std::vector<std::shared_ptr<GridInfo>> gridInfo_;
    std::vector<CellPoint> fillPositions_;
    std::vector<CellPoint> dropPositions_;
    std::vector<std::string> problems_;
};
