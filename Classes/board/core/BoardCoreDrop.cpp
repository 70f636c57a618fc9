// Gravity and refill on the board core, run frame by frame while pieces fall, and the cascade loop
// around it.
#include <algorithm>
#include <cmath>

#include "board/core/BoardCore.h"
// Of the engine the core takes only the log and the easing curves (plain functions, no node or
// action behind them): the landing bounce eases by the same curves as the play field's bounce.
#include "engine/Easing.h"
#include "engine/Log.h"
#include "level/LevelType.h"

namespace {
constexpr int kSize = BoardCore::kSize;
constexpr float kCell = 115.0f;
constexpr float kFirstLeftoverDelay = 0.3f;
constexpr float kNextLeftoverDelay = 0.5f;
constexpr float kTolerance = 1e-5f;
// The landing bounce: up for 0.1 s, back down for 0.2 s.
constexpr float kBounceUp = 0.1f;
constexpr float kBounceDown = 0.2f;

int hashOf(int row, int col) {
    return row * kSize + col;
}

bool onBoardCell(int row, int col) {
    return row >= 0 && row < kSize && col >= 0 && col < kSize;
}

}  // namespace

void BoardCore::startEliminateAndDropSchedule() {
    if (dropState_ != DropState::Off) return;
    // Started while the timers run, the fall update first runs in the next frame.
    dropState_ = timeline_.isRunningTimers() ? DropState::Waiting : DropState::On;
}

void BoardCore::endEliminateAndDropSchedule() {
    dropState_ = DropState::Off;
}

void BoardCore::updateBlocks(float dt) {
    movableMapBuilt_ = false;
    std::vector<int>& landed = landedScratch_;
    landed.clear();
    updateBlockPosition(dt, landed);
    doFillEmptySlot();
    for (int id : landed) {
        if (!exists(id) || pieces_[id].isDropping()) continue;
        switch (pieces_[id].baseType) {
            case BLOCK_GEM:
                if (!pieces_[id].dead && !checkMatchAfterDropping(id)) playDropCompleteAnimation(id);
                break;
            case BLOCK_SYMBOL:
                if (!symbolDropCheck(id)) playDropCompleteAnimation(id);
                break;
            case BLOCK_STONE:
                playDropCompleteAnimation(id);
                break;
            default:
                break;
        }
    }
    const bool busy = std::any_of(order_.begin(), order_.end(),
                                  [&](int id) { return pieces_[id].isDropping() || pieces_[id].dead; });
    if (!busy) {
        endEliminateAndDropSchedule();
        comboCheck();
    }
}

void BoardCore::updateBlockPosition(float dt, std::vector<int>& landed) {
    // Nothing here adds, removes or reorders pieces, so the look-up order is walked as it is.
    for (const int id : order_) {
        if (!pieces_[id].isDropping() || !updateDropPosition(id, dt)) continue;
        const int row = pieces_[id].row;
        const int col = pieces_[id].col;
        bool fallsOn = false;
        if (row > 0) {
            for (int r = row - 1; r >= 0 && isSlotNeedFill(r, col); --r) {
                if (r == 0 || !isSlotNeedFill(r - 1, col)) {
                    setTargetPosition(id, r, col, 0.0f);
                    fallsOn = true;
                    break;
                }
            }
        }
        if (!fallsOn) {
            landed.push_back(id);
            onDropComplete(id);
        }
    }
}

void BoardCore::setTargetPosition(int id, int row, int col, float delay) {
    CorePiece& p = pieces_[id];
    p.checkFallTarget(row, col);
    const bool sideways = col != p.col;
    setTarget(id, row, col);
    if (p.startFall(delay)) {
        p.bouncing = false;
        emit(BoardEventKind::FallStarted, id, row, col, sideways ? 1 : 0);
    }
}

bool BoardCore::updateDropPosition(int id, float dt) {
    CorePiece& p = pieces_[id];
    float targetX = 0.0f, targetY = 0.0f;
    cellPosition(p.targetRow, p.targetCol, targetX, targetY);
    if (!p.stepFall(dt, targetX, targetY)) return false;
    setCell(id, p.targetRow, p.targetCol);
    return true;
}

void BoardCore::onDropComplete(int id) {
    CorePiece& p = pieces_[id];
    setCell(id, p.targetRow, p.targetCol);
    p.moving = false;
}

