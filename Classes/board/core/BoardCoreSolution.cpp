// Possible moves on the board core, the hint and the rearrangement of a board that offers no move.
#include <algorithm>

#include "board/core/BoardCore.h"
#include "engine/Log.h"

namespace {
// One limit for three loops: redraws of a single gem, recolourings of the whole board, and
// fillings around a planted move.
constexpr int kRecolourTries = 64;
constexpr float kShuffleTime = 2.5f;  // every piece shrinks away, waits and pops up in 2.5 s
}  // namespace

// Repeats until the board has no ready line and at least one possible move, which becomes the
// hint. Plain shuffles come first; after kMaxShuffleTries of them the gems are recoloured instead.
// Each way out of the loop leads to checkSolutionComplete or to a delayed task, so a board that
// cannot be helped is still handed on.
void BoardCore::checkSolution(bool animate) {
    bool shuffled = false;
    int tries = 0;
    for (;;) {
        // A ready line alone forces a rearrangement, and the search for a hint is skipped for that
        // round.
        bool rearrange = !getAllMatchList().empty();
        if (!rearrange) {
            hintPieces_ = getSolutionRandom();
            rearrange = hintPieces_.empty();
        }
        if (!rearrange) break;
        std::vector<int> gems = getShufflableBlocks();
        // With nothing to shuffle, another round would find the same board, so the loop ends here
        // without a hint.
        if (gems.empty()) {
            engine::log("NO POSSIBLE MOVE, NOTHING CAN CHANGE ITS POSITION...BUG!");
            hintPieces_.clear();
            break;
        }
        if (tries >= kMaxShuffleTries) {
            // No arrangement of these gems offers a move without a ready line: give the movable
            // gems fresh colours chosen so that one exists.
            rebuildWithGuaranteedMove();
            shuffled = true;
            hintPieces_.clear();
            // The rebuild can fail as well, so its result is tested again before a hint is taken
            // from it.
            if (getAllMatchList().empty()) hintPieces_ = getSolutionRandom();
            if (hintPieces_.empty())
                engine::log("NO POSSIBLE MOVE CAN BE MADE ON THIS BOARD, IT IS HANDED BACK AS IT IS");
            break;
        }
        ++tries;
        shuffled = true;
        shuffleOnce(gems);
    }
    // Stays 0 when nothing was shuffled, when `animate` is off or when no gem can move; the check
    // then completes within this call.
    float longest = 0.0f;
    if (shuffled) {
        for (int id : getShufflableBlocks()) {
            // The piece is put in its new cell when its shrink is over, long after any landing
            // bounce has ended.
            CorePiece& p = pieces_[id];
            p.bouncing = false;
            cellPosition(p.row, p.col, p.x, p.y);
            // Each piece starts its shrink after a random wait; all reappear together.
            float wait = -1.0f;
            if (animate) {
                // A draw of 37 gives 0.37 s, and the range is 0.01 to 1 s. Without animation no
                // number is drawn, so the two modes leave the random sequence at different points.
                wait = static_cast<float>(random_.range(1, 100)) / 100.0f;
                longest = std::max(longest, kShuffleTime);
            }
            emit(BoardEventKind::PieceShuffled, id, p.row, p.col, 0, 0, wait);
        }
        // Counts once per call, however many shuffles it took.
        ++rearrangements_;
        emit(BoardEventKind::Shuffled, -1, 0, 0, 0, 0, longest);
    }
    if (longest <= 0.0f) {
        checkSolutionComplete();
    } else {
        runAfter(longest, CoreTask{TASK_SOLUTION_DONE});
    }
}

// Deals the gems' own cells out among them again, so each cell gets exactly one gem and pieces
// that cannot move keep their places. All cells are read before the first gem is placed.
void BoardCore::shuffleOnce(std::vector<int>& gems) {
    std::vector<int> cells;
    cells.reserve(gems.size());
    for (int id : gems) cells.push_back(pieces_[id].hash());
    // Fisher-Yates shuffle: going down from the last entry, each swaps with a random one at or
    // below it.
    for (int i = static_cast<int>(cells.size()) - 1; i > 0; --i)
        std::swap(cells[i], cells[random_.range(0, i)]);
    for (size_t j = 0; j < gems.size(); ++j) {
        // The cell number splits back into row and column: with a kSize of 9, cell 31 is row 3,
        // column 4.
        setCell(gems[j], cells[j] / kSize, cells[j] % kSize);
        setTarget(gems[j], cells[j] / kSize, cells[j] % kSize);
    }
}

