// Player moves on the board core: the swap, the swap check with the combination table, and the
// switch that lets the player act.
#include <algorithm>
#include <cmath>

#include "board/core/BoardCore.h"
#include "board/core/CombinationTable.h"
#include "engine/Log.h"

namespace {
// Seconds between a swap and its check, and again between a refused swap's return and the task
// that closes it.
constexpr float kSwapTime = 0.15f;
// A piece's picture reaches out this far from its centre: a touch inside it picks the piece.
constexpr float kHalfCell = 57.5f;
// Distance from the aimed cell's centre within which a neighbour's picture counts. It is tighter
// than the square test: a piece off by (30, 30) passes kHalfCell, but lies about 42.4 away and is
// passed over.
constexpr float kNeighbourReach = 38.0f;

// Keeps the order of first arrival and drops negative ids, so a piece that belongs to both matches
// of a swap is crushed once.
void appendUnique(std::vector<int>& list, int id) {
    if (id < 0 || std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
}
}  // namespace

// The real move lets the core renumber its pieces, so piece ids held from before this call may be
// stale afterwards.
bool BoardCore::swap(int row, int col, int toRow, int toCol) {
    return startSwap(row, col, toRow, toCol, true);
}

// Picks both pieces by where they are drawn, not by the cells asked for, then moves them at once
// and leaves the verdict to the delayed swap check. A false result means no piece was touched,
// though the event list has been emptied already. After a true result the player's control stays
// off until the check or a later task gives it back.
bool BoardCore::startSwap(int row, int col, int toRow, int toCol, bool renumber) {
    events_.clear();
    if (!userOpEnabled_ || ending_ != Ending::None) return false;
    float fromX = 0.0f, fromY = 0.0f, toX = 0.0f, toY = 0.0f;
    cellPosition(row, col, fromX, fromY);
    cellPosition(toRow, toCol, toX, toY);
    // The finger goes down on the live piece drawn there, then moves onto the neighbour's centre.
    auto drawnAt = [&](float x, float y) {
        // Where pictures overlap, the first live piece in order_ wins.
        for (int id : order_) {
            const CorePiece& p = pieces_[id];
            if (!p.dead && std::fabs(p.x - x) <= kHalfCell && std::fabs(p.y - y) <= kHalfCell) return id;
        }
        return -1;
    };
    int a = drawnAt(fromX, fromY);
    if (a < 0) return false;
    int b = -1;
    for (int id : order_) {
        const CorePiece& p = pieces_[id];
        if (p.dead || std::fabs(p.x - toX) > kHalfCell || std::fabs(p.y - toY) > kHalfCell) continue;
        if (std::hypot(p.x - toX, p.y - toY) > kNeighbourReach) continue;
        // Being drawn close is not enough: the two must also be direct neighbours by cell. From
        // (3, 4) a piece at (3, 5) gives 0 + 1 = 1 and passes, while the diagonal (4, 5) gives 2
        // and is skipped.
        if (std::abs(p.row - pieces_[a].row) + std::abs(p.col - pieces_[a].col) != 1) continue;
        b = id;
        break;
    }
    // No picture fits, so the same step is taken from the cell piece `a` really has. Asked for (3,
    // 4) to (3, 5) with `a` registered at (2, 4), the step (0, 1) leads to (2, 5).
    if (b < 0) b = getBlock(pieces_[a].row + (toRow - row), pieces_[a].col + (toCol - col));
    if (b < 0 || !pieces_[a].canMove() || !pieces_[b].canMove()) return false;

    // The board is still: drop the pieces that have left it before the move (not for a preview,
    // whose copy is thrown away and read against the board by id).
    if (renumber && pieces_.size() > 2 * order_.size()) {
        // Reached once dead entries outnumber the pieces still in order_: with 81 in order_, 163
        // stored pieces trigger it and 162 do not. The answer maps old ids to new ones, so `a` and
        // `b` must be translated before they index pieces_ again.
        const std::vector<int> ids = compactPieces();
        a = ids[a];
        b = ids[b];
    }
    disableUserOp();
    swapA_ = a;
    swapB_ = b;
    // Both cells are saved before either piece moves: the second move needs the cell `a` is
    // leaving, and a refused swap needs both to send the pieces back.
    swapRowA_ = pieces_[a].row;
    swapColA_ = pieces_[a].col;
    swapRowB_ = pieces_[b].row;
    swapColB_ = pieces_[b].col;
    moveToPosByUserMove(a, swapRowB_, swapColB_);
    moveToPosByUserMove(b, swapRowA_, swapColA_);
    // The match is judged only after the slide time, although the cells have changed already.
    runAfter(kSwapTime, CoreTask{TASK_SWAP_CHECK});
    return true;
}

// A swapped piece takes its new cell at once; it slides there in 0.15 s, and stops any bounce.
void BoardCore::moveToPosByUserMove(int id, int row, int col) {
    CorePiece& p = pieces_[id];
    p.bouncing = false;
    setCell(id, row, col);
    setTarget(id, row, col);
    // The slide ends exactly where the picture's own motion ends.
    float x = 0.0f, y = 0.0f;
    cellPosition(row, col, x, y);
    // Start plus full distance is kept as a sum because float rounding can make it differ from x
    // in the last bit.
    p.x = p.x + (x - p.x) * 1.0f;
    p.y = p.y + (y - p.y) * 1.0f;
    emit(BoardEventKind::Swapped, id, row, col);
}

// Judges the swap with both pieces already in their new cells. Each case fills `crush` with the
// pieces to destroy, and combinations also change the two pieces in place. An empty `crush` at the
// end means the swap is refused, so a case that changes a piece must add something to it.
void BoardCore::checkMatchBySwitching() {
    // A piece may have gone during the slide, so both ids are checked before they are used as
    // indexes.
    const int a = exists(swapA_) ? swapA_ : -1;
    const int b = exists(swapB_) ? swapB_ : -1;
    if (a < 0 || b < 0) {
        engine::log("SWAP CHECK: a swapped piece is gone, the board is handed back");
        enableUserOp();
        return;
    }
    CorePiece& pa = pieces_[a];
    CorePiece& pb = pieces_[b];
    std::vector<int> crush;
    std::vector<CoreMagicAdd> adds;
    const MagicMatch combination = CombinationTable::matchOf(pa.magicType, pb.magicType);
    switch (combination) {
        case MATCH_NONE: {
            const CoreMatch ma = getMatchBySwitching(a);
            const CoreMatch mb = getMatchBySwitching(b);
            // Both pieces have swapped cells by now, but a sideways swap still leaves them in one
            // row.
            const bool horizontal = pa.row == pb.row;
            for (const CoreMatch* m : {&ma, &mb}) {
                int special = calculateMagicFor(*m, *this);
                // The swap direction decides which way a line special points, whatever the match
                // itself suggested: a sideways swap turns a column special into a row one, and an
                // upright swap does the reverse.
                if (special == MAGIC_COL && horizontal) {
                    special = MAGIC_ROW;
                } else if (special == MAGIC_ROW && !horizontal) {
                    special = MAGIC_COL;
                }
                // Without a pivot there is no cell to leave the special in. The add records cell
                // and colour instead of the piece's id.
                if (special != MAGIC_NONE && m->pivot >= 0) {
                    const CorePiece& pivot = pieces_[m->pivot];
                    adds.push_back(CoreMagicAdd{pivot.row, pivot.col, pivot.getTypeID(), special});
                }
            }
            for (int id : mb.pieces) appendUnique(crush, id);
            for (int id : ma.pieces) appendUnique(crush, id);
            break;
        }
        case MATCH_WILDCARD_GEM: {
            const int wild = pa.magicType == MAGIC_WILDCARD ? a : b;
            const int other = wild == a ? b : a;
            // Only the wild card is crushed here, carrying the gem's colour as its target. A
            // partner that is no gem leaves `crush` empty, which refuses the swap.
            if (pieces_[other].isGem()) {
                pieces_[wild].targetType = pieces_[other].getTypeID();
                crush.push_back(wild);
            }
            break;
        }
        case MATCH_LINE_LINE:
        case MATCH_LINE_CROSS:
        case MATCH_CROSS_CROSS: {
            const int made = combination == MATCH_LINE_LINE    ? MAGIC_LINE_LINE
                             : combination == MATCH_LINE_CROSS ? MAGIC_LINE_CROSS
                                                               : MAGIC_CROSS_CROSS;
            // The two specials merge into `a`, which stands in the cell `b` came from. `b` becomes
            // a plain gem of its own colour and is not added to `crush`.
            pb.changeType(BLOCK_GEM, pb.getTypeID(), MAGIC_NONE);
            pa.changeType(BLOCK_GEM, pa.getTypeID(), made);
            emit(BoardEventKind::PieceChanged, b, pb.row, pb.col, pb.magicType);
            emit(BoardEventKind::PieceChanged, a, pa.row, pa.col, pa.magicType);
            crush.push_back(a);
            break;
        }
        case MATCH_LINE_WILDCARD:
        case MATCH_CROSS_WILDCARD: {
            const int wild = pa.magicType == MAGIC_WILDCARD ? a : b;
            const int special = wild == a ? b : a;
            // Read before any change, since this colour selects the gems to be turned below.
            const int colour = pieces_[special].getTypeID();
            const bool cross = pieces_[special].magicType == MAGIC_CROSS;
            // The wild card becomes a plain gem before the gems are gathered, so if it draws the
            // special's colour it joins them. The special itself stays out of that list, because
            // by then its magicType is `made`, and it is put into `crush` separately.
            pieces_[wild].changeType(BLOCK_GEM, random_.range(1, colourCount()), MAGIC_NONE);
            const int made =
                cross ? MAGIC_WILDCARD_CROSS
                      : (pieces_[special].magicType == MAGIC_ROW ? MAGIC_WILDCARD_ROW : MAGIC_WILDCARD_COL);
            pieces_[special].changeType(BLOCK_GEM, colour, made);
            emit(BoardEventKind::PieceChanged, wild, pieces_[wild].row, pieces_[wild].col, MAGIC_NONE);
            emit(BoardEventKind::PieceChanged, special, pieces_[special].row, pieces_[special].col, made);
            crush.push_back(special);
            std::vector<int> gems;
            for (int id : order_) {
                const CorePiece& p = pieces_[id];
                if (!p.dead && p.isGem() && p.magicType == MAGIC_NONE && p.getTypeID() == colour)
                    gems.push_back(id);
            }
            for (int id : gems) {
                // A cross partner turns each gathered gem into a cross. A line partner draws a
                // direction for each gem, 0 for row and 1 for column, so one sweep can mix both.
                const int spread = cross ? MAGIC_CROSS : (random_.range(0, 1) == 0 ? MAGIC_ROW : MAGIC_COL);
                pieces_[id].changeType(BLOCK_GEM, colour, spread);
                emit(BoardEventKind::PieceChanged, id, pieces_[id].row, pieces_[id].col, spread);
                appendUnique(crush, id);
            }
            break;
        }
        case MATCH_WILDCARD_WILDCARD:
            pb.changeType(BLOCK_GEM, random_.range(1, colourCount()), MAGIC_NONE);
            pa.changeType(BLOCK_GEM, 0, MAGIC_WILDCARD_WILDCARD);
            emit(BoardEventKind::PieceChanged, b, pb.row, pb.col, MAGIC_NONE);
            emit(BoardEventKind::PieceChanged, a, pa.row, pa.col, MAGIC_WILDCARD_WILDCARD);
            crush.push_back(a);
            break;
        default:
            break;
    }

    // A refused swap costs no move. Both pieces return to their saved cells, and control stays off
    // while they slide back.
    if (crush.empty()) {
        emit(BoardEventKind::SwapRefused, a, swapRowA_, swapColA_);
        moveToPosByUserMove(a, swapRowA_, swapColA_);
        moveToPosByUserMove(b, swapRowB_, swapColB_);
        runAfter(kSwapTime, CoreTask{TASK_SWAP_BACK_DONE});
        return;
    }
    swapAccepted_ = true;
    emit(BoardEventKind::SwapAccepted, a, pa.row, pa.col);
    for (int id : {a, b}) {
        if (pieces_[id].baseType == BLOCK_SYMBOL) symbolDropCheck(id);
    }
    // The cascade starts its count afresh, and the old hint is dropped because its pieces may be
    // among those about to go.
    comboCount_ = 1;
    reductMoveCount(1);
    hintPieces_.clear();
    symbolAdded_ = false;
    const long group = createEliminateGroup();
    // All pieces of the swap share one group and reason, set before eliminateBlocks receives them.
    for (int id : crush) {
        pieces_[id].crushReason = CRUSH_REASON_SWAP;
        pieces_[id].groupId = group;
    }
    eliminateBlocks(crush, adds);
}

// Also puts the combo count back to 1, so each return of control starts a new cascade count.
void BoardCore::enableUserOp() {
    userOpEnabled_ = true;
    comboCount_ = 1;
}

void BoardCore::disableUserOp() {
    userOpEnabled_ = false;
}

void BoardCore::reductMoveCount(int n) {
    // Stops at 0: taking 3 from 1 leaves 0. The event goes out even when the count was 0 already.
    movesLeft_ = std::max(movesLeft_ - n, 0);
    emit(BoardEventKind::MovesChanged, -1, 0, 0, movesLeft_);
}
