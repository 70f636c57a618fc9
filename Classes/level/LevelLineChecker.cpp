/*
 * Reads a level line and turns each breach of the line grammar or the board rules into a sentence,
 * going on after a problem so that one pass finds as many as it can. check splits the line into
 * keyed values, then reads the header numbers, the goals and the cells, and last judges the
 * resulting Board: entry and exit rows, goal supply, treasure paths, belts and refilling. The
 * order matters, since reading cells needs the gem colour count and the later checks need the
 * finished board. checkCell and headerProblem give other callers the same readers that check uses,
 * and cellsNamedIn turns a sentence back into cell hashes.
 */
#include "level/LevelLineChecker.h"
#include "level/LevelData.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Common/Utils.h"
#include "board/core/BoardCore.h"
#include "level/GridInfo.h"
#include "level/LevelType.h"

namespace {

constexpr int kSize = GridInfo::kBoardSize;
// One limit for three rules: the highest GEM value, the highest gem colour in a cell and the
// highest colour code in COLLECT.
constexpr int kMaxColors = 6;
// Ice is drawn in three strengths.
constexpr int kMaxIceStrength = 3;

// The keys of a level line, in the order the built-in lines give them.
const std::array<const char*, 9> kKeyOrder = {"LEVEL",   "MOVE",      "GEM",      "STONE", "TYPE",
                                              "COLLECT", "POSITIONS", "FILLFROM", "DROPTO"};

// A plain decimal number of at most nine digits.
std::optional<int> decimal(const std::string& text) {
    // Signs, spaces and empty text are refused, but leading zeros pass, so "007" reads as 7. Nine
    // digits give at most 999999999, which fits a 32-bit int, so std::stoi below cannot overflow
    // or throw.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// The numbers of a line's header and their bounds.
struct HeaderBound {
    // An empty key marks the "no such header number" entry that headerBound returns.
    const char* key;
    // Both bounds are inclusive. The low one also stands in for a missing or refused number in
    // check.
    int low;
    int high;
};
const HeaderBound kHeaderBounds[] = {
    {"LEVEL", 1, 999999}, {"MOVE", 1, LevelData::kMaxMoves}, {"GEM", 1, kMaxColors}, {"STONE", 0, 1},
    {"TYPE", 0, 6},
};

// Returns a static entry with an empty key for an unknown name, so the reference stays valid and
// callers test the key instead of a null pointer.
const HeaderBound& headerBound(const std::string& key) {
    for (const HeaderBound& bound : kHeaderBounds) {
        if (key == bound.key) return bound;
    }
    static const HeaderBound none{"", 0, 0};
    return none;
}

// Text over 40 bytes is cut to its first 40 and "..." is added, so a damaged line cannot flood a
// message.
std::string quoted(const std::string& text) {
    constexpr std::size_t kShown = 40;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// Goal codes are the gem colours 1..6, the piece kinds 1002..1005, the range 3002..3013 and the
// ground kinds 4002 and 4003. 3001 is no goal, although a cell may carry it as a special kind.
bool isGoalCode(int code) {
    return (code >= 1 && code <= kMaxColors) || (code >= 1002 && code <= 1005) ||
           (code >= 3002 && code <= 3013) || code == 4002 || code == 4003;
}

struct Cell {
    // 0 for no ground tile, else 4002 or 4003. It is set even when the strength is refused, so the
    // tile still counts towards the goals.
    int ground = 0;
    // Stays 0 when the piece kind does not read; such a cell still belongs to the board but counts
    // as no piece.
    int baseType = 0;
    int typeId = 0;
    int magicType = 3001;
};

struct Board {
    std::map<int, Cell> cells;  // by position hash
    bool has(int row, int col) const {
        // The range tests come first, so callers may ask for neighbours beyond the edge and hashOf
        // only gets coordinates on the board.
        return row >= 0 && row < kSize && col >= 0 && col < kSize && cells.count(GridInfo::hashOf(row, col));
    }
    int count(const std::function<bool(const Cell&)>& pred) const {
        return static_cast<int>(
            std::count_if(cells.begin(), cells.end(), [&](const auto& c) { return pred(c.second); }));
    }
};

// Reads one cell string strictly; problems are appended, the cell is filled as far as it reads.
void readCell(const std::string& config, int gemColors, Cell& cell, std::vector<std::string>& problems) {
    const std::vector<std::string> parts = Utils::splitExact(config, ",");
    // Too many parts is reported but the first two are still read, so their own problems show as
    // well; covers are read only when there are exactly three parts. With fewer than two there is
    // no piece to read.
    if (parts.size() < 2 || parts.size() > 3) {
        problems.push_back("needs ground,piece or ground,piece,covers");
        if (parts.size() < 2) return;
    }
    // Ground: "0", or a ground kind with an optional strength.
    const std::vector<std::string> ground = Utils::splitExact(parts[0], "_");
    // Indexing the first element here and for the piece and covers below relies on splitExact
    // giving at least one part, even for empty text.
    const auto groundType = decimal(ground[0]);
    if (!groundType || ground.size() > 2) {
        problems.push_back("ground part " + quoted(parts[0]) + " does not read");
    } else if (*groundType == 0) {
        if (ground.size() == 2) problems.push_back("a strength is written for no ground tile");
    } else if (*groundType == 4003 || *groundType == 4002) {
        cell.ground = *groundType;
        if (ground.size() == 2) {
            const auto strength = decimal(ground[1]);
            // A bare "4002" or "4003" is accepted. When a strength is written, 4003 takes only 1
            // and 4002 takes 1 to 3, so "4002_3" passes and "4002_4" is reported.
            if (!strength || (*groundType == 4003 && *strength != 1) ||
                (*groundType == 4002 && (*strength < 1 || *strength > kMaxIceStrength))) {
                problems.push_back("ground strength " + quoted(ground[1]) + " is not one the game uses");
            }
        }
    } else {
        problems.push_back("unknown ground kind " + ground[0]);
    }

    // Piece: a kind, and for a gem its colour and special kind.
    const std::vector<std::string> piece = Utils::splitExact(parts[1], "_");
    const auto baseType = decimal(piece[0]);
    if (!baseType || *baseType < 1000 || *baseType > 1005) {
        problems.push_back("unknown piece kind " + quoted(piece[0]));
    } else if (*baseType == 1001) {
        cell.baseType = 1001;
        if (piece.size() != 3) {
            problems.push_back("a gem needs colour and special kind (1001_colour_special)");
        } else {
            const auto colour = decimal(piece[1]);
            const auto magic = decimal(piece[2]);
            // Two separate limits: colour 7 is never valid, while colour 5 is valid in general but
            // refused in a level with GEM:4. Colour 0 passes both.
            if (!colour || *colour > kMaxColors) {
                problems.push_back("gem colour " + quoted(piece[1]) + " is not 0..6");
            } else if (*colour > gemColors) {
                problems.push_back("gem colour " + piece[1] +
                                   " is not in play (GEM:" + std::to_string(gemColors) + ")");
            }
            if (!magic || *magic < 3001 || *magic > 3005) {
                // The colour is compared only when it was read, so an unreadable colour gives one
                // problem and not a second one about the wild card.
                problems.push_back("special kind " + quoted(piece[2]) + " is not 3001..3005");
            } else if (*magic == 3005 && colour && *colour != 0) {
                problems.push_back("a wild card has no colour (1001_0_3005)");
            }
            cell.typeId = colour.value_or(0);
            cell.magicType = magic.value_or(3001);
        }
    } else {
        cell.baseType = *baseType;
        if (piece.size() != 1) problems.push_back("only a gem carries colour and special kind");
    }

    if (parts.size() != 3) return;
    std::set<int> seen;
    for (const std::string& entry : Utils::splitExact(parts[2], "&")) {
        const std::vector<std::string> fields = Utils::splitExact(entry, "_");
        const auto type = decimal(fields[0]);
        // Anything but exactly two fields leaves the strength unset, which the next test reports
        // as a malformed cover.
        const auto strength = fields.size() == 2 ? decimal(fields[1]) : std::nullopt;
        if (!type || !strength) {
            problems.push_back("cover " + quoted(entry) + " is not kind_strength");
            continue;
        }
        // The highest strength of each cover kind, with 0 for an unknown one. "2004_5" passes,
        // while "2004_6" is reported as not 1..5.
        const int most = *type == 2003 ? 3 : *type == 2004 ? 5 : *type == 2005 ? 2 : 0;
        if (*type == 2002) {
            problems.push_back("egg shells are put on birds by the game, not written in cells");
        } else if (most == 0) {
            problems.push_back("unknown cover kind " + fields[0]);
        } else if (*strength < 1 || *strength > most) {
            problems.push_back("cover " + entry + " strength is not 1.." + std::to_string(most));
        }
        // This compares with the piece read above, so the piece part has to be handled before the
        // covers.
        if (*type == 2005 && cell.baseType != 1005)
            problems.push_back("cookie layers only sit on a cookie block");
        if (cell.baseType == 1000) problems.push_back("a cover on a cell without a piece");
        // insert reports false for a kind already seen, so a second cover of the same kind is
        // refused even with another strength.
        if (!seen.insert(*type).second) problems.push_back("cover kind " + fields[0] + " given twice");
    }
}

// Cells that new pieces can reach, by the board's own refill rule.
std::set<int> refillableCells(const Board& board, const std::vector<int>& fill, int topRow) {
    BoardSetup setup;
    // Only the shape of the board and its entry cells go into the setup. Pieces and covers are
    // left out, so a cell blocked at the start is not reported for that reason.
    for (const auto& [hash, cell] : board.cells) setup.cells[hash].available = true;
    for (int hash : fill)
        setup.fillPositions.push_back(CellPoint{GridInfo::rowOf(hash), GridInfo::colOf(hash)});
    setup.topRow = topRow;
    const std::array<bool, BoardCore::kCells> reach = BoardCore::refillableCells(setup);
    std::set<int> reached;
    for (const auto& [hash, cell] : board.cells) {
        // The result array is indexed by position hash, so hashes must be below BoardCore::kCells.
        // check lets only valid hashes into the board.
        if (reach[hash]) reached.insert(hash);
    }
    return reached;
}

// True when a treasure starting at the cell can fall to an exit cell.
bool treasureReachesExit(const Board& board, int start, const std::set<int>& exits) {
    // A search over cells, each visited once thanks to this set, so it ends on any board. A start
    // that is itself an exit succeeds at once.
    std::set<int> seen{start};
    std::vector<int> open{start};
    while (!open.empty()) {
        const int hash = open.back();
        open.pop_back();
        if (exits.count(hash)) return true;
        const int row = GridInfo::rowOf(hash);
        const int col = GridInfo::colOf(hash);
        std::vector<int> next;
        // Rows count upwards from 0 at the bottom. Every board cell lower in the column is a
        // possible next stop, so holes are fallen through: with row 3 a hole, a treasure in row 4
        // still reaches row 2.
        for (int below = row - 1; below >= 0; --below) {
            if (board.has(below, col)) next.push_back(GridInfo::hashOf(below, col));
        }
        for (int side : {col - 1, col + 1}) {
            // A diagonal step goes one row down, and only where the neighbour beside the treasure
            // is a hole. If that neighbour is a board cell, the slide is not counted as a way out.
            if (board.has(row - 1, side) && !board.has(row, side))
                next.push_back(GridInfo::hashOf(row - 1, side));
        }
        for (int n : next) {
            if (seen.insert(n).second) open.push_back(n);
        }
    }
    return false;
}

// Messages name a cell only through this form; LevelLineChecker::cellsNamedIn reads it back.
std::string cellName(int hash) {
    return "cell " + std::to_string(hash) + " (row " + std::to_string(GridInfo::rowOf(hash)) + ", col " +
           std::to_string(GridInfo::colOf(hash)) + ")";
}

// Conveyor belts: "hash=direction" entries (L, R, U or D) on board cells, each cell once. Play does
// not move them; the level editor keeps them in the line.
void checkBelts(const std::string& value, const Board& board, std::vector<std::string>& problems) {
    std::set<int> seen;
    for (const std::string& entry : Utils::splitExact(value, ";")) {
        const std::vector<std::string> sides = Utils::splitExact(entry, "=");
        const auto hash = sides.size() == 2 ? decimal(sides[0]) : std::nullopt;
        // The order of these tests matters: a hash is only set when the entry has two sides, so
        // sides[1] is not touched otherwise. The length test keeps "LR", which is also found in
        // "LRUD", from passing as a direction.
        if (!hash || !GridInfo::isValidHash(*hash) || sides[1].size() != 1 ||
            std::string("LRUD").find(sides[1]) == std::string::npos) {
            problems.push_back("BELTS entry " + quoted(entry) + " is not hash=L, R, U or D");
            continue;
        }
        if (!board.cells.count(*hash))
            problems.push_back("a belt on " + cellName(*hash) + ", which is a hole");
        if (!seen.insert(*hash).second) problems.push_back("two belts on " + cellName(*hash));
    }
}

}  // namespace

std::vector<int> LevelLineChecker::cellsNamedIn(const std::string& problem) {
    std::vector<int> cells;
    const std::string word = "cell ";
    // Looks for "cell ", digits, then " (row ". "goal x at cell 12 (row" yields 12, while "a cover
    // on a cell without a piece" has no digits after the word and is passed over. Changing the
    // wording in cellName means changing this too.
    for (std::size_t at = problem.find(word); at != std::string::npos; at = problem.find(word, at + 1)) {
        std::size_t end = at + word.size();
        while (end < problem.size() && problem[end] >= '0' && problem[end] <= '9') ++end;
        if (end == at + word.size() || problem.compare(end, 6, " (row ") != 0) continue;
        const auto hash = decimal(problem.substr(at + word.size(), end - at - word.size()));
        if (hash && GridInfo::isValidHash(*hash)) cells.push_back(*hash);
    }
    return cells;
}

std::vector<std::string> LevelLineChecker::checkCell(const std::string& config, int gemColors) {
    std::vector<std::string> problems;
    Cell cell;
    // Only the problems matter here; the cell that was read is dropped.
    readCell(config, gemColors, cell, problems);
    return problems;
}

std::string LevelLineChecker::headerProblem(const std::string& key, const std::string& value) {
    const HeaderBound& bound = headerBound(key);
    // An empty key in the bound means the name is no header number, which counts as no problem.
    if (!*bound.key) return {};
    const auto number = decimal(value);
    if (number && *number >= bound.low && *number <= bound.high) return {};
    // For GEM and "7" this gives: GEM value "7" is not 1..6.
    return key + " value " + quoted(value) + " is not " + std::to_string(bound.low) + ".." +
           std::to_string(bound.high);
}

std::vector<std::string> LevelLineChecker::check(const std::string& line) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> values;
    int lastOrder = -1;
    for (const std::string& item : Utils::splitExact(line, "<>")) {
        const std::string::size_type colon = item.find(':');
        if (item.empty()) {
            problems.push_back("empty item (\"<><>\" or \"<>\" at an end)");
            continue;
        }
        // An item without a value is not stored, so a known key such as "GEM:" is reported here
        // and again as missing below.
        if (colon == std::string::npos || colon + 1 == item.size()) {
            problems.push_back("item " + quoted(item) + " has no value");
            continue;
        }
        const std::string key = item.substr(0, colon);
        const std::string value = item.substr(colon + 1);
        if (value.find(':') != std::string::npos)
            problems.push_back("item " + quoted(item) + " has more than one \":\"");
        const auto known = std::find(kKeyOrder.begin(), kKeyOrder.end(), key);
        // BELTS is optional and may stand anywhere, so it skips the order check. When it is
        // repeated the last value is kept, unlike the other keys, which keep their first.
        if (key == "BELTS") {
            if (values.count(key)) problems.push_back("key BELTS given twice");
            values[key] = value;
            continue;
        }
        if (known == kKeyOrder.end()) {
            problems.push_back("unknown key " + quoted(key));
            continue;
        }
        if (values.count(key)) {
            problems.push_back("key " + key + " given twice");
            continue;
        }
        const int order = static_cast<int>(known - kKeyOrder.begin());
        if (order < lastOrder) problems.push_back("key " + key + " out of order");
        // Keeping the highest place seen limits follow-on reports: in LEVEL, GEM, MOVE, STONE only
        // MOVE is reported.
        lastOrder = std::max(lastOrder, order);
        values[key] = value;
    }
    for (const char* key : kKeyOrder) {
        // COLLECT is left out because only some goal types need it; that is tested with the goals.
        if (std::string(key) != "COLLECT" && !values.count(key))
            problems.push_back(std::string("missing ") + key);
    }

    auto number = [&](const char* key) -> int {
        // A missing key was reported above, so it adds nothing here. Missing and refused numbers
        // both give the low bound, so the later checks have a usable value; with an unreadable
        // GEM, for instance, cells are judged against one colour.
        if (!values.count(key)) return headerBound(key).low;
        const std::string problem = headerProblem(key, values[key]);
        if (!problem.empty()) {
            problems.push_back(problem);
            return headerBound(key).low;
        }
        return *decimal(values[key]);
    };
    // LEVEL and MOVE are read only for the problems this adds; no later check uses their values.
    number("LEVEL");
    number("MOVE");
    const int gemColors = number("GEM");
    const bool stoneSwitch = number("STONE") == 1;
    const int type = number("TYPE");
    // These two types lie within the TYPE bounds, so headerProblem accepts them and they have to
    // be refused here.
    if (type == LEVEL_TYPE_BREAK_ICE || type == LEVEL_TYPE_SAVE_MONSTER) {
        problems.push_back("goal type " + std::to_string(type) + " has no goal in play");
    }

    // Goal list.
    std::vector<std::pair<int, int>> goals;
    if (values.count("COLLECT")) {
        const std::vector<std::string> numbers = Utils::splitExact(values["COLLECT"], ",");
        if (numbers.size() % 2) problems.push_back("COLLECT holds an odd count of numbers");
        // Only whole pairs are read. "1,20,1002" is reported as odd, yet still gives the goal 1
        // x20 and drops the last number.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            const auto code = decimal(numbers[i]);
            const auto count = decimal(numbers[i + 1]);
            if (!code || !isGoalCode(*code)) {
                problems.push_back("COLLECT code " + quoted(numbers[i]) + " is no goal code");
            } else if (!count || *count < 1) {
                problems.push_back("COLLECT count " + quoted(numbers[i + 1]) + " is not a positive number");
            } else {
                goals.emplace_back(*code, *count);
            }
        }
    } else if (type == LEVEL_TYPE_COLLECT || type == LEVEL_TYPE_BRING_DOWN) {
        problems.push_back("a collect or bring-down level needs COLLECT");
    }

