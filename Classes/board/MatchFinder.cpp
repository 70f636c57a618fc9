#include "board/MatchFinder.h"

#include <array>
#include <deque>

#include "Common/FindUtils.h"
#include "pieces/ColorBlock.h"

namespace {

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

constexpr int kCells = 81;
constexpr int kMinLine = 3;

int hashOf(int row, int col) {
    return row * 9 + col;
}

// Picks the strongest special of a match from the cell records, in the match's order: the first
// piece that carries the best shape gets it.
void chooseSpecial(matchList& match, const std::array<CellRecord, kCells>& records) {
    int best = MAGIC_NONE;
    match.row = match.col = match.typeId = -1;
    for (const auto& block : match.blocks) {
        const CellRecord& rec = records[hashOf(block->getRow(), block->getCol())];
        const int magic = MatchFinder::magicForShape(rec.rowLength, rec.colLength, rec.inRow, rec.inCol);
        if (FindUtils::isMagicGreaterThan(magic, best)) {
            best = magic;
            match.row = rec.row;
            match.col = rec.col;
            match.typeId = rec.colour;
        }
    }
    match.magic = best;
    match.kind = 2;
}

}  // namespace

MatchFinder::MatchFinder(Lookup getBlock) : getBlock_(std::move(getBlock)) {}

ColorBlock* MatchFinder::at(int row, int col) const {
    return getBlock_(row, col);
}

int MatchFinder::magicForShape(int rowLength, int colLength, bool inRow, bool inCol) {
    if (rowLength > 4 || colLength > 4) return MAGIC_WILDCARD;
    if (inRow && inCol) return MAGIC_CROSS;
    if (colLength == 4) return MAGIC_COL;
    if (rowLength == 4) return MAGIC_ROW;
    return MAGIC_NONE;
}

std::vector<ColorBlock*> MatchFinder::runThrough(ColorBlock* block, bool vertical) const {
    if (!block || block->getBlockType() != BLOCK_GEM) return {};
    const int dRow = vertical ? 1 : 0;
    const int dCol = vertical ? 0 : 1;
    const int row = block->getRow();
    const int col = block->getCol();
    std::deque<ColorBlock*> line{block};
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row - k * dRow, col - k * dCol);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_front(other);
    }
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row + k * dRow, col + k * dCol);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_back(other);
    }
    return {line.begin(), line.end()};
}

std::vector<ColorBlock*> MatchFinder::getMatchRowWith(ColorBlock* block) const {
    return runThrough(block, false);
}

std::vector<ColorBlock*> MatchFinder::getMatchColWith(ColorBlock* block) const {
    return runThrough(block, true);
}

matchList MatchFinder::getMatchBySwitching(ColorBlock* block) const {
    matchList match;
    const auto rowRun = getMatchRowWith(block);
    const auto colRun = getMatchColWith(block);
    const bool rowTaken = rowRun.size() >= kMinLine;
    if (rowTaken) {
        for (ColorBlock* b : rowRun) match.blocks.emplace_back(b);
    }
    if (colRun.size() >= kMinLine) {
        for (ColorBlock* b : colRun) {
            if (rowTaken && b == block) continue;  // the pivot is listed once
            match.blocks.emplace_back(b);
        }
    }
    match.pivot = block;
    return match;
}

int MatchFinder::calculateMagicFor(const matchList& match) {
    int rowLength = 0;
    int colLength = 0;
    if (match.pivot && !match.blocks.empty()) {
        const int row = match.pivot->getRow();
        const int col = match.pivot->getCol();
        for (const auto& block : match.blocks) {
            if (block->getRow() == row) ++rowLength;
            if (block->getCol() == col) ++colLength;
        }
    }
    return magicForShape(rowLength, colLength, rowLength >= kMinLine, colLength >= kMinLine);
}