void BoardCore::playDropCompleteAnimation(int id) {
    CorePiece& p = pieces_[id];
    float x = 0.0f, restY = 0.0f;
    cellPosition(p.targetRow, p.targetCol, x, restY);
    p.y = restY;
    const float rise = std::fabs(p.speedY) * 6.0f / 1400.0f;
    p.bouncing = true;
    p.bounceElapsed = 0.0f;
    p.bounceStep = 0;
    p.bounceStepStarted = false;
    p.bounceTop = restY + rise;
    p.bounceRest = restY;
    emit(BoardEventKind::Landed, id, p.row, p.col, 1, 0, p.speedY);
}

// One frame of the bounce, with the arithmetic of a two-step eased motion.
void BoardCore::stepBounce(CorePiece& p, float dt) {
    const float total = 0.0f + kBounceUp + kBounceDown;
    p.bounceElapsed += dt;
    const bool done = p.bounceElapsed + kTolerance >= total;
    const float t = done ? 1.0f : std::min(1.0f, p.bounceElapsed / total);
    const float time = t * total;
    const bool final = t >= 1.0f;
    const float upEnd = 0.0f + kBounceUp;
    if (p.bounceStep == 0) {
        if (!p.bounceStepStarted) {
            p.bounceFrom = p.y;
            p.bounceStepStarted = true;
        }
        if (!(final || time + kTolerance >= upEnd)) {
            p.y = p.bounceFrom +
                  (p.bounceTop - p.bounceFrom) * engine::easing::exponentialOut(time / kBounceUp);
            return;
        }
        p.y = p.bounceFrom + (p.bounceTop - p.bounceFrom) * engine::easing::exponentialOut(1.0f);
        p.bounceStep = 1;
        p.bounceStepStarted = false;
    }
    if (!p.bounceStepStarted) {
        p.bounceFrom = p.y;
        p.bounceStepStarted = true;
    }
    const float downEnd = upEnd + kBounceDown;
    if (final || time + kTolerance >= downEnd) {
        p.y = p.bounceFrom + (p.bounceRest - p.bounceFrom) * engine::easing::bounceOut(1.0f);
        p.bouncing = false;
        return;
    }
    p.y = p.bounceFrom +
          (p.bounceRest - p.bounceFrom) * engine::easing::bounceOut((time - upEnd) / kBounceDown);
}

bool BoardCore::isSlotNeedFill(int row, int col) const {
    return isSlotAvailable(row, col) && getBlockByTargetPosOfAnyState(row, col) < 0 &&
           getBlockOfAnyState(row, col) < 0;
}

void BoardCore::calculateSlotStateMap() {
    for (int h = 0; h < kCells; ++h) slotStateMap_[h] = isSlotAvailable(h / kSize, h % kSize);
    // A live piece holds the cell it falls to, a dying one the cell it is destroyed in.
    for (int id : order_) {
        const CorePiece& p = pieces_[id];
        const int row = p.dead ? p.row : p.targetRow;
        const int col = p.dead ? p.col : p.targetCol;
        if (row >= 0 && row < kSize && col >= 0 && col < kSize) slotStateMap_[hashOf(row, col)] = false;
    }
}

void BoardCore::doFillEmptySlot() {
    calculateSlotStateMap();
    for (int h = 0; h < kCells; ++h) {
        if (!slotStateMap_[h]) continue;
        const int b = h / kSize;
        const int c = h % kSize;

        // 1. Straight fill from above; dead pieces and holes are passed over.
        bool blocked = false;
        bool filled = false;
        bool openToTop = true;
        for (int j = b + 1; j < kSize; ++j) {
            const int id = getBlockByTargetPos(j, c);
            if (id < 0) continue;
            openToTop = false;
            if (!canMove(id)) {
                blocked = true;
                break;
            }
            const CorePiece& p = pieces_[id];
            const bool straight = p.col == c && p.targetCol == c;
            if (!p.isDropping() || straight) {
                setTargetPosition(id, b, c, 0.0f);
                slotStateMap_[hashOf(j, c)] = true;
                slotStateMap_[h] = false;
                filled = true;
                break;
            }
            openToTop = true;  // a diagonal fall is ignored: keep looking further up
        }
        if (filled) continue;

        // 2. A new piece enters above the column's entry cell.
        if (!blocked && openToTop) {
            const int fillRow = setup_->fillRowOf(c);
            if (fillRow >= 0) {
                const int id = createBlockForCurrentLevel(fillRow + 1, c);
                setTargetPosition(id, b, c, 0.0f);
                slotStateMap_[h] = false;
                int below = -1;
                for (int k = b - 1; k >= 0 && below < 0; --k) {
                    const int other = getBlockByTargetPos(k, c);
                    if (other >= 0 && pieces_[other].isDropping()) below = other;
                }
                if (below < 0) below = getBlockDroppingFrom(b, c);
                if (below >= 0) {
                    CorePiece& p = pieces_[id];
                    p.y = std::max(p.y, pieces_[below].y + kCell);
                    p.speedY = pieces_[below].speedY;
                }
                continue;
            }
        }

        // 3. A diagonal slide from above left, else above right.
        if (!acceptSideFill(b, c)) continue;
        for (int dc : {-1, 1}) {
            const int id = getBlockByTargetPos(b + 1, c + dc);
            if (id >= 0 && canMove(id) && !pieces_[id].isDropping()) {
                setTargetPosition(id, b, c, 0.0f);
                slotStateMap_[hashOf(b + 1, c + dc)] = true;
                slotStateMap_[h] = false;
                break;
            }
        }
    }
}