// Changes colours instead of places: first random colours for the whole board, then a move planted
// by hand with the rest recoloured around it. It returns nothing and can run out of attempts,
// leaving the last colours tried, so the caller must look at the board again.
void BoardCore::rebuildWithGuaranteedMove() {
    std::vector<int> gems;
    for (int id : getShufflableBlocks()) {
        // Wild cards and pieces without a colour are left as they are; other specials get a new
        // colour but keep their special kind.
        if (pieces_[id].magicType != MAGIC_WILDCARD && pieces_[id].getTypeID() > 0) gems.push_back(id);
    }
    const int colours = colourCount();
    auto recolour = [&](int id) {
        CorePiece& gem = pieces_[id];
        gem.changeType(BLOCK_GEM, random_.range(1, colours), gem.magicType);
        // Redraws while the gem completes a line where it stands. After the last try a line may
        // remain, which is why settled() judges the whole board.
        for (int t = 0; t < kRecolourTries && !getMatchByDropping(id).empty(); ++t)
            pieces_[id].changeType(BLOCK_GEM, random_.range(1, colours), pieces_[id].magicType);
    };
    // The same two conditions checkSolution asks for. getSolutionRandom can draw random numbers,
    // so even this test may advance the sequence.
    auto settled = [&] { return getAllMatchList().empty() && !getSolutionRandom().empty(); };

    for (int attempt = 0; attempt < kRecolourTries; ++attempt) {
        for (int id : gems) recolour(id);
        if (settled()) {
            engine::log("NO ARRANGEMENT OFFERED A MOVE, THE MOVABLE GEMS GOT FRESH COLOURS");
            return;
        }
    }
    // Random colours found nothing (a small or cramped board): plant a move. Three gems P, B, C
    // of one colour around a fourth gem A of another, so that swapping A and C lines up P, C, B.
    if (colours < 2) return;
    auto movableGem = [&](int row, int col) -> int {
        const int id = getBlock(row, col);
        if (id < 0 || std::find(gems.begin(), gems.end(), id) == gems.end()) return -1;
        return id;
    };
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            // Row P A B with C above or below A; column P A B with C left or right of A.
            const int shapes[4][6] = {
                {0, 1, 0, 2, 1, 1}, {0, 1, 0, 2, -1, 1}, {1, 0, 2, 0, 1, 1}, {1, 0, 2, 0, 1, -1}};
            // Each shape holds the offsets of A, B and C from P. The first one, from P at (3, 2),
            // gives A (3, 3), B (3, 4) and C (4, 3); swapping A and C fills columns 2 to 4 of row
            // 3 with one colour.
            for (const auto& s : shapes) {
                const int p = movableGem(row, col);
                const int a = movableGem(row + s[0], col + s[1]);
                const int b = movableGem(row + s[2], col + s[3]);
                const int c = movableGem(row + s[4], col + s[5]);
                if (p < 0 || a < 0 || b < 0 || c < 0) continue;
                for (int x = 1; x <= colours; ++x) {
                    // The next colour, wrapping round at the end: of 6 colours, 2 gives 3 and 6
                    // gives 1. With at least two colours it differs from x, so the planted line is
                    // not ready before the swap.
                    const int y = x % colours + 1;
                    for (int g : {p, b, c}) pieces_[g].changeType(BLOCK_GEM, x, pieces_[g].magicType);
                    pieces_[a].changeType(BLOCK_GEM, y, pieces_[a].magicType);
                    for (int attempt = 0; attempt < kRecolourTries; ++attempt) {
                        for (int gem : gems) {
                            // The four planted gems keep their colours, otherwise the move would
                            // be lost while the rest is redrawn.
                            if (gem != p && gem != a && gem != b && gem != c) recolour(gem);
                        }
                        if (settled()) {
                            engine::log("NO ARRANGEMENT OFFERED A MOVE, A MOVE WAS PLANTED AT %d, %d", row,
                                        col);
                            return;
                        }
                    }
                }
            }
        }
    }
}

void BoardCore::checkSolutionComplete() {
    enableUserOp();
    emit(BoardEventKind::PlayerTurn, -1, 0, 0);
}