matchList MatchFinder::getMatchByDropping(ColorBlock* block) const {
    matchList match;
    if (!block || !block->isGem()) return match;

    std::array<CellRecord, kCells> records{};
    for (int h = 0; h < kCells; ++h) {
        records[h].row = h / kSize;
        records[h].col = h % kSize;
    }
    std::array<bool, kCells> queued{};
    std::array<bool, kCells> rowScanned{};
    std::array<bool, kCells> colScanned{};
    std::vector<ColorBlock*> queue{block};
    queued[hashOf(block->getRow(), block->getCol())] = true;

    // Scans the run of a queued piece along one axis once; every piece of a line of three or more
    // is marked as scanned on that axis and queued for the other.
    auto scan = [&](ColorBlock* q, bool vertical) {
        std::array<bool, kCells>& scanned = vertical ? colScanned : rowScanned;
        const int h = hashOf(q->getRow(), q->getCol());
        if (scanned[h]) return;
        scanned[h] = true;
        const auto run = runThrough(q, vertical);
        if (run.size() < kMinLine) return;
        for (ColorBlock* b : run) {
            const int bh = hashOf(b->getRow(), b->getCol());
            CellRecord& rec = records[bh];
            (vertical ? rec.inCol : rec.inRow) = true;
            (vertical ? rec.colLength : rec.rowLength) = static_cast<int>(run.size());
            rec.colour = b->getTypeID();
            scanned[bh] = true;
            if (!queued[bh]) {
                queued[bh] = true;
                queue.push_back(b);
            }
        }
    };
    for (size_t i = 0; i < queue.size(); ++i) {
        ColorBlock* q = queue[i];
        scan(q, false);
        scan(q, true);
    }
    if (queue.size() < kMinLine) return match;
    for (ColorBlock* b : queue) match.blocks.emplace_back(b);
    chooseSpecial(match, records);
    return match;
}

std::vector<matchList> MatchFinder::getAllMatchList() const {
    std::array<CellRecord, kCells> records{};
    for (int h = 0; h < kCells; ++h) {
        CellRecord& rec = records[h];
        rec.row = h / kSize;
        rec.col = h % kSize;
        ColorBlock* block = at(rec.row, rec.col);
        rec.colour = (block && block->isGem()) ? block->getTypeID() : -1;
    }
    // One pass along the rows, one along the columns: every piece of a line of three or more is
    // marked for that axis, and the line's length goes to its first piece (leftmost or bottom).
    for (const bool vertical : {false, true}) {
        for (int line = 0; line < kSize; ++line) {
            for (int pos = 0; pos < kSize;) {
                ColorBlock* block = vertical ? at(pos, line) : at(line, pos);
                if (block && block->isGem()) {
                    const auto run = runThrough(block, vertical);
                    if (run.size() >= kMinLine) {
                        for (ColorBlock* b : run) {
                            CellRecord& rec = records[hashOf(b->getRow(), b->getCol())];
                            (vertical ? rec.inCol : rec.inRow) = true;
                        }
                        CellRecord& first = records[hashOf(run.front()->getRow(), run.front()->getCol())];
                        (vertical ? first.colLength : first.rowLength) = static_cast<int>(run.size());
                        pos = (vertical ? run.back()->getRow() : run.back()->getCol()) + 1;
                        continue;
                    }
                }
                ++pos;
            }
        }
    }
    // Grouping: neighbours above and below join through their column runs, left and right
    // through their row runs.
    std::vector<matchList> matches;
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
        matchList match;
        for (int gh : group) {
            if (ColorBlock* b = at(records[gh].row, records[gh].col)) match.blocks.emplace_back(b);
        }
        chooseSpecial(match, records);
        matches.push_back(std::move(match));
    }
    return matches;
}

std::vector<std::vector<ColorBlock*>> MatchFinder::getAllMatch2List() const {
    std::vector<std::vector<ColorBlock*>> pairs;
    for (const bool vertical : {false, true}) {
        for (int line = 0; line < kSize; ++line) {
            for (int pos = 0; pos < kSize;) {
                auto run = runThrough(vertical ? at(pos, line) : at(line, pos), vertical);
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
