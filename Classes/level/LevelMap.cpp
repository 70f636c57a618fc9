/*
 * Translates a text map of levels into level lines. read walks the text line by line and gathers
 * each "level" header with its board rows into a Pending entry; once the whole text has the right
 * shape, compile turns each entry into a Level holding the finished line and the places in the
 * text it came from. Reading stops at the first error, which is given as name:line: message, and
 * the caller's map is replaced only on success. lineOfCell leads from a cell hash back to the text
 * line that wrote it.
 */
#include "level/LevelMap.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/LocalFile.h"
#include "level/CellContent.h"
#include "level/GridInfo.h"

namespace {

// A map file beyond this is not a map of levels.
constexpr std::size_t kMaxMapBytes = 8u << 20;
// Column width in rowText, counting the gap: a two-character token is followed by three spaces.
constexpr std::size_t kTokenColumn = 5;

// The place in this list is the number written after TYPE, so the order must not change: "collect"
// is 0 and "monster" is 6.
const char* const kGoalNames[] = {"collect", "bubble", "ice", "egg", "bring", "stone", "monster"};

// Any run of whitespace separates words, so indentation, aligned columns and a carriage return at
// the end of a line make no difference.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The length limit is what lets callers pass the text to std::stoi without overflow.
bool digits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

// The header fields after "level N", one "name value" pair each.
struct Header {
    std::map<std::string, std::string> values;
};

// The problem text carries no file position; read puts that in front. Values of moves, gems and
// stones are not checked here and go into the level line as written.
bool readHeader(const std::vector<std::string>& fields, Header& out, std::string& problem) {
    if (fields.size() % 2) {
        problem = "the header needs \"name value\" pairs";
        return false;
    }
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        const std::string& name = fields[i];
        if (name != "moves" && name != "gems" && name != "stones" && name != "goal" && name != "collect" &&
            name != "fill" && name != "drop" && name != "belts") {
            problem = "unknown header field \"" + name + "\"";
            return false;
        }
        // emplace leaves the first value in place and reports false when the name is already
        // there.
        if (!out.values.emplace(name, fields[i + 1]).second) {
            problem = "header field \"" + name + "\" given twice";
            return false;
        }
    }
    for (const char* name : {"moves", "gems", "stones", "goal"}) {
        if (!out.values.count(name)) {
            problem = std::string("the header lacks \"") + name + "\"";
            return false;
        }
    }
    if (LevelMap::goalType(out.values["goal"]) < 0) {
        problem = "unknown goal \"" + out.values["goal"] + "\"";
        return false;
    }
    if (out.values.count("collect")) {
        std::istringstream pairs(out.values["collect"]);
        for (std::string pair; std::getline(pairs, pair, ',');) {
            const std::size_t colon = pair.find(':');
            // A second colon in a pair fails too, because the count would then hold a character
            // that is no digit.
            if (colon == std::string::npos || !digits(pair.substr(0, colon), 6) ||
                !digits(pair.substr(colon + 1), 6)) {
                problem = "collect pair \"" + pair + "\" is not code:count";
                return false;
            }
        }
    }
    return true;
}

// One level as gathered from the text. rows and rowLines grow together, so the same index gives a
// row and the line it stood on.
struct Pending {
    int number = 0;
    int headerLine = 0;
    Header header;
    std::vector<std::vector<std::string>> rows;  // top row first
    std::vector<int> rowLines;
};