// Answers the pieces of one possible move, or an empty list. It prefers a wild card beside a gem,
// then two neighbouring specials, then a pair with a third gem in reach, and last two gems with a
// gap between them.
std::vector<int> BoardCore::getSolutionRandom() {
    for (int wild : order_) {
        if (pieces_[wild].magicType != MAGIC_WILDCARD || !canMove(wild)) continue;
        const int gem = randomNeighbour(wild, false);
        if (gem >= 0) return {wild, gem};
    }
    for (int special : order_) {
        if (pieces_[special].magicType == MAGIC_NONE || !canMove(special)) continue;
        const int other = randomNeighbour(special, true);
        if (other >= 0) return {special, other};
    }
    // The pairs are shuffled so that the first one that can be completed is a random choice.
    auto pairs = getAllMatch2List();
    for (int i = static_cast<int>(pairs.size()) - 1; i > 0; --i)
        std::swap(pairs[i], pairs[random_.range(0, i)]);
    for (const auto& pair : pairs) {
        const int third = getAvailableMatchFor(pair);
        if (third >= 0) return {pair[0], pair[1], third};
    }
    // Gap moves: two like gems with one cell between them and a third beside the gap. With p at
    // (2, 2) and b at (2, 4), a gem cc at (3, 3) completes the row by changing places with a at
    // (2, 3). Both a and cc must be able to move, while p and b stay put.
    auto same = [&](int p, int q) { return p >= 0 && q >= 0 && pieces_[p].isSameGemWith(pieces_[q]); };
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const int p = getBlock(r, c);
            if (p < 0 || !pieces_[p].isGem()) continue;
            const int a = getBlock(r, c + 1);
            const int b = getBlock(r, c + 2);
            const int cc = getBlock(r + 1, c + 1);
            const int d = getBlock(r - 1, c + 1);
            // From here the same test runs along the column: e is the gap, f the far gem, g and h
            // the cells on either side of the gap.
            const int e = getBlock(r + 1, c);
            const int f = getBlock(r + 2, c);
            const int g = getBlock(r + 1, c + 1);
            const int h = getBlock(r + 1, c - 1);
            if (a >= 0 && b >= 0 && cc >= 0 && canMove(a) && canMove(cc) && same(p, b) && same(p, cc))
                return {p, b, cc};
            if (a >= 0 && b >= 0 && d >= 0 && canMove(a) && canMove(d) && same(p, b) && same(p, d))
                return {p, b, d};
            if (e >= 0 && f >= 0 && g >= 0 && canMove(e) && canMove(g) && same(p, f) && same(p, g))
                return {p, f, g};
            if (e >= 0 && f >= 0 && h >= 0 && canMove(e) && canMove(h) && same(p, f) && same(p, h))
                return {p, f, h};
        }
    }
    return {};
}

// Only the base type and the freedom to move count, so gems with a special kind are shuffled as
// well.
std::vector<int> BoardCore::getShufflableBlocks() const {
    std::vector<int> gems;
    for (int id : order_) {
        if (pieces_[id].baseType == BLOCK_GEM && canMove(id)) gems.push_back(id);
    }
    return gems;
}

// Looks past both ends of a pair of neighbours for a gem of the same colour that one swap brings
// into line. Answers its id, or -1. A pair that does not share a column is read as lying in the
// row of its first piece.
int BoardCore::getAvailableMatchFor(const std::vector<int>& pair) const {
    if (pair.size() < 2) return -1;
    const CorePiece& p = pieces_[pair[0]];
    const CorePiece& q = pieces_[pair[1]];
    auto candidate = [&](int row, int col) -> int {
        const int id = getBlock(row, col);
        return (id >= 0 && canMove(id) && p.isSameGemWith(pieces_[id])) ? id : -1;
    };
    auto firstOf = [&](std::initializer_list<std::pair<int, int>> cells) -> int {
        for (const auto& cell : cells) {
            const int id = candidate(cell.first, cell.second);
            if (id >= 0) return id;
        }
        return -1;
    };
    if (p.col == q.col) {
        const int c = p.col;
        const int t = std::max(p.row, q.row);
        const int b = std::min(p.row, q.row);
        // The piece next to the end has to give up its cell, so it must be movable too. For a pair
        // in rows 3 and 4 of column 2 that cell is (5, 2), and the third gem may come from (5, 1),
        // (6, 2) or (5, 3).
        if (canMove(getBlock(t + 1, c))) {
            const int id = firstOf({{t + 1, c - 1}, {t + 2, c}, {t + 1, c + 1}});
            if (id >= 0) return id;
        }
        if (canMove(getBlock(b - 1, c))) {
            const int id = firstOf({{b - 1, c - 1}, {b - 2, c}, {b - 1, c + 1}});
            if (id >= 0) return id;
        }
        return -1;
    }
    const int r = p.row;
    const int l = std::min(p.col, q.col);
    const int rr = std::max(p.col, q.col);
    if (canMove(getBlock(r, l - 1))) {
        const int id = firstOf({{r, l - 2}, {r + 1, l - 1}, {r - 1, l - 1}});
        if (id >= 0) return id;
    }
    if (canMove(getBlock(r, rr + 1))) {
        const int id = firstOf({{r, rr + 2}, {r + 1, rr + 1}, {r - 1, rr + 1}});
        if (id >= 0) return id;
    }
    return -1;
}

// A random movable neighbour (left, right, above, below): a gem, or with `specials` a special.
int BoardCore::randomNeighbour(int id, bool specials) {
    std::vector<int> around;
    const int row = pieces_[id].row;
    const int col = pieces_[id].col;
    for (const auto& cell : {std::pair{row, col - 1}, {row, col + 1}, {row + 1, col}, {row - 1, col}}) {
        const int n = getBlock(cell.first, cell.second);
        if (n < 0 || !canMove(n)) continue;
        if (specials ? pieces_[n].magicType != MAGIC_NONE : pieces_[n].isGem()) around.push_back(n);
    }
    if (around.empty()) return -1;
    // The range is closed, hence size - 1. An empty neighbourhood has returned before this,
    // without using up a draw.
    return around[random_.range(0, static_cast<int>(around.size()) - 1)];
}
