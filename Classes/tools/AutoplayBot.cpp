#include "tools/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <map>

#include "Common/FindUtils.h"

namespace {
using Piece = BotBoard::Piece;
using Grid = std::array<Piece, BotBoard::kCells>;
constexpr int kSize = BotBoard::kSize;

// Values, in plain-gem units.
constexpr double kGoalValue = 12.0;      // one open goal count met
constexpr double kSpentGoalValue = 0.3;  // the same thing once its count is met
constexpr double kPartialHit = 0.4;      // a cover layer or a tile strength broken, of a full goal value
constexpr double kTreasureRow = 9.0;     // a treasure coming one row down
constexpr double kTreasureExit = 30.0;   // a treasure reaching its exit
constexpr double kLookAhead = 0.5;       // discount of a line made by falling pieces
constexpr double kLowBoard = 0.05;       // per row below the top, for the lowest destroyed piece

double specialValue(int magic) {
    switch (magic) {
        case 3002:
        case 3003:
            return 4.0;
        case 3004:
            return 6.0;
        case 3005:
            return 9.0;
        default:
            return 0.0;
    }
}

int rowOf(int h) {
    return h / kSize;
}
int colOf(int h) {
    return h % kSize;
}

// The run through a piece along one axis, in board order (the piece included).
std::vector<int> runThrough(const Grid& g, int h, bool horizontal) {
    const Piece& p = g[h];
    if (!p.isGem()) return {};
    std::vector<int> run{h};
    const int dr = horizontal ? 0 : 1;
    const int dc = horizontal ? 1 : 0;
    for (int k = 1;; ++k) {
        const int r = rowOf(h) - dr * k, c = colOf(h) - dc * k;
        if (!BotBoard::onBoard(r, c) || !g[BotBoard::hashOf(r, c)].sameGem(p)) break;
        run.insert(run.begin(), BotBoard::hashOf(r, c));
    }
    for (int k = 1;; ++k) {
        const int r = rowOf(h) + dr * k, c = colOf(h) + dc * k;
        if (!BotBoard::onBoard(r, c) || !g[BotBoard::hashOf(r, c)].sameGem(p)) break;
        run.push_back(BotBoard::hashOf(r, c));
    }
    return run;
}

// The lines a swapped piece makes and the special they leave, by the game's swap rules.
struct SwapLine {
    std::vector<int> cells;
    int magic = 3001;
};

SwapLine swapLine(const Grid& g, int h) {
    SwapLine line;
    const std::vector<int> row = runThrough(g, h, true);
    const std::vector<int> col = runThrough(g, h, false);
    const bool rowTaken = row.size() > 2;
    if (rowTaken) line.cells = row;
    if (col.size() > 2) {
        for (int c : col) {
            if (!(rowTaken && c == h)) line.cells.push_back(c);
        }
    }
    int rowLength = 0, colLength = 0;
    for (int c : line.cells) {
        rowLength += rowOf(c) == rowOf(h) ? 1 : 0;
        colLength += colOf(c) == colOf(h) ? 1 : 0;
    }
    if (rowLength > 4 || colLength > 4) {
        line.magic = 3005;
    } else if (rowLength >= 3 && colLength >= 3) {
        line.magic = 3004;
    } else if (rowLength == 4) {
        line.magic = 3003;
    } else if (colLength == 4) {
        line.magic = 3002;
    }
    return line;
}

// What a swap sets off: hits on cells, specials fired in turn.
class Blast {
  public:
    explicit Blast(const Grid& grid) : g_(grid) {}

