/*
 * Builds the record of a level from its text line and answers questions about it. Parsing starts
 * from a board of holes, walks the key and value items, lets POSITIONS entries turn holes into
 * board cells and finally works out the highest row in use. Skipped entries are collected as
 * sentences, which one form of the parser logs at the end and the quiet form leaves to the caller.
 * Goals for ground, bird and stone levels are counted from the cells instead of being read from
 * the line.
 */
#include "level/LevelData.h"

#include <algorithm>

#include "Common/Utils.h"
#include "engine/Log.h"
#include "level/BuiltinLevels.h"

namespace {

// A position hash as written in a level line: decimal digits only, 0..80.
bool readHash(const std::string& text, int& hash) {
    // Digits are checked before the number is read, so "-1" and "4x" are refused, while "007" is
    // cell 7. The hash is set even when it lies outside the board, so use it only after a true
    // answer.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    hash = Utils::readInt(text);
    return GridInfo::isValidHash(hash);
}

}  // namespace

LevelData::LevelData() {
    reset();
}

void LevelData::reset() {
    level_ = 0;
    moves_ = 0;
    gemColor_ = 0;
    levelType_ = 0;
    collectionInfo_.clear();
    hasStone_ = 0;
    topRow_ = 0;
    fillPositions_.clear();
    dropPositions_.clear();
    problems_.clear();
    // Fresh cell records are made instead of clearing the old ones, because a copy of this level
    // may still share those.
    gridInfo_.clear();
    gridInfo_.reserve(GridInfo::kCellCount);
    // Going row by row puts each record at the index equal to its hash: row 2, column 3 lands at
    // 21. Lookups rely on this.
    for (int row = 0; row < GridInfo::kBoardSize; ++row) {
        for (int col = 0; col < GridInfo::kBoardSize; ++col) {
            auto grid = std::make_shared<GridInfo>(row, col);
            // A new cell record counts as a board cell, so it has to be marked as a hole until a
            // POSITIONS entry fills it.
            grid->setEmpty(true);
            gridInfo_.push_back(std::move(grid));
        }
    }
}

std::unique_ptr<LevelData> LevelData::createLevelData(int level, bool release) {
    auto data = std::make_unique<LevelData>();
    data->loadConfig(level, release);
    return data;
}

std::unique_ptr<LevelData> LevelData::createFromLine(const std::string& line) {
    auto data = std::make_unique<LevelData>();
    data->parseLine(line);
    return data;
}

int LevelData::movesAfterGrant(int left, int granted) {
    if (granted <= 0) return left;
    // The sum is taken in a wider type, since two large ints could overflow. With 99990 left, a
    // grant of 9999 makes 109989, which is cut to 99999.
    const long long total = static_cast<long long>(left) + granted;
    if (total <= kMaxMovesLeft) return static_cast<int>(total);
    engine::log("GRANTED %d MOVES WOULD LEAVE %lld, MORE THAN %d; %d MOVES LEFT", granted, total,
                kMaxMovesLeft, std::max(left, kMaxMovesLeft));
    // Taking the larger value means a grant never lowers the count: 120000 left stays 120000.
    return std::max(left, kMaxMovesLeft);
}

std::string LevelData::configKey(int level) {
    return "LEVEL_CONFIG_" + std::to_string(level);
}

void LevelData::loadConfig(int level, bool release) {
    // The record's level number comes from the LEVEL item of the line, not from the argument, so
    // asking for level 90 parses level 70's line.
    parseLine(BuiltinLevels::lineFor(level));
}

void LevelData::parseLine(const std::string& line) {
    parseLineQuietly(line);
    // Logging waits until the whole line is read, because each message carries the number from the
    // LEVEL item.
    logProblems();
}

void LevelData::parseLineQuietly(const std::string& line) {
    reset();
    // Items may come in any order, and an unknown key is passed over without a problem entry. A
    // repeated number key overwrites the earlier value, while a repeated list key adds to its
    // list.
    for (const std::string& item : Utils::split(line, "<>")) {
        const std::vector<std::string> pieces = Utils::split(item, ":");
        if (pieces.size() < 2) continue;  // a key without a value
        const std::string& key = pieces[0];
        const std::string& value = pieces[1];
        if (key == "LEVEL") {
            level_ = Utils::readInt(value);
        } else if (key == "MOVE") {
            moves_ = Utils::readInt(value);
        } else if (key == "GEM") {
            gemColor_ = Utils::readInt(value);
        } else if (key == "STONE") {
            hasStone_ = Utils::readInt(value);
        } else if (key == "TYPE") {
            levelType_ = Utils::readInt(value);
        } else if (key == "COLLECT") {
            for (const std::string& number : Utils::split(value, ",")) {
                collectionInfo_.push_back(Utils::readInt(number));
            }
        } else if (key == "POSITIONS") {
            readPositions(value);
        } else if (key == "FILLFROM") {
            readCellList(key, value, fillPositions_);
        } else if (key == "DROPTO") {
            readCellList(key, value, dropPositions_);
        }
    }
    // This has to follow the loop, since the board cells are known only after all items are read.
    topRow_ = 0;
    for (const auto& grid : gridInfo_) {
        if (!grid->isEmpty()) topRow_ = std::max(topRow_, grid->getRow());
    }
}

