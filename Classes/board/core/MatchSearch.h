#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/core/CombinationTable.h"
#include "board/core/CorePiece.h"

// The match searches of the board, over any board that can name the live piece at rest in a cell
// and show its state: around a swapped piece, a flood fill from a landed piece, a scan of the whole
// still board, and the pair scan of the hint search. The board core and the play field run the
// same searches through it.
//
// Board: `using Handle`; `static Handle none()`; `Handle at(int row, int col) const` (none off the
// board or when no live piece rests there); `const CorePiece& stateOf(Handle) const`.
template <class Board>
class MatchSearch {
  public:
    using Handle = typename Board::Handle;

    // A match: its pieces in the order the search met them, the swapped piece it was searched from
    // (swap searches only) and the special it leaves (cell, colour, kind; none = -1/-1/-1/3001).
    struct Match {
        std::vector<Handle> pieces;
        Handle pivot = Board::none();
        int row = -1;
        int col = -1;
        int typeId = -1;
        int magic = MAGIC_NONE;
        bool shaped = false;  // the special was chosen from the match's shape
    };

    explicit MatchSearch(const Board& board) : board_(board) {}

    // The run of same gems through the piece, left to right or bottom to top; empty for a non-gem.
    std::vector<Handle> runThrough(Handle start, bool vertical) const {
        Run run;
        runInto(start, vertical, run);
        return {run.pieces.begin() + run.first, run.pieces.begin() + run.first + run.length};
    }

    // The lines of three or more through a swapped piece; the special is left to magicFor.
    Match bySwitching(Handle start) const {
        Match match;
        Run rowRun, colRun;
        runInto(start, false, rowRun);
        runInto(start, true, colRun);
        const bool rowTaken = rowRun.size() >= kMinLine;
        if (rowTaken) match.pieces.assign(rowRun.begin(), rowRun.end());
        if (colRun.size() >= kMinLine) {
            for (Handle b : colRun) {
                if (rowTaken && b == start) continue;  // the pivot is listed once
                match.pieces.push_back(b);
            }
        }
        match.pivot = start;
        return match;
    }

    // The special a swap match leaves, from the pieces in the pivot's row and column.
    int magicFor(const Match& match) const {
        int rowLength = 0;
        int colLength = 0;
        if (match.pivot != Board::none() && !match.pieces.empty()) {
            const int row = board_.stateOf(match.pivot).row;
            const int col = board_.stateOf(match.pivot).col;
            for (Handle h : match.pieces) {
                if (board_.stateOf(h).row == row) ++rowLength;
                if (board_.stateOf(h).col == col) ++colLength;
            }
        }
        const int line = static_cast<int>(kMinLine);
        return magicForShape(rowLength, colLength, rowLength >= line, colLength >= line);
    }

    // The match a landed piece belongs to, with its special and where it goes.
    Match byDropping(Handle start) const {
        Match match;
        if (start == Board::none() || !board_.stateOf(start).isGem()) return match;
        std::array<CellRecord, kCells> records = freshRecords();
        std::array<bool, kCells> queued{};
        std::array<bool, kCells> rowScanned{};
        std::array<bool, kCells> colScanned{};
        std::vector<Handle> queue{start};
        queued[board_.stateOf(start).hash()] = true;

        // Scans the run of a queued piece along one axis once; every piece of a line of three or
        // more is marked as scanned on that axis and queued for the other.
        auto scan = [&](Handle q, bool vertical) {
            std::array<bool, kCells>& scanned = vertical ? colScanned : rowScanned;
            const int h = board_.stateOf(q).hash();
            if (scanned[h]) return;
            scanned[h] = true;
            Run run;
            runInto(q, vertical, run);
            if (run.size() < kMinLine) return;
            for (Handle b : run) {
                const int bh = board_.stateOf(b).hash();
                CellRecord& rec = records[bh];
                (vertical ? rec.inCol : rec.inRow) = true;
                (vertical ? rec.colLength : rec.rowLength) = static_cast<int8_t>(run.size());
                rec.colour = board_.stateOf(b).getTypeID();
                scanned[bh] = true;
                if (!queued[bh]) {
                    queued[bh] = true;
                    queue.push_back(b);
                }
            }
        };
        for (size_t i = 0; i < queue.size(); ++i) {
            const Handle q = queue[i];
            scan(q, false);
            scan(q, true);
        }
        if (queue.size() < kMinLine) return match;
        match.pieces = queue;
        chooseSpecial(match, records);
        return match;
    }