    // A hit from a match or a colour sweep: a destroyed gem hits its breakable neighbours.
    void matchHit(int h) { hit(h, true, false); }
    // A hit from a row, column or board sweep; treasures are passed over.
    void sweepHit(int h) { hit(h, false, true); }
    // Destroys every gem of a colour with colour-sweep hits.
    void colourSweep(int colour) {
        for (int h = 0; h < BotBoard::kCells; ++h) {
            if (g_[h].isGem() && g_[h].colour == colour && g_[h].magic != 3005) matchHit(h);
        }
    }
    void row(int r) {
        if (r < 0 || r >= kSize) return;
        for (int c = 0; c < kSize; ++c) sweepHit(BotBoard::hashOf(r, c));
    }
    void col(int c) {
        if (c < 0 || c >= kSize) return;
        for (int r = 0; r < kSize; ++r) sweepHit(BotBoard::hashOf(r, c));
    }
    // Fires a special standing at h.
    void fire(int h, int magic, int target) {
        const int r = rowOf(h), c = colOf(h);
        switch (magic) {
            case 3002:
            case 3011:
                col(c);
                break;
            case 3003:
            case 3010:
                row(r);
                break;
            case 3004:
            case 3006:
            case 3012:
                col(c);
                row(r);
                break;
            case 3007:
                col(c);
                row(r - 1);
                row(r);
                row(r + 1);
                break;
            case 3008:
                for (int d = -1; d <= 1; ++d) {
                    col(c + d);
                    row(r + d);
                }
                break;
            case 3005:
                colourSweep(target > 0 ? target : commonColour());
                break;
            case 3013:
                for (int k = 0; k < BotBoard::kCells; ++k) sweepHit(k);
                break;
            default:
                break;
        }
    }
    // Fires the specials destroyed so far, and those they destroy, until none is left.
    void settle() {
        while (!pending_.empty()) {
            const int h = pending_.back();
            pending_.pop_back();
            fire(h, g_[h].magic, 0);
        }
    }

    bool destroyed(int h) const { return hits_[h] > 0 && hits_[h] >= g_[h].hitsToBreak; }
    int hits(int h) const { return hits_[h]; }
    const Grid& grid() const { return g_; }
    // Marks a piece as already set off (a combination fires it by itself).
    void markFired(int h) { fired_[h] = true; }

  private:
    void hit(int h, bool adjacency, bool sweep) {
        const Piece& p = g_[h];
        if (p.isEmpty() || p.hitsToBreak <= 0) return;
        if (sweep && p.kind == 1002) return;
        if (destroyed(h)) return;
        ++hits_[h];
        if (!destroyed(h)) return;
        if (p.magic != 3001 && !fired_[h]) {
            fired_[h] = true;
            pending_.push_back(h);
        }
        if (!adjacency || !p.isGem()) return;
        const int r = rowOf(h), c = colOf(h);
        const int around[4][2] = {{r, c - 1}, {r, c + 1}, {r + 1, c}, {r - 1, c}};
        for (const auto& n : around) {
            if (!BotBoard::onBoard(n[0], n[1])) continue;
            const int k = BotBoard::hashOf(n[0], n[1]);
            if (!g_[k].adjacentHit || adjacencyHit_[k] || destroyed(k)) continue;
            adjacencyHit_[k] = true;
            ++hits_[k];
        }
    }
    int commonColour() const {
        std::array<int, 8> count{};
        for (const Piece& p : g_) {
            if (p.isGem() && p.colour >= 1 && p.colour <= 6) ++count[p.colour];
        }
        return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    }

    Grid g_;
    std::array<int, BotBoard::kCells> hits_{};
    std::array<bool, BotBoard::kCells> adjacencyHit_{};
    std::array<bool, BotBoard::kCells> fired_{};
    std::vector<int> pending_;
};

// Counts goal progress, giving full value only while a goal count is open.
class GoalTally {
  public:
    explicit GoalTally(const BotBoard& board) : board_(board) {}
    double add(int code, double share = 1.0) {
        const int need = board_.need(code);
        if (need <= 0 && !isGoal(code)) return 0.0;
        const double before = used_[code];
        used_[code] += share;
        if (before + share <= need) return kGoalValue * share;
        if (before >= need) return kSpentGoalValue * share;
        return kGoalValue * (need - before) + kSpentGoalValue * (before + share - need);
    }

