/*
 * Drafts random level lines and returns the first one the level line checker accepts. A draft
 * settles the goal type and the board's outline first, because the odds for each cell's ground,
 * piece and covers depend on them, and then joins header, goal, cells, entries and exits into one
 * line. Some draws happen only on certain branches, so adding, dropping or reordering one shifts
 * the draws after it and changes the lines a seed gives.
 */
#include "tools/RandomLevelMaker.h"

#include <sstream>
#include <vector>

#include "Common/Utils.h"
#include "level/LevelLineChecker.h"

namespace {
constexpr int kSize = 9;

// True with a chance of one in `n`.
bool oneIn(int n) {
    return Utils::randRange(1, n) == 1;
}
}  // namespace

std::string RandomLevelMaker::make(int level) {
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        std::string line = draft(level);
        if (LevelLineChecker::check(line).empty()) return line;
    }
    return {};
}

std::string RandomLevelMaker::draft(int level) {
    // Goal types that bring new pieces in: collect, bubble, egg, bring-down, stone.
    static const int kTypes[] = {0, 1, 3, 4, 5};
    const int type = kTypes[Utils::randRange(0, 4)];
    const int colours = Utils::randRange(3, 6);
    const bool stoneSwitch = type != 4 && oneIn(4);
    const int moves = Utils::randRange(5, 40);

    // The board: whole rows from a random bottom to a random top, with a few holes inside.
    const int bottom = Utils::randRange(0, 2);
    const int top = Utils::randRange(6, 8);
    std::vector<bool> hole(kSize * kSize, false);
    for (int n = Utils::randRange(0, 6); n > 0; --n) {
        // Holes stay strictly between the bottom and top rows, so the exit and entry rows remain
        // whole. Two draws may hit the same cell, so the board can have fewer holes than drawn.
        const int row = Utils::randRange(bottom + 1, top - 1);
        hole[row * kSize + Utils::randRange(0, kSize - 1)] = true;
    }
    int treasures = 0;
    std::ostringstream positions;
    for (int row = bottom; row <= top; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const int hash = row * kSize + col;
            if (hole[hash]) continue;
            std::string ground = "0";
            if (oneIn(type == 1 ? 3 : 12)) {
                ground = "4003_1";
            } else if (oneIn(12)) {
                ground = "4002_" + std::to_string(Utils::randRange(1, 2));
            }
            std::string piece = "1001_0_3001";
            std::string covers;
            // One roll picks the piece, and the first matching branch wins. A roll of 12 on an
            // inner row gives 1003 when the type is 5, but 1005 with a cover when it is 0. On the
            // top or bottom row a roll of 7 skips the inner-only branches and ends as a 2003
            // cover.
            const int roll = Utils::randRange(1, 100);
            const bool inner = row > bottom && row < top;
            if (roll <= 4) {
                piece = "1001_" + std::to_string(Utils::randRange(1, colours)) + "_" +
                        std::to_string(Utils::randRange(3002, 3004));
            } else if (roll <= 5) {
                piece = "1001_0_3005";
            } else if (roll <= (type == 5 ? 14 : 8) && inner) {
                piece = "1003";
            } else if (roll <= (type == 3 ? 20 : 10) && inner) {
                piece = "1004";
            } else if (roll <= 12 && inner) {
                piece = "1005";
                covers = "2005_" + std::to_string(Utils::randRange(1, 2));
            } else if (roll <= 15) {
                covers = "2003_1";
            } else if (roll <= 17) {
                covers = "2004_1";
            } else if (type == 4 && row >= top - 2 && treasures < 2 && oneIn(6)) {
                piece = "1002";
                ++treasures;
            }
            positions << hash << "=" << ground << "," << piece;
            if (!covers.empty()) positions << "," << covers;
            positions << ";";
        }
    }
    std::ostringstream line;
    line << "LEVEL:" << level << "<>MOVE:" << moves << "<>GEM:" << colours
         << "<>STONE:" << (stoneSwitch ? 1 : 0) << "<>TYPE:" << type;
    if (type == 0) {
        line << "<>COLLECT:" << Utils::randRange(1, colours) << "," << Utils::randRange(5, 30);
    } else if (type == 4) {
        // The target is at least 1 and never below the number placed: one on the board gives 1 to
        // 3, none gives 1 or 2.
        line << "<>COLLECT:1002," << treasures + Utils::randRange(treasures > 0 ? 0 : 1, 2);
    }
    line << "<>POSITIONS:" << positions.str();
    std::string cells = line.str();
    // Each cell ended with a separator; the last one goes, so that no empty entry closes the list.
    if (!cells.empty() && cells.back() == ';') cells.pop_back();
    std::ostringstream ends;
    ends << "<>FILLFROM:";
    // Cells are numbered row * 9 + column, so a top row of 8 lists 72 to 80.
    for (int col = 0; col < kSize; ++col) ends << (col ? "," : "") << top * kSize + col;
    ends << "<>DROPTO:";
    for (int col = 0; col < kSize; ++col) ends << (col ? "," : "") << bottom * kSize + col;
    return cells + ends.str();
}