bool BoardCore::isSlotFillable(int row, int col) const {
    return isSlotAvailable(row, col) && reachMap(*setup_, headingPieces())[hashOf(row, col)];
}

bool BoardCore::acceptSideFill(int row, int col) {
    if (!isSlotAvailable(row, col) || getBlockByTargetPosOfAnyState(row, col) >= 0) return false;
    if (!movableMapBuilt_) {
        calculateMovableBlockMap();
        movableMapBuilt_ = true;
    }
    const bool above = row + 1 < kSize && movableMap_[hashOf(row + 1, col)];
    return movableMap_[hashOf(row, col)] && !above;
}

void BoardCore::calculateMovableBlockMap() {
    // The map follows from what heads where alone: while that stays, the last map holds.
    const std::array<int, kCells> known = headingPieces();
    if (movableMapFrom_ && *movableMapFrom_ == known) return;
    movableMap_ = reachMap(*setup_, known);
    movableMapFrom_ = known;
}

// For every cell: -1 when no live piece heads there, else 1 when that piece can move, 0 when not.
// The piece is the one getBlockByTargetPos finds: the first heading there in look-up order, if it
// is alive. One walk of the look-up order meets every cell's first piece first.
std::array<int, BoardCore::kCells> BoardCore::headingPieces() const {
    std::array<int, kCells> known{};
    known.fill(-1);
    std::array<bool, kCells> met{};
    for (const int id : order_) {
        const CorePiece& p = pieces_[id];
        if (!onBoardCell(p.targetRow, p.targetCol)) continue;
        const int h = hashOf(p.targetRow, p.targetCol);
        if (met[h]) continue;
        met[h] = true;
        if (!p.dead) known[h] = canMove(id) ? 1 : 0;
    }
    return known;
}

// Cells that a movable piece or an entry cell can still fill: `known` tells for every cell whether
// a piece heads there (1 movable, 0 not) or not (-1); the rest is worked out from the top down,
// each cell fed from straight above or diagonally above.
std::array<bool, BoardCore::kCells> BoardCore::reachMap(const BoardSetup& setup,
                                                        const std::array<int, kCells>& known) {
    std::array<bool, kCells> movable{};
    std::array<bool, kCells> resolved{};
    for (int h = 0; h < kCells; ++h) {
        resolved[h] = known[h] >= 0;
        movable[h] = known[h] > 0;
    }
    for (const CellPoint& fill : setup.fillPositions) {
        if (fill.x < 0 || fill.x >= kSize || fill.y < 0 || fill.y >= kSize) continue;
        const int h = hashOf(fill.x, fill.y);
        if (resolved[h]) continue;
        resolved[h] = true;
        movable[h] = true;
    }
    const int topRow = std::clamp(setup.topRow, 0, kSize - 1);
    for (int row = topRow; row >= 0; --row) {
        for (int col = 0; col < kSize; ++col) {
            const int h = hashOf(row, col);
            if (resolved[h]) continue;
            resolved[h] = true;
            movable[h] = false;
            if (!setup.cells[h].available || row + 1 > topRow) continue;
            const bool up = movable[hashOf(row + 1, col)];
            const bool upLeft = col > 0 && movable[hashOf(row + 1, col - 1)];
            const bool upRight = col < kSize - 1 && movable[hashOf(row + 1, col + 1)];
            movable[h] = up || upLeft || upRight;
        }
    }
    return movable;
}

std::array<bool, BoardCore::kCells> BoardCore::refillableCells(const BoardSetup& setup) {
    std::array<int, kCells> nothing{};
    nothing.fill(-1);
    std::array<bool, kCells> reach = reachMap(setup, nothing);
    for (int h = 0; h < kCells; ++h) {
        const int fillRow = setup.fillRowOf(h % kSize);
        reach[h] = setup.cells[h].available && (reach[h] || fillRow > h / kSize);
    }
    return reach;
}