  private:
    bool isGoal(int code) const {
        for (size_t i = 0; i + 1 < board_.goals.size(); i += 2) {
            if (board_.goals[i] == code) return true;
        }
        return false;
    }
    const BotBoard& board_;
    std::map<int, double> used_;
};

// Lets the pieces left standing fall straight down into the gaps (refills are unknown) and
// counts the lines they make.
double lookAhead(const BotBoard& board, Grid after, const std::array<bool, BotBoard::kCells>& gone,
                 GoalTally& tally) {
    std::array<bool, BotBoard::kCells> moved{};
    for (int c = 0; c < kSize; ++c) {
        // Empty board cells of the column waiting for a piece, lowest first; pieces fall through
        // holes, and a piece that cannot move holds up everything above it.
        std::vector<int> gaps;
        size_t next = 0;
        for (int r = 0; r < kSize; ++r) {
            const int h = BotBoard::hashOf(r, c);
            if (!board.cells[h].available) continue;
            if (gone[h]) {
                gaps.push_back(r);
                continue;
            }
            if (!after[h].movable) {
                gaps.clear();
                next = 0;
                continue;
            }
            if (next < gaps.size()) {
                const int t = BotBoard::hashOf(gaps[next++], c);
                after[t] = after[h];
                after[h] = Piece{};
                moved[t] = true;
                gaps.push_back(r);
            }
        }
    }
    double value = 0.0;
    std::array<bool, BotBoard::kCells> counted{};
    for (int h = 0; h < BotBoard::kCells; ++h) {
        if (!moved[h]) continue;
        for (bool horizontal : {true, false}) {
            const std::vector<int> run = runThrough(after, h, horizontal);
            if (run.size() < 3) continue;
            for (int k : run) {
                if (counted[k]) continue;
                counted[k] = true;
                value += kLookAhead + tally.add(after[k].colour, kLookAhead);
            }
        }
    }
    return value;
}

}  // namespace

