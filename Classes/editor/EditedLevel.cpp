/*
 * Converts a level between its one-line text, the editable structure and the map text. fromLine()
 * parses into a local level and hands it over only when every item reads; toLine() and toMap()
 * write the structure out again. Entry and exit cells are stored only when they differ from what
 * the board itself implies, and fillCells() and dropCells() work out the implied ones on demand,
 * so they follow later edits of the cells. The map form is stricter than the line form, so a level
 * that reads from a line can still be refused by toMap().
 */
#include "editor/EditedLevel.h"

#include <algorithm>

#include "Common/Utils.h"
#include "level/GridInfo.h"
#include "level/LevelMap.h"

namespace {

constexpr int kSize = 9;
constexpr int kDefaultMoves = 20;
constexpr int kDefaultGoalCount = 20;
constexpr int kMaxMapNumber = 999999;

// Takes unsigned decimal digits only, so a sign or a space is refused. Nine digits at most keeps
// the value at 999999999 or less, which fits an int, so std::stoi cannot throw.
bool readNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return true;
}

// An empty text is a valid empty list. On failure `out` holds the numbers read up to the bad one,
// so the caller must discard it.
bool readList(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    for (const std::string& piece : Utils::splitExact(text, ",")) {
        int n = 0;
        if (!readNumber(piece, n)) return false;
        out.push_back(n);
    }
    return true;
}

std::string joined(const std::vector<int>& numbers, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? separator : "") + std::to_string(numbers[i]);
    return text;
}

// The map is sorted by hash, so the same belts give the same text whatever order they were added
// in: 30 -> U and 12 -> L become "12=L;30=U".
std::string beltsText(const std::map<int, char>& belts) {
    std::string text;
    for (const auto& [hash, direction] : belts)
        text += (text.empty() ? "" : ";") + std::to_string(hash) + "=" + std::string(1, direction);
    return text;
}

}  // namespace

// Compares the stored lists, not the cells they amount to: a level whose fill spells out the
// implied cells differs from one with no fill at all. fromLine() avoids that difference by
// dropping such lists.
bool EditedLevel::operator==(const EditedLevel& other) const {
    return level == other.level && moves == other.moves && gems == other.gems && stone == other.stone &&
           type == other.type && collect == other.collect && cells == other.cells && fill == other.fill &&
           drop == other.drop && belts == other.belts;
}

EditedLevel EditedLevel::blank(int level) {
    EditedLevel edited;
    edited.level = level;
    edited.moves = kDefaultMoves;
    edited.collect = {1, kDefaultGoalCount};
    for (auto& cell : edited.cells) cell = CellContent{};
    return edited;
}

// Scans down from row 8 and stops after the first row that has a cell, so with row 8 all holes the
// entry cells are those of row 7. A list given by hand is returned as it is, even when empty; a
// board without cells gives an empty list.
std::vector<int> EditedLevel::fillCells() const {
    if (fill) return *fill;
    std::vector<int> top;
    for (int row = kSize - 1; row >= 0 && top.empty(); --row) {
        for (int col = 0; col < kSize; ++col) {
            if (cells[GridInfo::hashOf(row, col)]) top.push_back(GridInfo::hashOf(row, col));
        }
    }
    return top;
}

// Mirrors fillCells() from the other side: the scan goes up from row 0 to the lowest row that has
// a cell.
std::vector<int> EditedLevel::dropCells() const {
    if (drop) return *drop;
    std::vector<int> bottom;
    for (int row = 0; row < kSize && bottom.empty(); ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (cells[GridInfo::hashOf(row, col)]) bottom.push_back(GridInfo::hashOf(row, col));
        }
    }
    return bottom;
}