int BoardCore::createBlockForCurrentLevel(int row, int col) {
    const int colours = bonusMode_ ? 6 : colourCount();
    int id = -1;
    if (setup_->levelType == LEVEL_TYPE_BRING_DOWN && !symbolAdded_ && !hasSymbolOnCol(col)) {
        const int onBoard = getSymbolCount();
        if (onBoard <= 1 && onBoard < getCurrentNeed(BLOCK_SYMBOL)) {
            symbolAdded_ = true;
            id = addPiece(row, col, BLOCK_SYMBOL, BLOCK_SYMBOL, MAGIC_NONE);
            pieces_[id].addCover(COVER_NONE, 0);
        }
    }
    // Every goal type refills with gems and, with the stone switch on, stones.
    if (id < 0 && setup_->stones && random_.range(1, colours + 1) == colours + 1) {
        id = addPiece(row, col, BLOCK_STONE, BLOCK_STONE, MAGIC_NONE);
        pieces_[id].addCover(COVER_NONE, 0);
    }
    if (id < 0) id = addPiece(row, col, BLOCK_GEM, random_.range(1, colours), MAGIC_NONE);
    placePiece(id);
    return id;
}

int BoardCore::getSymbolCount() const {
    return static_cast<int>(std::count_if(order_.begin(), order_.end(), [&](int id) {
        return pieces_[id].baseType == BLOCK_SYMBOL && !pieces_[id].dead;
    }));
}

bool BoardCore::hasSymbolOnCol(int col) const {
    return std::any_of(order_.begin(), order_.end(), [&](int id) {
        const CorePiece& p = pieces_[id];
        return p.baseType == BLOCK_SYMBOL && !p.dead && p.targetCol == col;
    });
}

bool BoardCore::symbolDropCheck(int id) {
    CorePiece& p = pieces_[id];
    if (p.baseType != BLOCK_SYMBOL || p.dead) return false;
    if (!setup_->isDropPosition(p.row, p.col)) return false;
    p.crushReason = CRUSH_REASON_SYMBOL_OUT;
    p.groupId = -1;
    crushBlock(id, 0.0f);
    return true;
}

bool BoardCore::checkMatchAfterDropping(int id) {
    CoreMatch match = getMatchByDropping(id);
    if (match.empty()) return false;
    std::vector<CoreMagicAdd> adds;
    if (match.magic != MAGIC_NONE)
        adds.push_back(CoreMagicAdd{match.row, match.col, match.typeId, match.magic});
    const long group = createEliminateGroup();
    for (int p : match.pieces) {
        pieces_[p].crushReason = CRUSH_REASON_DROP;
        pieces_[p].groupId = group;
    }
    if (adds.empty()) ++comboCount_;
    eliminateBlocks(match.pieces, adds);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The cascade loop

void BoardCore::comboCheck() {
    pendingMatches_ = getAllMatchList();
    if (!pendingMatches_.empty()) {
        runAfter(kFirstLeftoverDelay, CoreTask{TASK_FIRE_COMBO});
    } else if (bonusMode_) {
        fireBonus();
    } else {
        checkGameEnd();
    }
}

void BoardCore::fireCombo() {
    if (pendingMatches_.empty()) return;
    CoreMatch match = std::move(pendingMatches_.front());
    pendingMatches_.erase(pendingMatches_.begin());
    // The pieces were found on the still board; skip any that has been destroyed since.
    std::vector<int> pieces;
    bool carriesSpecial = false;
    for (int id : match.pieces) {
        if (!exists(id) || pieces_[id].dead) continue;
        if (pieces_[id].magicType != MAGIC_NONE) carriesSpecial = true;
        pieces.push_back(id);
    }
    if (!pieces.empty()) {
        const long group = createEliminateGroup();
        for (int id : pieces) {
            pieces_[id].crushReason = CRUSH_REASON_DROP;
            pieces_[id].groupId = group;
        }
        std::vector<CoreMagicAdd> adds;
        if (match.magic != MAGIC_NONE)
            adds.push_back(CoreMagicAdd{match.row, match.col, match.typeId, match.magic});
        ++comboCount_;
        eliminateBlocks(pieces, adds);
    }
    if (!pendingMatches_.empty() && !carriesSpecial) {
        runAfter(kNextLeftoverDelay, CoreTask{TASK_FIRE_COMBO});
    } else {
        pendingMatches_.clear();
    }
}