// Needs exactly kRows rows of kRows tokens, which read has made sure of, as they are indexed
// unchecked. On failure out may be partly filled; read then drops it.
bool compile(const Pending& level, const std::string& name, LevelMap::Level& out, std::string& error) {
    const auto at = [&](int line) { return name + ":" + std::to_string(line) + ": "; };
    std::map<int, std::string> cells;
    for (int i = 0; i < LevelMap::kRows; ++i) {
        // The text gives the top row first, while board rows count up from the bottom, so the
        // first text row becomes row kRows - 1 and the last becomes row 0.
        const int row = LevelMap::kRows - 1 - i;
        for (int col = 0; col < LevelMap::kRows; ++col) {
            const std::string& token = level.rows[i][col];
            // A dot is a hole: it gets no entry in the level line.
            if (token == ".") continue;
            CellContent cell;
            if (!CellContent::fromToken(token, cell)) {
                error = at(level.rowLines[i]) + "level " + std::to_string(level.number) + " row " +
                        std::to_string(row) + " col " + std::to_string(col) + ": cell token \"" + token +
                        "\" is not in the legend";
                return false;
            }
            cells[GridInfo::hashOf(row, col)] = cell.toConfigString();
        }
        // Set for rows made of holes too, so lineOfCell has an answer for any valid hash.
        out.rowLine[row] = level.rowLines[i];
    }
    // Has to come before the top and bottom rows are taken from the map's ends, which an empty map
    // does not have.
    if (cells.empty()) {
        error = at(level.headerLine) + "level " + std::to_string(level.number) + ": the board has no cell";
        return false;
    }
    const std::map<std::string, std::string>& v = level.header.values;
    const int top = GridInfo::rowOf(cells.rbegin()->first);
    const int bottom = GridInfo::rowOf(cells.begin()->first);
    // The keys follow the order that LevelLineChecker demands. The at calls cannot fail, as
    // readHeader insists on these four fields. Level 12 with moves 25, gems 5, stones 0 and goal
    // collect starts LEVEL:12<>MOVE:25<>GEM:5<>STONE:0<>TYPE:0.
    std::string line = "LEVEL:" + std::to_string(level.number) + "<>MOVE:" + v.at("moves") +
                       "<>GEM:" + v.at("gems") + "<>STONE:" + v.at("stones") +
                       "<>TYPE:" + std::to_string(LevelMap::goalType(v.at("goal")));
    if (v.count("collect")) {
        std::string collect = v.at("collect");
        // The map writes code:count pairs and the level line a flat list, so "1:20,1002:3" becomes
        // "1,20,1002,3".
        std::replace(collect.begin(), collect.end(), ':', ',');
        line += "<>COLLECT:" + collect;
    }
    line += "<>POSITIONS:";
    bool first = true;
    // The map is sorted by hash, which gives POSITIONS the rising order that LevelLineChecker asks
    // for.
    for (const auto& [hash, config] : cells) {
        line += (first ? "" : ";") + std::to_string(hash) + "=" + config;
        first = false;
    }
    auto rowCells = [&](int row) {
        std::string list;
        for (const auto& [hash, config] : cells) {
            if (GridInfo::rowOf(hash) == row) list += (list.empty() ? "" : ",") + std::to_string(hash);
        }
        return list;
    };
    // Without a "fill" or "drop" field, the entry cells are the board cells of the highest used
    // row and the exit cells those of the lowest. A given field is taken over unchanged.
    line += "<>FILLFROM:" + (v.count("fill") ? v.at("fill") : rowCells(top));
    line += "<>DROPTO:" + (v.count("drop") ? v.at("drop") : rowCells(bottom));
    if (v.count("belts")) line += "<>BELTS:" + v.at("belts");
    out.number = level.number;
    out.headerLine = level.headerLine;
    out.line = line;
    return true;
}

}  // namespace

int LevelMap::Level::lineOfCell(int hash) const {
    // A hash that is off the board falls back to the level's header line.
    if (!GridInfo::isValidHash(hash)) return headerLine;
    return rowLine[GridInfo::rowOf(hash)];
}

const char* LevelMap::goalName(int type) {
    const int count = static_cast<int>(sizeof kGoalNames / sizeof kGoalNames[0]);
    return type >= 0 && type < count ? kGoalNames[type] : "";
}

int LevelMap::goalType(const std::string& name) {
    const int count = static_cast<int>(sizeof kGoalNames / sizeof kGoalNames[0]);
    for (int type = 0; type < count; ++type) {
        // The match is exact, including case. readHeader relies on the -1 below to refuse unknown
        // goals before compile writes the number into the line.
        if (name == kGoalNames[type]) return type;
    }
    return -1;
}

std::string LevelMap::rowText(const std::vector<std::string>& tokens) {
    std::string text = "   ";
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        text += tokens[i];
        // A token of the column's width or longer still gets one space.
        const std::size_t width = tokens[i].size();
        // The width is compared before subtracting because the sizes are unsigned and would wrap
        // for a long token. The last token gets no padding.
        if (i + 1 < tokens.size()) text += std::string(width < kTokenColumn ? kTokenColumn - width : 1, ' ');
    }
    return text;
}