    // Board.
    Board board;
    if (values.count("POSITIONS")) {
        int lastHash = -1;
        for (const std::string& entry : Utils::splitExact(values["POSITIONS"], ";")) {
            const std::vector<std::string> sides = Utils::splitExact(entry, "=");
            const auto hash = sides.size() == 2 ? decimal(sides[0]) : std::nullopt;
            if (!hash || !GridInfo::isValidHash(*hash)) {
                problems.push_back("POSITIONS entry " + quoted(entry) +
                                   " is not hash=cell with a hash 0..80");
                continue;
            }
            // Equal counts as out of order, so a repeated hash is caught here too; its later cell
            // then replaces the earlier one. After 5, 9, 7, 10 only 7 is reported.
            if (*hash <= lastHash)
                problems.push_back("POSITIONS entry " + quoted(entry) + " out of hash order");
            lastHash = std::max(lastHash, *hash);
            std::vector<std::string> cellProblems;
            Cell cell;
            readCell(sides[1], gemColors, cell, cellProblems);
            // The cell's name in front lets cellsNamedIn find the cell to which the problem
            // belongs.
            for (const std::string& p : cellProblems) problems.push_back(cellName(*hash) + ": " + p);
            board.cells[*hash] = cell;
        }
    }
    // The lines below read the first and last entry of the map, which must not happen on an empty
    // one. Goal supply, belts and refilling are not checked for such a line.
    if (board.cells.empty()) {
        problems.push_back("the board has no cell");
        return problems;
    }
    // The cells are sorted by hash, and hashes grow with the row, so the last cell lies in the top
    // row and the first in the bottom row.
    const int topRow = GridInfo::rowOf(board.cells.rbegin()->first);
    const int bottomRow = GridInfo::rowOf(board.cells.begin()->first);

