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

std::vector<ColorBlock*> MatchFinder::getMatchRowWith(ColorBlock* block) const {
    std::vector<ColorBlock*> run;
    if (!block || block->getBlockType() != BLOCK_GEM) return run;
    const int row = block->getRow();
    const int col = block->getCol();
    std::deque<ColorBlock*> line{block};
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row, col - k);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_front(other);
    }
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row, col + k);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_back(other);
    }
    run.assign(line.begin(), line.end());
    return run;
}

std::vector<ColorBlock*> MatchFinder::getMatchColWith(ColorBlock* block) const {
    std::vector<ColorBlock*> run;
    if (!block || block->getBlockType() != BLOCK_GEM) return run;
    const int row = block->getRow();
    const int col = block->getCol();
    std::deque<ColorBlock*> line{block};
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row - k, col);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_front(other);
    }
    for (int k = 1;; ++k) {
        ColorBlock* other = at(row + k, col);
        if (!other || !other->isSameGemWith(block)) break;
        line.push_back(other);
    }
    run.assign(line.begin(), line.end());
    return run;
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
    if (rowLength > 4 || colLength > 4) return MAGIC_WILDCARD;
    if (rowLength >= kMinLine && colLength >= kMinLine) return MAGIC_CROSS;
    if (rowLength == 4) return MAGIC_ROW;
    if (colLength == 4) return MAGIC_COL;
    return MAGIC_NONE;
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

    for (size_t i = 0; i < queue.size(); ++i) {
        ColorBlock* q = queue[i];
        const int h = hashOf(q->getRow(), q->getCol());
        if (!rowScanned[h]) {
            rowScanned[h] = true;
            const auto run = getMatchRowWith(q);
            if (run.size() >= kMinLine) {
                for (ColorBlock* b : run) {
                    const int bh = hashOf(b->getRow(), b->getCol());
                    records[bh].inRow = true;
                    records[bh].rowLength = static_cast<int>(run.size());
                    records[bh].colour = b->getTypeID();
                    rowScanned[bh] = true;
                    if (!queued[bh]) {
                        queued[bh] = true;
                        queue.push_back(b);
                    }
                }
            }
        }
        if (!colScanned[h]) {
            colScanned[h] = true;
            const auto run = getMatchColWith(q);
            if (run.size() >= kMinLine) {
                for (ColorBlock* b : run) {
                    const int bh = hashOf(b->getRow(), b->getCol());
                    records[bh].inCol = true;
                    records[bh].colLength = static_cast<int>(run.size());
                    records[bh].colour = b->getTypeID();
                    colScanned[bh] = true;
                    if (!queued[bh]) {
                        queued[bh] = true;
                        queue.push_back(b);
                    }
                }
            }
        }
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
    // Horizontal pass: the run's length is recorded at its leftmost piece only.
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize;) {
            ColorBlock* block = at(row, col);
            if (block && block->isGem()) {
                const auto run = getMatchRowWith(block);
                if (run.size() >= kMinLine) {
                    for (ColorBlock* b : run) records[hashOf(b->getRow(), b->getCol())].inRow = true;
                    records[hashOf(run.front()->getRow(), run.front()->getCol())].rowLength =
                        static_cast<int>(run.size());
                    col = run.back()->getCol() + 1;
                    continue;
                }
            }
            ++col;
        }
    }
    // Vertical pass: the length goes to the run's bottom piece.
    for (int col = 0; col < kSize; ++col) {
        for (int row = 0; row < kSize;) {
            ColorBlock* block = at(row, col);
            if (block && block->isGem()) {
                const auto run = getMatchColWith(block);
                if (run.size() >= kMinLine) {
                    for (ColorBlock* b : run) records[hashOf(b->getRow(), b->getCol())].inCol = true;
                    records[hashOf(run.front()->getRow(), run.front()->getCol())].colLength =
                        static_cast<int>(run.size());
                    row = run.back()->getRow() + 1;
                    continue;
                }
            }
            ++row;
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
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize;) {
            ColorBlock* block = at(row, col);
            if (block) {
                auto run = getMatchRowWith(block);
                if (run.size() == 2) {
                    pairs.push_back(std::move(run));
                    col += 2;
                    continue;
                }
            }
            ++col;
        }
    }
    for (int col = 0; col < kSize; ++col) {
        for (int row = 0; row < kSize;) {
            ColorBlock* block = at(row, col);
            if (block) {
                auto run = getMatchColWith(block);
                if (run.size() == 2) {
                    pairs.push_back(std::move(run));
                    row += 2;
                    continue;
                }
            }
            ++row;
        }
    }
    return pairs;
}