// The entry and exit lists are written even when they are only implied; fromLine() recognises them
// as implied and does not store them. Holes get no entry, and an empty goal or belt list leaves
// out its whole key.
std::string EditedLevel::toLine() const {
    std::string line = "LEVEL:" + std::to_string(level) + "<>MOVE:" + std::to_string(moves) +
                       "<>GEM:" + std::to_string(gems) + "<>STONE:" + std::to_string(stone) +
                       "<>TYPE:" + std::to_string(type);
    if (!collect.empty()) line += "<>COLLECT:" + joined(collect, ",");
    line += "<>POSITIONS:";
    bool first = true;
    for (int hash = 0; hash < kCells; ++hash) {
        if (!cells[hash]) continue;
        line += (first ? "" : ";") + std::to_string(hash) + "=" + cells[hash]->toConfigString();
        first = false;
    }
    line += "<>FILLFROM:" + joined(fillCells(), ",");
    line += "<>DROPTO:" + joined(dropCells(), ",");
    if (!belts.empty()) line += "<>BELTS:" + beltsText(belts);
    return line;
}

// Keys may come in any order, and a key that is absent keeps the default of the structure, except
// LEVEL, which is required. When a number key is repeated, the last one wins.
bool EditedLevel::fromLine(const std::string& line, EditedLevel& out, std::string& error) {
    EditedLevel edited;
    bool seenLevel = false;
    std::vector<int> fillGiven, dropGiven;
    bool seenFill = false, seenDrop = false;
    for (const std::string& item : Utils::splitExact(line, "<>")) {
        const std::string::size_type colon = item.find(':');
        if (colon == std::string::npos) {
            error = "item \"" + item.substr(0, 40) + "\" is not KEY:value";
            return false;
        }
        const std::string key = item.substr(0, colon);
        const std::string value = item.substr(colon + 1);
        // Points at the field that a plain number key fills, or is null for the keys that hold
        // lists, which the branches below handle.
        int* number = key == "LEVEL"   ? &edited.level
                      : key == "MOVE"  ? &edited.moves
                      : key == "GEM"   ? &edited.gems
                      : key == "STONE" ? &edited.stone
                      : key == "TYPE"  ? &edited.type
                                       : nullptr;
        if (number) {
            if (!readNumber(value, *number)) {
                error = key + " \"" + value.substr(0, 40) + "\" is not a number";
                return false;
            }
            seenLevel = seenLevel || key == "LEVEL";
        } else if (key == "COLLECT") {
            if (!readList(value, edited.collect)) {
                error = "COLLECT \"" + value.substr(0, 40) + "\" is not a list of numbers";
                return false;
            }
        } else if (key == "POSITIONS") {
            for (const std::string& entry : Utils::splitExact(value, ";")) {
                if (entry.empty()) continue;
                // Only the first equals sign splits the entry; whatever follows it goes to the
                // cell parser whole.
                const std::string::size_type equals = entry.find('=');
                int hash = -1;
                CellContent cell;
                // The order of the tests matters: the split must exist before the number is read,
                // and the hash must be valid before it indexes the cells below.
                if (equals == std::string::npos || !readNumber(entry.substr(0, equals), hash) ||
                    !GridInfo::isValidHash(hash) ||
                    !CellContent::fromConfigString(entry.substr(equals + 1), cell)) {
                    error = "POSITIONS entry \"" + entry.substr(0, 40) + "\" is not hash=cell";
                    return false;
                }
                edited.cells[hash] = cell;
            }
        } else if (key == "FILLFROM" || key == "DROPTO") {
            // Both keys share this branch; the lists are held aside until the whole line is read,
            // because the cells they are compared with may come later.
            std::vector<int>& list = key == "FILLFROM" ? fillGiven : dropGiven;
            (key == "FILLFROM" ? seenFill : seenDrop) = true;
            if (!readList(value, list) ||
                std::any_of(list.begin(), list.end(), [](int h) { return !GridInfo::isValidHash(h); })) {
                error = key + " \"" + value.substr(0, 40) + "\" is not a list of cells 0..80";
                return false;
            }
        } else if (key == "BELTS") {
            for (const std::string& entry : Utils::splitExact(value, ";")) {
                int hash = -1;
                const std::string::size_type equals = entry.find('=');
                // The size test guarantees exactly one character after the equals sign before it
                // is looked up: in "30=U" the sign is at 2 and the size is 4. Unlike in POSITIONS,
                // an empty entry is an error here.
                if (equals == std::string::npos || !readNumber(entry.substr(0, equals), hash) ||
                    !GridInfo::isValidHash(hash) || entry.size() != equals + 2 ||
                    std::string("LRUD").find(entry[equals + 1]) == std::string::npos) {
                    error = "BELTS entry \"" + entry.substr(0, 40) + "\" is not hash=L, R, U or D";
                    return false;
                }
                edited.belts[hash] = entry[equals + 1];
            }
        } else {
            error = "unknown key \"" + key.substr(0, 40) + "\"";
            return false;
        }
    }
    if (!seenLevel) {
        error = "the line has no LEVEL";
        return false;
    }
    // Lists that say what the default says are kept as the default, so they follow the board.
    if (seenFill && fillGiven != edited.fillCells()) edited.fill = fillGiven;
    // No list is stored in `edited` yet, so dropCells() gives the implied cells here. The
    // comparison includes the order: the same cells listed in another order are kept as given and
    // written back that way.
    if (seenDrop && dropGiven != edited.dropCells()) edited.drop = dropGiven;
    out = std::move(edited);
    return true;
}