AutoplayBot::Evaluation AutoplayBot::evaluate(const BotBoard& board, const SwapMove& move) {
    Evaluation eval;
    const int ha = BotBoard::hashOf(move.row, move.col);
    if (!BotBoard::onBoard(move.targetRow(), move.targetCol())) return eval;
    const int hb = BotBoard::hashOf(move.targetRow(), move.targetCol());
    const Piece& a = board.pieces[ha];
    const Piece& b = board.pieces[hb];
    if (a.isEmpty() || b.isEmpty() || !a.movable || !b.movable) return eval;

    Grid g = board.pieces;
    std::swap(g[ha], g[hb]);
    // After the swap A stands in hb and B in ha.
    const int code = FindUtils::getMagicMatchType(a.isGem() ? a.magic : 3001, b.isGem() ? b.magic : 3001);
    std::vector<std::pair<int, int>> specialsMade;  // (cell, magic)
    Blast blast(g);

    switch (code) {
        case 0: {
            const SwapLine lineA = swapLine(g, hb);
            const SwapLine lineB = swapLine(g, ha);
            if (lineA.cells.empty() && lineB.cells.empty()) return eval;
            for (int h : lineB.cells) blast.matchHit(h);
            for (int h : lineA.cells) blast.matchHit(h);
            if (lineA.magic != 3001) specialsMade.push_back({hb, lineA.magic});
            if (lineB.magic != 3001) specialsMade.push_back({ha, lineB.magic});
            break;
        }
        case 1: {
            const bool aWild = a.magic == 3005;
            const Piece& other = aWild ? b : a;
            if (!other.isGem()) return eval;
            const int wild = aWild ? hb : ha;
            blast.markFired(wild);
            blast.matchHit(wild);
            blast.colourSweep(other.colour);
            break;
        }
        case 2:
        case 3:
        case 4: {
            const int magic = code == 2 ? 3006 : code == 3 ? 3007 : 3008;
            blast.markFired(hb);
            blast.markFired(ha);
            blast.matchHit(hb);
            blast.fire(hb, magic, 0);
            break;
        }
        case 5:
        case 6: {
            const bool aWild = a.magic == 3005;
            const Piece& special = aWild ? b : a;
            const int colour = special.colour;
            const int at = aWild ? ha : hb;
            blast.markFired(at);
            blast.matchHit(at);
            blast.fire(at, code == 5 ? 3003 : 3004, 0);
            int k = 0;
            for (int h = 0; h < BotBoard::kCells; ++h) {
                const Piece& p = g[h];
                if (!p.isGem() || p.magic != 3001 || p.colour != colour) continue;
                blast.markFired(h);
                blast.matchHit(h);
                blast.fire(h, code == 6 ? 3004 : (k++ % 2 ? 3002 : 3003), 0);
            }
            break;
        }
        case 7:
            blast.markFired(ha);
            blast.markFired(hb);
            blast.matchHit(hb);
            blast.fire(hb, 3013, 0);
            break;
        default:
            return eval;
    }
    blast.settle();
    eval.accepted = true;

    GoalTally tally(board);
    double value = 0.0;
    int lowest = kSize;
    std::array<bool, BotBoard::kCells> gone{};
    for (int h = 0; h < BotBoard::kCells; ++h) {
        const int hits = blast.hits(h);
        if (hits == 0) continue;
        const Piece& p = g[h];
        const BotBoard::Cell& cell = board.cells[h];
        lowest = std::min(lowest, rowOf(h));
        if (!blast.destroyed(h)) {
            // Cover layers broken: progress towards what the cover holds.
            const double share = kPartialHit * std::min(hits, p.coverLevel) / std::max(1, p.hitsToBreak);
            value += p.kind == 1001 ? 0.3 : tally.add(p.kind, share) + 0.3;
            continue;
        }
        gone[h] = true;
        ++eval.destroyed;
        value += 1.0;
        if (p.isGem()) {
            value += tally.add(p.colour);
            if (p.magic != 3001) value += tally.add(p.magic);
            if (cell.ground != 0 && cell.groundLevel > 0) {
                value += tally.add(cell.ground, cell.groundLevel == 1 ? 1.0 : kPartialHit);
            }
        } else {
            value += tally.add(p.kind);
        }
    }
    for (const auto& [h, magic] : specialsMade) {
        value += specialValue(magic);
        gone[h] = false;  // the special takes the cell
        g[h].kind = 1001;
        g[h].magic = magic;
        g[h].movable = true;
        g[h].hitsToBreak = 1;
    }

    // Treasures fall by the gaps opened below them and leave at an exit cell.
    if (board.need(1002) > 0) {
        for (int h = 0; h < BotBoard::kCells; ++h) {
            if (g[h].kind != 1002 || gone[h]) continue;
            const int r = rowOf(h), c = colOf(h);
            int fall = 0;
            for (int below = r - 1; below >= 0; --below) {
                const int k = BotBoard::hashOf(below, c);
                if (!board.cells[k].available) continue;
                if (gone[k]) {
                    ++fall;
                } else if (!g[k].movable) {
                    break;
                }
            }
            // The swap itself may have brought it down (or up) a row.
            const int fromRow = h == ha ? rowOf(hb) : h == hb ? rowOf(ha) : r;
            const double rows = fall + (fromRow - r);
            value += kTreasureRow * rows;
            int landing = r - fall;
            if (board.cells[BotBoard::hashOf(std::max(landing, 0), c)].exit && rows > 0)
                value += kTreasureExit;
        }
    }
    Grid after = g;
    for (int h = 0; h < BotBoard::kCells; ++h) {
        if (gone[h]) after[h] = Piece{};
    }
    value += lookAhead(board, after, gone, tally);
    value += kLowBoard * (kSize - 1 - lowest);
    eval.value = value;
    return eval;
}

std::optional<SwapMove> AutoplayBot::choose(const BotBoard& board, const std::vector<SwapMove>& avoid) {
    std::optional<SwapMove> best;
    double bestValue = 0.0;
    for (const SwapMove& move : board.candidateSwaps()) {
        if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) continue;
        const Evaluation eval = evaluate(board, move);
        if (!eval.accepted) continue;
        if (!best || eval.value > bestValue) {
            best = move;
            bestValue = eval.value;
        }
    }
    return best;
}
