// Match detection of the board core: the runs through a piece, the lines through a swapped piece,
// the flood fill from a landed piece and the scan of the whole still board.
#include <deque>

#include "board/core/BoardCore.h"
#include "board/core/CombinationTable.h"

namespace {
constexpr int kSize = BoardCore::kSize;
constexpr int kCells = BoardCore::kCells;
constexpr int kMinLine = 3;

int hashOf(int row, int col) {
    return row * kSize + col;
}

// What the flood fill and the full scan know of one cell.
struct CellRecord {
    int row = 0;
    int col = 0;
    int colour = -1;
    bool inRow = false;
    bool inCol = false;
    int rowLength = 0;
    int colLength = 0;
    bool visited = false;
};

// The special a line shape gives: 5+ wild card, crossing runs a cross, 4 down a column special,
// 4 across a row special, else none.
int magicForShape(int rowLength, int colLength, bool inRow, bool inCol) {
    if (rowLength > 4 || colLength > 4) return MAGIC_WILDCARD;
    if (inRow && inCol) return MAGIC_CROSS;
    if (colLength == 4) return MAGIC_COL;
    if (rowLength == 4) return MAGIC_ROW;
    return MAGIC_NONE;
}

// Picks the strongest special of a match from the cell records, in the match's order: the first
// piece that carries the best shape gets it.
void chooseSpecial(CoreMatch& match, const std::array<CellRecord, kCells>& records, const BoardCore& board) {
    int best = MAGIC_NONE;
    match.row = match.col = match.typeId = -1;
    for (int id : match.pieces) {
        const CorePiece& p = board.piece(id);
        const CellRecord& rec = records[hashOf(p.row, p.col)];
        const int magic = magicForShape(rec.rowLength, rec.colLength, rec.inRow, rec.inCol);
        if (CombinationTable::isGreater(magic, best)) {
            best = magic;
            match.row = rec.row;
            match.col = rec.col;
            match.typeId = rec.colour;
        }
    }
    match.magic = best;
}
}  // namespace

std::vector<int> BoardCore::runThrough(int id, bool vertical) const {
    if (id < 0 || pieces_[id].baseType != BLOCK_GEM) return {};
    const CorePiece& start = pieces_[id];
    const int dRow = vertical ? 1 : 0;
    const int dCol = vertical ? 0 : 1;
    std::deque<int> line{id};
    for (int k = 1;; ++k) {
        const int other = getBlock(start.row - k * dRow, start.col - k * dCol);
        if (other < 0 || !pieces_[other].isSameGemWith(start)) break;
        line.push_front(other);
    }
    for (int k = 1;; ++k) {
        const int other = getBlock(start.row + k * dRow, start.col + k * dCol);
        if (other < 0 || !pieces_[other].isSameGemWith(start)) break;
        line.push_back(other);
    }
    return {line.begin(), line.end()};
}

std::vector<int> BoardCore::getMatchRowWith(int id) const {
    return runThrough(id, false);
}

std::vector<int> BoardCore::getMatchColWith(int id) const {
    return runThrough(id, true);
}

CoreMatch BoardCore::getMatchBySwitching(int id) const {
    CoreMatch match;
    const auto rowRun = getMatchRowWith(id);
    const auto colRun = getMatchColWith(id);
    const bool rowTaken = rowRun.size() >= kMinLine;
    if (rowTaken) match.pieces = rowRun;
    if (colRun.size() >= kMinLine) {
        for (int b : colRun) {
            if (rowTaken && b == id) continue;  // the pivot is listed once
            match.pieces.push_back(b);
        }
    }
    match.pivot = id;
    return match;
}

int BoardCore::calculateMagicFor(const CoreMatch& match, const BoardCore& board) {
    int rowLength = 0;
    int colLength = 0;
    if (match.pivot >= 0 && !match.pieces.empty()) {
        const int row = board.piece(match.pivot).row;
        const int col = board.piece(match.pivot).col;
        for (int id : match.pieces) {
            if (board.piece(id).row == row) ++rowLength;
            if (board.piece(id).col == col) ++colLength;
        }
    }
    return magicForShape(rowLength, colLength, rowLength >= kMinLine, colLength >= kMinLine);
}