void LevelData::readPositions(const std::string& value) {
    for (const std::string& entry : Utils::split(value, ";")) {
        const std::vector<std::string> pieces = Utils::split(entry, "=");
        int hash = 0;
        if (pieces.size() < 2) {
            problems_.push_back("POSITIONS entry \"" + entry + "\" has no \"=\" and cell string; skipped");
        } else if (!readHash(pieces[0], hash)) {
            problems_.push_back("POSITIONS entry \"" + entry + "\" names no cell 0..80; skipped");
        } else {
            // Cell problems go into a list of their own first, so that each can be prefixed with
            // the entry it came from.
            std::vector<std::string> cellProblems;
            gridInfo_[hash]->setConfigString(pieces[1], cellProblems);
            for (const std::string& problem : cellProblems) {
                problems_.push_back("POSITIONS entry \"" + entry + "\": " + problem);
            }
        }
    }
}

// The key serves only to name the list in messages. Order and duplicates are kept; hash 75 becomes
// the point x = 8, y = 3.
void LevelData::readCellList(const std::string& key, const std::string& value, std::vector<CellPoint>& into) {
    for (const std::string& text : Utils::split(value, ",")) {
        int hash = 0;
        if (!readHash(text, hash)) {
            problems_.push_back(key + " entry \"" + text + "\" names no cell 0..80; skipped");
            continue;
        }
        into.push_back(CellPoint{GridInfo::rowOf(hash), GridInfo::colOf(hash)});
    }
}

void LevelData::logProblems() const {
    for (const std::string& problem : problems_) {
        engine::log("LEVEL LINE %d: %s", level_, problem.c_str());
    }
}

// Counts are taken at the moment of the call and count cells, not strengths: twelve bubble cells
// give {4003, 12}, and ice of strength 2 counts once.
std::vector<int> LevelData::getCollectionInfo() const {
    switch (levelType_) {
        case LEVEL_TYPE_COLLECT:
        case LEVEL_TYPE_BRING_DOWN:
            return collectionInfo_;
        case LEVEL_TYPE_BREAK_BUBBLE:
            return {4003, getGroundBubbleCount()};
        case LEVEL_TYPE_BREAK_ICE:
            return {4002, getGroundIceCount()};
        case LEVEL_TYPE_BREAK_EGG:
            return {1004, getEggCount()};
        case LEVEL_TYPE_BREAK_STONE:
            return {1003, getStoneCount()};
        default:
            return {};
    }
}

// The caller gets the shared record itself, so a change made through it shows in this level.
std::shared_ptr<GridInfo> LevelData::getGridByPos(int hash) const {
    if (!GridInfo::isValidHash(hash)) return nullptr;
    return gridInfo_[hash];
}

std::shared_ptr<GridInfo> LevelData::getGridByPos(int row, int col) const {
    // Row and column are checked separately because a hash alone would hide a bad column: row 0,
    // column 9 gives hash 9, which is row 1, column 0.
    if (row < 0 || row >= GridInfo::kBoardSize || col < 0 || col >= GridInfo::kBoardSize) return nullptr;
    return gridInfo_[GridInfo::hashOf(row, col)];
}

bool LevelData::isSlotAvailable(int row, int col) const {
    const auto grid = getGridByPos(row, col);
    return grid && !grid->isEmpty();
}

int LevelData::getFillRowOf(int col) const {
    // When a column has several entry cells, the one listed first in the line wins, not the
    // highest.
    for (const CellPoint& cell : fillPositions_) {
        if (cell.y == col) return cell.x;
    }
    return -1;
}

bool LevelData::isDropPosition(int row, int col) const {
    return std::find(dropPositions_.begin(), dropPositions_.end(), CellPoint{row, col}) !=
           dropPositions_.end();
}