// The checks run before any text is built, and `map` is assigned only after the last row, so it is
// untouched on failure.
bool EditedLevel::toMap(std::string& map, std::string& error) const {
    const char* goal = LevelMap::goalName(type);
    if (!*goal) {
        error = "goal type " + std::to_string(type) + " has no word in a map";
        return false;
    }
    // The header is written in pairs, and the loop below reads i and i + 1, so an odd count would
    // run past the end.
    if (collect.size() % 2) {
        error = "the goal list holds an odd count of numbers";
        return false;
    }
    // What a map header cannot say.
    if (level < 1 || level > kMaxMapNumber ||
        std::any_of(collect.begin(), collect.end(), [](int n) { return n > kMaxMapNumber; })) {
        error = "a map takes level numbers and goal pairs of at most six digits";
        return false;
    }
    // This concerns lists given by hand as empty; an unset list is fine, since the header then
    // leaves the key out.
    if ((fill && fill->empty()) || (drop && drop->empty())) {
        error = "a map cannot say that there is no entry or no exit cell";
        return false;
    }
    if (std::none_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.has_value(); })) {
        error = "the board has no cell";
        return false;
    }
    std::string text = "level " + std::to_string(level) + "  moves " + std::to_string(moves) + "  gems " +
                       std::to_string(gems) + "  stones " + std::to_string(stone) + "  goal " + goal;
    if (!collect.empty()) {
        text += "  collect ";
        // Pairs are joined with commas: 1, 20, 3, 5 becomes "1:20,3:5".
        for (std::size_t i = 0; i < collect.size(); i += 2)
            text += (i ? "," : "") + std::to_string(collect[i]) + ":" + std::to_string(collect[i + 1]);
    }
    // Unlike toLine(), only lists given by hand are written.
    if (fill) text += "  fill " + joined(*fill, ",");
    if (drop) text += "  drop " + joined(*drop, ",");
    if (!belts.empty()) text += "  belts " + beltsText(belts);
    text += "\n";
    for (int row = kSize - 1; row >= 0; --row) {
        std::vector<std::string> tokens;
        for (int col = 0; col < kSize; ++col) {
            const std::optional<CellContent>& cell = cells[GridInfo::hashOf(row, col)];
            tokens.push_back(cell ? cell->toToken() : ".");
            // A hole has the token ".", so an empty token can only come from a real cell, and
            // reading `cell` for the message is valid.
            if (tokens.back().empty()) {
                error = "cell " + std::to_string(GridInfo::hashOf(row, col)) + " (" + cell->toConfigString() +
                        ") has no map token";
                return false;
            }
        }
        text += LevelMap::rowText(tokens) + "\n";
    }
    map = text;
    return true;
}