CoreMatch BoardCore::getMatchByDropping(int id) const {
    CoreMatch match;
    if (id < 0 || !pieces_[id].isGem()) return match;

    std::array<CellRecord, kCells> records{};
    for (int h = 0; h < kCells; ++h) {
        records[h].row = h / kSize;
        records[h].col = h % kSize;
    }
    std::array<bool, kCells> queued{};
    std::array<bool, kCells> rowScanned{};
    std::array<bool, kCells> colScanned{};
    std::vector<int> queue{id};
    queued[pieces_[id].hash()] = true;

    // Scans the run of a queued piece along one axis once; every piece of a line of three or more
    // is marked as scanned on that axis and queued for the other.
    auto scan = [&](int q, bool vertical) {
        std::array<bool, kCells>& scanned = vertical ? colScanned : rowScanned;
        const int h = pieces_[q].hash();
        if (scanned[h]) return;
        scanned[h] = true;
        const auto run = runThrough(q, vertical);
        if (run.size() < kMinLine) return;
        for (int b : run) {
            const int bh = pieces_[b].hash();
            CellRecord& rec = records[bh];
            (vertical ? rec.inCol : rec.inRow) = true;
            (vertical ? rec.colLength : rec.rowLength) = static_cast<int>(run.size());
            rec.colour = pieces_[b].getTypeID();
            scanned[bh] = true;
            if (!queued[bh]) {
                queued[bh] = true;
                queue.push_back(b);
            }
        }
    };
    for (size_t i = 0; i < queue.size(); ++i) {
        const int q = queue[i];
        scan(q, false);
        scan(q, true);
    }
    if (queue.size() < kMinLine) return match;
    match.pieces = queue;
    chooseSpecial(match, records, *this);
    return match;
}

std::vector<CoreMatch> BoardCore::getAllMatchList() const {
    std::array<CellRecord, kCells> records{};
    std::array<int, kCells> at{};
    for (int h = 0; h < kCells; ++h) {
        CellRecord& rec = records[h];
        rec.row = h / kSize;
        rec.col = h % kSize;
        at[h] = getBlock(rec.row, rec.col);
        rec.colour = (at[h] >= 0 && pieces_[at[h]].isGem()) ? pieces_[at[h]].getTypeID() : -1;
    }
    // One pass along the rows, one along the columns: every piece of a line of three or more is
    // marked for that axis, and the line's length goes to its first piece (leftmost or bottom).
    for (const bool vertical : {false, true}) {
        for (int line = 0; line < kSize; ++line) {
            for (int pos = 0; pos < kSize;) {
                const int id = vertical ? at[hashOf(pos, line)] : at[hashOf(line, pos)];
                if (id >= 0 && pieces_[id].isGem()) {
                    const auto run = runThrough(id, vertical);
                    if (run.size() >= kMinLine) {
                        for (int b : run) {
                            CellRecord& rec = records[pieces_[b].hash()];
                            (vertical ? rec.inCol : rec.inRow) = true;
                        }
                        CellRecord& first = records[pieces_[run.front()].hash()];
                        (vertical ? first.colLength : first.rowLength) = static_cast<int>(run.size());
                        pos = (vertical ? pieces_[run.back()].row : pieces_[run.back()].col) + 1;
                        continue;
                    }
                }
                ++pos;
            }
        }
    }
    // Grouping: neighbours above and below join through their column runs, left and right
    // through their row runs.
    std::vector<CoreMatch> matches;
    for (int h = 0; h < kCells; ++h) {
        if ((!records[h].inRow && !records[h].inCol) || records[h].visited) continue;
        records[h].visited = true;
        const int colour = records[h].colour;
        std::vector<int> group{h};
        for (size_t i = 0; i < group.size(); ++i) {
            const int row = records[group[i]].row;
            const int col = records[group[i]].col;
            const struct {
                int row, col;
                bool vertical;
            } neighbours[] = {
                {row + 1, col, true}, {row - 1, col, true}, {row, col - 1, false}, {row, col + 1, false}};
            for (const auto& n : neighbours) {
                if (n.row < 0 || n.row >= kSize || n.col < 0 || n.col >= kSize) continue;
                CellRecord& rec = records[hashOf(n.row, n.col)];
                if (rec.visited || rec.colour != colour) continue;
                if (n.vertical ? !rec.inCol : !rec.inRow) continue;
                rec.visited = true;
                group.push_back(hashOf(n.row, n.col));
            }
        }
        if (group.size() < kMinLine) continue;
        CoreMatch match;
        for (int gh : group) {
            if (at[gh] >= 0) match.pieces.push_back(at[gh]);
        }
        chooseSpecial(match, records, *this);
        matches.push_back(std::move(match));
    }
    return matches;
}

std::vector<std::vector<int>> BoardCore::getAllMatch2List() const {
    std::vector<std::vector<int>> pairs;
    for (const bool vertical : {false, true}) {
        for (int line = 0; line < kSize; ++line) {
            for (int pos = 0; pos < kSize;) {
                auto run = runThrough(vertical ? getBlock(pos, line) : getBlock(line, pos), vertical);
                if (run.size() == 2) {
                    pairs.push_back(std::move(run));
                    pos += 2;
                    continue;
                }
                ++pos;
            }
        }
    }
    return pairs;
}