// The pointer leads into this map's own list, so it must not be used after the map is replaced or
// destroyed. Null means there is no such level.
const LevelMap::Level* LevelMap::find(int number) const {
    for (const Level& level : levels_) {
        if (level.number == number) return &level;
    }
    return nullptr;
}

bool LevelMap::read(const std::string& text, const std::string& name, LevelMap& out, std::string& error) {
    std::vector<Pending> pending;
    std::map<int, int> headerOf;  // level number -> header line
    std::istringstream in(text);
    int lineNumber = 0;
    auto at = [&](int line) { return name + ":" + std::to_string(line) + ": "; };
    // Called at each new header and once more at the end of the text, the two places where the
    // level before it must be complete. With no level begun there is nothing to finish.
    auto unfinished = [&]() {
        if (pending.empty() || pending.back().rows.size() == static_cast<std::size_t>(kRows)) return false;
        error = at(pending.back().headerLine) + "level " + std::to_string(pending.back().number) + " has " +
                std::to_string(pending.back().rows.size()) + " board rows, not " + std::to_string(kRows);
        return true;
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        // Everything from "#" on is a comment. Without one, find gives npos and substr keeps the
        // whole line.
        const std::vector<std::string> fields = words(raw.substr(0, raw.find('#')));
        if (fields.empty()) continue;
        if (fields[0] == "level") {
            if (unfinished()) return false;
            // The tests run in this order so that fields[1] exists and is at most six digits
            // before std::stoi sees it.
            if (fields.size() < 2 || !digits(fields[1], 6) || std::stoi(fields[1]) < 1) {
                error = at(lineNumber) + "\"level\" needs a level number 1..999999";
                return false;
            }
            Pending level;
            level.number = std::stoi(fields[1]);
            level.headerLine = lineNumber;
            if (const auto seen = headerOf.find(level.number); seen != headerOf.end()) {
                error = at(lineNumber) + "level " + fields[1] + " is given twice (first at line " +
                        std::to_string(seen->second) + ")";
                return false;
            }
            std::string problem;
            if (!readHeader(std::vector<std::string>(fields.begin() + 2, fields.end()), level.header,
                            problem)) {
                error = at(lineNumber) + problem;
                return false;
            }
            headerOf[level.number] = lineNumber;
            pending.push_back(std::move(level));
            continue;
        }
        if (pending.empty()) {
            error = at(lineNumber) + "a board row before the first \"level\" header";
            return false;
        }
        if (fields.size() != static_cast<std::size_t>(kRows)) {
            error = at(lineNumber) + "a board row needs " + std::to_string(kRows) + " cells, found " +
                    std::to_string(fields.size());
            return false;
        }
        // Catches an extra row at its own line; too few rows are found by unfinished instead.
        if (pending.back().rows.size() == static_cast<std::size_t>(kRows)) {
            error = at(lineNumber) + "level " + std::to_string(pending.back().number) + " has more than " +
                    std::to_string(kRows) + " board rows";
            return false;
        }
        pending.back().rows.push_back(fields);
        pending.back().rowLines.push_back(lineNumber);
    }
    if (unfinished()) return false;
    if (pending.empty()) {
        error = name + ": holds no level (a level starts with a \"level N ...\" header)";
        return false;
    }
    LevelMap map;
    map.name_ = name;
    // Compiling waits for the whole text, so a misshapen later level is reported before an unknown
    // token in an earlier one.
    for (const Pending& level : pending) {
        Level compiled;
        if (!compile(level, name, compiled, error)) return false;
        map.levels_.push_back(std::move(compiled));
    }
    // Reached only when all levels compiled, so a failed read leaves the caller's map as it was.
    out = std::move(map);
    return true;
}

bool LevelMap::readFile(const std::string& path, LevelMap& out, std::string& error) {
    const engine::LocalFile::Result file = engine::LocalFile::read(path, kMaxMapBytes);
    if (file.outcome != engine::LocalFile::Outcome::Read) {
        error = "cannot read the map file \"" + path + "\": it " + file.problem;
        return false;
    }
    // The path doubles as the name, so errors inside the map read as path:line: message.
    return read(file.text, path, out, error);
}
