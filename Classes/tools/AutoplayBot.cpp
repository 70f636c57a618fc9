#include "tools/AutoplayBot.h"

#include <algorithm>

#include "board/core/BoardCore.h"
#include "board/core/SwapPrecheck.h"

namespace {
constexpr int kSize = BoardCore::kSize;
// The bot's copies draw from a generator of their own, seeded alike for every swap.
constexpr uint32_t kLookSeed = 0x0B07u;

// Values, in plain-gem units.
constexpr double kGoalValue = 12.0;     // one open goal count met
constexpr double kPartialHit = 0.4;     // a cover layer or a tile strength broken, of a full goal value
constexpr double kCoverValue = 0.3;     // any cover layer broken
constexpr double kTreasureRow = 9.0;    // a treasure coming one row down
constexpr double kTreasureExit = 30.0;  // a treasure reaching its exit
constexpr double kLowBoard = 0.05;      // per row below the top, for the lowest destroyed piece
constexpr double kWin = 1000.0;         // the swap meets the whole goal

double specialValue(int magic) {
    switch (magic) {
        case MAGIC_COL:
        case MAGIC_ROW:
            return 4.0;
        case MAGIC_CROSS:
            return 6.0;
        case MAGIC_WILDCARD:
            return 9.0;
        default:
            return 0.0;
    }
}

// The copies' generator as seeding leaves it, seeded once: copying it is cheaper than seeding.
const BoardRandom& lookGenerator() {
    static const BoardRandom seeded = [] {
        BoardRandom random;
        random.seed(kLookSeed);
        return random;
    }();
    return seeded;
}

// True while a goal code still has a count open.
bool open(const BoardCore& board, int code) {
    return board.getCurrentNeed(code) > 0;
}

// Rows a treasure will come down through the gaps destroyed pieces leave below it.
int fallRows(const BoardCore& after, const CorePiece& treasure) {
    int rows = 0;
    for (int row = treasure.row - 1; row >= 0; --row) {
        if (!after.isSlotAvailable(row, treasure.col)) continue;
        const int below = after.getBlockOfAnyState(row, treasure.col);
        if (below < 0 || after.piece(below).dead) {
            ++rows;
        } else if (!after.canMove(below)) {
            break;
        }
    }
    return rows;
}
}  // namespace

std::vector<SwapMove> AutoplayBot::candidateSwaps(const BoardCore& board) {
    std::vector<SwapMove> swaps;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const int a = board.getBlock(row, col);
            if (a < 0 || !board.canMove(a)) continue;
            if (col + 1 < kSize && board.canMove(board.getBlock(row, col + 1)))
                swaps.push_back({row, col, SwapDirection::Right});
            if (row + 1 < kSize && board.canMove(board.getBlock(row + 1, col)))
                swaps.push_back({row, col, SwapDirection::Up});
        }
    }
    return swaps;
}

AutoplayBot::Evaluation AutoplayBot::evaluate(const BoardCore& board, const SwapMove& move) {
    BoardCore copy;
    return evaluate(board, move, copy);
}

AutoplayBot::Evaluation AutoplayBot::evaluate(const BoardCore& board, const SwapMove& move, BoardCore& copy) {
    return evaluate(board, move, copy, SwapPrecheck(board));
}

AutoplayBot::Evaluation AutoplayBot::evaluate(const BoardCore& board, const SwapMove& move, BoardCore& copy,
                                              const SwapPrecheck& precheck) {
    Evaluation eval;
    // Most swaps make nothing: those the game surely refuses are not tried on a copy.
    if (precheck.surelyRefused(move.row, move.col, move.targetRow(), move.targetCol())) return eval;
    copy = board;  // into the same copy again and again: its storage is reused
    copy.random() = lookGenerator();
    copy.setRecordEvents(true);
    if (!copy.previewSwap(move.row, move.col, move.targetRow(), move.targetCol())) return eval;
    eval.accepted = true;

    double value = 0.0;
    const std::vector<int>& before = board.getCollectNeeds();
    const std::vector<int>& after = copy.getCollectNeeds();
    for (size_t i = 1; i < before.size() && i < after.size(); i += 2)
        value += kGoalValue * (before[i] - after[i]);
    if (copy.isGoalReached()) value += kWin;

    int lowest = kSize;
    for (const BoardEvent& e : copy.events()) {
        switch (e.kind) {
            case BoardEventKind::Dying:
                ++eval.destroyed;
                value += 1.0;
                lowest = std::min(lowest, e.row);
                break;
            case BoardEventKind::SpecialMade:
                value += specialValue(e.a);
                break;
            case BoardEventKind::CoverBroken:
                value += kCoverValue;
                if (e.piece >= 0 && open(board, copy.piece(e.piece).baseType))
                    value += kPartialHit * kGoalValue / 3.0;
                break;
            case BoardEventKind::GroundBroken:
                if (e.b > 0 && open(board, e.a)) value += kPartialHit * kGoalValue;
                break;
            default:
                break;
        }
    }
    if (open(board, BLOCK_SYMBOL)) {
        for (int id : copy.order()) {
            const CorePiece& p = copy.piece(id);
            if (p.baseType != BLOCK_SYMBOL || p.dead) continue;
            const int rows = fallRows(copy, p) + (board.exists(id) ? board.piece(id).row - p.row : 0);
            value += kTreasureRow * rows;
            if (rows > 0 && copy.setup().isDropPosition(std::max(p.row - rows, 0), p.col))
                value += kTreasureExit;
        }
    }
    if (lowest < kSize) value += kLowBoard * (kSize - 1 - lowest);
    eval.value = value;
    return eval;
}

std::optional<SwapMove> AutoplayBot::choose(const BoardCore& board, const std::vector<SwapMove>& avoid) {
    std::optional<SwapMove> best;
    double bestValue = 0.0;
    BoardCore copy = board;
    const SwapPrecheck precheck(board);
    for (const SwapMove& move : candidateSwaps(board)) {
        if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) continue;
        const Evaluation eval = evaluate(board, move, copy, precheck);
        if (!eval.accepted) continue;
        if (!best || eval.value > bestValue) {
            best = move;
            bestValue = eval.value;
        }
    }
    return best;
}