    // Entry and exit cells: exactly the board cells of the top and the bottom row.
    auto cellList = [&](const char* key, int row) {
        std::vector<int> expected;
        for (const auto& [hash, cell] : board.cells) {
            if (GridInfo::rowOf(hash) == row) expected.push_back(hash);
        }
        std::vector<int> given;
        if (values.count(key)) {
            for (const std::string& text : Utils::splitExact(values[key], ",")) {
                const auto hash = decimal(text);
                if (!hash || !GridInfo::isValidHash(*hash)) {
                    problems.push_back(std::string(key) + " entry " + quoted(text) + " is no hash 0..80");
                } else {
                    given.push_back(*hash);
                }
            }
            if (given != expected) {
                problems.push_back(std::string(key) + " must list the board cells of row " +
                                   std::to_string(row) + " in column order");
            }
        }
        // Returns the valid hashes as the line gives them, not the expected ones, so the treasure
        // and refill checks judge what the line really says.
        return given;
    };
    const std::vector<int> fill = cellList("FILLFROM", topRow);
    const std::vector<int> drop = cellList("DROPTO", bottomRow);

    // Goals the board can meet.
    const int birds = board.count([](const Cell& c) { return c.baseType == 1004; });
    const int stones = board.count([](const Cell& c) { return c.baseType == 1003; });
    const int treasures = board.count([](const Cell& c) { return c.baseType == 1002; });
    const int cookies = board.count([](const Cell& c) { return c.baseType == 1005; });
    const int bubbles = board.count([](const Cell& c) { return c.ground == 4003; });
    const int ice = board.count([](const Cell& c) { return c.ground == 4002; });
    if (type == LEVEL_TYPE_BREAK_BUBBLE && bubbles == 0) problems.push_back("a bubble level without bubbles");
    if (type == LEVEL_TYPE_BREAK_EGG && birds == 0) problems.push_back("an egg level without birds");
    if (type == LEVEL_TYPE_BREAK_STONE && stones == 0) problems.push_back("a stone level without stones");
    if (type == LEVEL_TYPE_COLLECT) {
        for (const auto& [code, count] : goals) {
            // Stays unset for goals whose supply is not limited by the starting board, such as
            // colours in play, and those are not compared. With three birds, "1004,5" is reported
            // as goal 1004 x5 but the board has 3.
            std::optional<int> available;
            if (code >= 1 && code <= kMaxColors && code > gemColors) available = 0;
            if (code == 1002) available = treasures;
            // With the stone switch on, the stones on the starting board are not taken as the
            // limit.
            if (code == 1003 && !stoneSwitch) available = stones;
            if (code == 1004) available = birds;
            if (code == 1005) available = cookies;
            if (code == 4003) available = bubbles;
            if (code == 4002) available = ice;
            if (available && *available < count) {
                problems.push_back("goal " + std::to_string(code) + " x" + std::to_string(count) +
                                   " but the board has " + std::to_string(*available));
            }
        }
    }
    if (type == LEVEL_TYPE_BRING_DOWN) {
        if (goals.empty() ||
            std::any_of(goals.begin(), goals.end(), [](const auto& g) { return g.first != 1002; })) {
            problems.push_back("a bring-down level collects treasures (1002) only");
        }
        if (treasures == 0 && fill.empty()) problems.push_back("no treasure on the board and no entry cell");
        // New treasures enter at the entry cells, so those must lead to an exit too.
        const std::set<int> exits(drop.begin(), drop.end());
        for (int hash : fill) {
            // The entry list may hold hashes of holes, already reported by cellList; these are
            // passed over.
            if (board.cells.count(hash) && !treasureReachesExit(board, hash, exits)) {
                problems.push_back("a treasure entering at " + cellName(hash) + " cannot reach an exit cell");
            }
        }
    }
    const std::set<int> exits(drop.begin(), drop.end());
    // Treasures already on the board need a way out in any goal type, not just in bring-down
    // levels.
    for (const auto& [hash, cell] : board.cells) {
        if (cell.baseType == 1002 && !treasureReachesExit(board, hash, exits)) {
            problems.push_back("the treasure at " + cellName(hash) + " cannot reach an exit cell");
        }
        if (cell.baseType >= 1003 && cell.baseType <= 1005) {
            const int row = GridInfo::rowOf(hash);
            const int col = GridInfo::colOf(hash);
            // Only the four straight neighbours count; a piece of kind 1003 to 1005 with board
            // cells only at its corners is reported.
            if (!board.has(row - 1, col) && !board.has(row + 1, col) && !board.has(row, col - 1) &&
                !board.has(row, col + 1)) {
                problems.push_back("the piece at " + cellName(hash) + " has no neighbour to break it");
            }
        }
    }

    if (values.count("BELTS")) checkBelts(values["BELTS"], board, problems);

    // Every cell must be refillable, by falling from an entry cell or sliding in diagonally.
    const std::set<int> reached = refillableCells(board, fill, topRow);
    for (const auto& [hash, cell] : board.cells) {
        if (!reached.count(hash)) problems.push_back(cellName(hash) + " can never be refilled");
    }
    return problems;
}