    // Every match on the board, in the order their first cells are met.
    std::vector<Match> all() const {
        std::array<CellRecord, kCells> records = freshRecords();
        std::array<Handle, kCells> at{};
        for (int h = 0; h < kCells; ++h) {
            at[h] = board_.at(records[h].row, records[h].col);
            records[h].colour = (at[h] != Board::none() && board_.stateOf(at[h]).isGem())
                                    ? board_.stateOf(at[h]).getTypeID()
                                    : -1;
        }
        // One pass along the rows, one along the columns: every piece of a line of three or more is
        // marked for that axis, and the line's length goes to its first piece (leftmost or bottom).
        for (const bool vertical : {false, true}) {
            for (int line = 0; line < kSize; ++line) {
                for (int pos = 0; pos < kSize;) {
                    const Handle h = vertical ? at[hashOf(pos, line)] : at[hashOf(line, pos)];
                    if (h != Board::none() && board_.stateOf(h).isGem()) {
                        Run run;
                        runInto(h, vertical, run);
                        if (run.size() >= kMinLine) {
                            for (Handle b : run) {
                                CellRecord& rec = records[board_.stateOf(b).hash()];
                                (vertical ? rec.inCol : rec.inRow) = true;
                            }
                            CellRecord& first = records[board_.stateOf(run.front()).hash()];
                            (vertical ? first.colLength : first.rowLength) = static_cast<int8_t>(run.size());
                            const CorePiece& last = board_.stateOf(run.back());
                            pos = (vertical ? last.row : last.col) + 1;
                            continue;
                        }
                    }
                    ++pos;
                }
            }
        }
        // Grouping: neighbours above and below join through their column runs, left and right
        // through their row runs.
        std::vector<Match> matches;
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
            Match match;
            for (int gh : group) {
                if (at[gh] != Board::none()) match.pieces.push_back(at[gh]);
            }
            chooseSpecial(match, records);
            matches.push_back(std::move(match));
        }
        return matches;
    }

    // Every run of exactly two, rows first.
    std::vector<std::vector<Handle>> pairs() const {
        std::vector<std::vector<Handle>> found;
        for (const bool vertical : {false, true}) {
            for (int line = 0; line < kSize; ++line) {
                for (int pos = 0; pos < kSize;) {
                    Run run;
                    runInto(vertical ? board_.at(pos, line) : board_.at(line, pos), vertical, run);
                    if (run.size() == 2) {
                        found.push_back({run.begin(), run.end()});
                        pos += 2;
                        continue;
                    }
                    ++pos;
                }
            }
        }
        return found;
    }

    // The special a line shape gives: 5+ wild card, crossing runs a cross, 4 down a column
    // special, 4 across a row special, else none.
    static int magicForShape(int rowLength, int colLength, bool inRow, bool inCol) {
        if (rowLength > 4 || colLength > 4) return MAGIC_WILDCARD;
        if (inRow && inCol) return MAGIC_CROSS;
        if (colLength == 4) return MAGIC_COL;
        if (rowLength == 4) return MAGIC_ROW;
        return MAGIC_NONE;
    }

  private:
    static constexpr int kSize = 9;
    static constexpr int kCells = kSize * kSize;
    static constexpr size_t kMinLine = 3;

    // A run of same gems held without the heap: pieces[first .. first + length), in line order.
    struct Run {
        std::array<Handle, 2 * kSize> pieces{};
        size_t first = kSize;
        size_t length = 0;
        Handle front() const { return pieces[first]; }
        Handle back() const { return pieces[first + length - 1]; }
        const Handle* begin() const { return pieces.data() + first; }
        const Handle* end() const { return pieces.data() + first + length; }
        size_t size() const { return length; }
    };

    // The run of same gems through the piece into `run` (empty for a non-gem).
    void runInto(Handle start, bool vertical, Run& run) const {
        run.first = kSize;
        run.length = 0;
        if (start == Board::none() || board_.stateOf(start).baseType != BLOCK_GEM) return;
        const CorePiece& p = board_.stateOf(start);
        const int dRow = vertical ? 1 : 0;
        const int dCol = vertical ? 0 : 1;
        run.pieces[kSize] = start;
        run.length = 1;
        // A line holds at most kSize cells, so neither end can pass the buffer's.
        for (int k = 1; k < kSize; ++k) {
            const Handle other = board_.at(p.row - k * dRow, p.col - k * dCol);
            if (other == Board::none() || !board_.stateOf(other).isSameGemWith(p)) break;
            run.pieces[--run.first] = other;
            ++run.length;
        }
        for (int k = 1; k < kSize; ++k) {
            const Handle other = board_.at(p.row + k * dRow, p.col + k * dCol);
            if (other == Board::none() || !board_.stateOf(other).isSameGemWith(p)) break;
            run.pieces[run.first + run.length++] = other;
        }
    }

    // What the flood fill and the full scan know of one cell (small: a search fills 81 of them).
    struct CellRecord {
        int colour = -1;
        int8_t row = 0;
        int8_t col = 0;
        int8_t rowLength = 0;  // a line is at most kSize long
        int8_t colLength = 0;
        bool inRow = false;
        bool inCol = false;
        bool visited = false;
    };

    static int hashOf(int row, int col) { return row * kSize + col; }

    static std::array<CellRecord, kCells> freshRecords() {
        std::array<CellRecord, kCells> records{};
        for (int h = 0; h < kCells; ++h) {
            records[h].row = static_cast<int8_t>(h / kSize);
            records[h].col = static_cast<int8_t>(h % kSize);
        }
        return records;
    }

    // Picks the strongest special of a match from the cell records, in the match's order: the
    // first piece that carries the best shape gets it.
    void chooseSpecial(Match& match, const std::array<CellRecord, kCells>& records) const {
        int best = MAGIC_NONE;
        match.row = match.col = match.typeId = -1;
        for (Handle h : match.pieces) {
            const CellRecord& rec = records[board_.stateOf(h).hash()];
            const int magic = magicForShape(rec.rowLength, rec.colLength, rec.inRow, rec.inCol);
            if (CombinationTable::isGreater(magic, best)) {
                best = magic;
                match.row = rec.row;
                match.col = rec.col;
                match.typeId = rec.colour;
            }
        }
        match.magic = best;
        match.shaped = true;
    }

    const Board& board_;
};
