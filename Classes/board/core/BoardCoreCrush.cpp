// Elimination and crushing on the board core, and what the special pieces do when destroyed.
#include <algorithm>

#include "board/core/BoardCore.h"
#include "engine/Log.h"

namespace {
constexpr float kSweepStep = 0.05f;  // a line sweep reaches one cell farther every 0.05 s
constexpr float kColourSweepDelay = 0.6f;
constexpr int kComboThrottleMillis = 250;

// Only these reasons let a crushed gem hurt its neighbours. A neighbour is hit with
// CRUSH_REASON_ADJACENT and a swept piece with CRUSH_REASON_LINE; neither passes here, so adjacent
// damage goes one cell out and does not chain.
bool isAdjacencyReason(int reason) {
    return reason == CRUSH_REASON_SWAP || reason == CRUSH_REASON_DROP || reason == CRUSH_REASON_COLOR;
}
}  // namespace

// Numbers start at 1, because group 0 stands for hits made outside a group. groupFlyTimes_ begins
// with one entry for group 0 and grows here in step with the counter, so a group's number is also
// its index in that list.
long BoardCore::createEliminateGroup() {
    ++groupCount_;
    groupFlyTimes_.push_back(0.0);
    return groupCount_;
}

// The combo sound is held back when the last one was asked for less than 250 ms before; a held
// back sound does not count as a combo step.
bool BoardCore::playComboSound() {
    const auto nowMillis = static_cast<long long>(clock_ * 1000.0);
    // Measured in game time. A held-back request still moves the mark: with requests at 1000, 1200
    // and 1400 ms, the third is held back too, since only 200 ms have passed since the second.
    const bool allowed =
        !lastComboSound_ || nowMillis - static_cast<long long>(*lastComboSound_) > kComboThrottleMillis;
    lastComboSound_ = static_cast<double>(nowMillis);
    return allowed;
}

// Crushes a whole match, then places the specials it earned. The combo step is taken only when
// `adds` comes in empty, so that test has to precede the clear() at the end, which leaves the
// caller's list empty.
void BoardCore::eliminateBlocks(const std::vector<int>& ids, std::vector<CoreMagicAdd>& adds) {
    disableUserOp();
    if (adds.empty()) {
        emit(BoardEventKind::ComboSound, -1, 0, 0, std::max(comboCount_, 1));
        if (!playComboSound()) --comboCount_;
    }
    // The loop walks its own copy, so it does not depend on the caller's list staying unchanged
    // while hits are made.
    const std::vector<int> pieces = ids;
    for (int id : pieces) crushBlock(id, 0.0f);
    for (const CoreMagicAdd& add : adds) {
        const int heading = getBlockByTargetPos(add.row, add.col);
        // A live piece already heading for the cell is turned into the special and keeps its own
        // colour; add.typeId is used only when a new piece has to be created.
        if (heading >= 0) {
            CorePiece& p = pieces_[heading];
            p.changeType(BLOCK_GEM, p.getTypeID(), add.magic);
            emit(BoardEventKind::SpecialMade, heading, add.row, add.col, add.magic);
        } else {
            const int id = addPiece(add.row, add.col, BLOCK_GEM, add.typeId, add.magic);
            placePiece(id);
            emit(BoardEventKind::SpecialMade, id, add.row, add.col, add.magic);
        }
    }
    adds.clear();
    startEliminateAndDropSchedule();
}

void BoardCore::crushBlock(int id, float delay) {
    if (id < 0) return;
    doCrushWithDelay(id, delay);
    addToEliminatingList(id);
}

void BoardCore::crushBlock(int id, float delay, int reason) {
    if (id < 0) return;
    pieces_[id].crushReason = reason;
    pieces_[id].groupId = 0;
    crushBlock(id, delay);
}

// Keeps each id in the list once. A repeated crush is only logged here; its hit has already gone
// through doCrushWithDelay.
void BoardCore::addToEliminatingList(int id) {
    if (std::find(eliminatingList_.begin(), eliminatingList_.end(), id) != eliminatingList_.end()) {
        const CorePiece& p = pieces_[id];
        engine::log("CRUSH MORE THAN ONE TIME...POSITION: %d, %d, Cover Level: %d", p.row, p.col,
                    p.covers.totalLevel());
        return;
    }
    eliminatingList_.push_back(id);
}

// The target is chosen now, not when the delay ends: the hit is scheduled on the piece's id, so it
// stays with that piece even if the piece has left the cell by then.
bool BoardCore::damageOnPosition(int row, int col, float delay, int reason) {
    const int id = getBlock(row, col);
    if (id < 0) return false;
    const int kind = pieces_[id].baseType;
    if (kind == BLOCK_SYMBOL) return true;  // sweeps pass over treasures
    if (kind < BLOCK_GEM || kind > BLOCK_COOKIE) return false;
    if (!pieces_[id].canCrush()) return false;
    crushBlock(id, delay, reason);
    return true;
}

void BoardCore::doCrushWithDelay(int id, float delay) {
    if (!pieces_[id].countHit()) return;
    const float wait = std::max(delay, 0.0f);
    // The serial number gives each hit a key of its own, so several hits can be pending on one
    // piece, whereas removal and unlocking use one fixed key per piece.
    timeline_.schedule(id, KEY_HIT_BASE + static_cast<int>(hitSerial_++), wait, false, wait,
                       CoreTask{TASK_HIT, id});
}

// Lands one hit. Death is handled before the callback, so the piece is already dying, with its
// removal scheduled, when score, neighbours and specials are worked out. The callback waits for
// hitsDone, so with overlapping hits it does not run on the earlier ones.
void BoardCore::doCrushSelf(int id) {
    CorePiece& p = pieces_[id];
    emit(BoardEventKind::Hit, id, p.row, p.col);
    const PieceHit hit = p.landHit();
    if (hit.coverBroken) {
        emit(BoardEventKind::CoverBroken, id, p.row, p.col, hit.broken.type, hit.broken.level);
        if (hit.unlocks)
            timeline_.schedule(id, KEY_UNLOCK, CorePiece::kUnlockDelay, false, CorePiece::kUnlockDelay,
                               CoreTask{TASK_UNLOCK, id});
    }
    if (hit.dies) onCrush(id);
    if (hit.hitsDone) onCrushBlockCallBack(id, p.lastBroken);
}

void BoardCore::onCrush(int id) {
    raiseDying(id);
    CorePiece& p = pieces_[id];
    emit(BoardEventKind::Dying, id, p.row, p.col, p.baseType);
    const float removeAfter = p.dyingTime();
    timeline_.schedule(id, KEY_DESTROY, removeAfter, false, removeAfter, CoreTask{TASK_DESTROY, id});
}

void BoardCore::onCrushBlockCallBack(int id, coverCrushInfo info) {
    const CorePiece& p = pieces_[id];
    const int row = p.row;
    const int col = p.col;
    // A view shows its bursts here: a broken layer's at once, a destroyed piece's once its score,
    // ground and goal icons are out.
    if (!p.dead) {
        emit(BoardEventKind::HitsDone, id, row, col, info.type, info.level);
        return;
    }
    addScore(row, col, p.getScore());
    if (p.isGem()) doCrushGround(row, col, p.groupId);
    addCollectionAt(id, row, col, pieces_[id].getGoalMatchList(), pieces_[id].groupId);
    emit(BoardEventKind::HitsDone, id, row, col, info.type, info.level);
    if (pieces_[id].isGem() && isAdjacencyReason(pieces_[id].crushReason)) {
        const long group = pieces_[id].groupId;
        for (int neighbour : getCrushableBlockByAdjacent(id)) {
            // The neighbour is asked to accept the group before it is hit, because crushBlock with
            // a reason resets its groupId to 0.
            if (pieces_[neighbour].addCrushSourceGroup(group))
                crushBlock(neighbour, 0.0f, CRUSH_REASON_ADJACENT);
        }
    }
    if (pieces_[id].magicType != MAGIC_NONE)
        onFireMagic(pieces_[id].magicType, row, col, pieces_[id].getTargetType());
}

// Takes one layer off the ground. From level 2, the first crush leaves 1 and only reports the
// break; the second reaches 0, scores 30 for ice or 100 for bubble, and counts towards the goals.
// The type is cleared last because the score and the goal code are read from it.
void BoardCore::doCrushGround(int row, int col, long group) {
    const int h = row * kSize + col;
    if (groundLevel_[h] < 1) return;
    --groundLevel_[h];
    emit(BoardEventKind::GroundBroken, -1, row, col, groundType_[h], groundLevel_[h]);
    if (groundLevel_[h] >= 1) return;
    const int type = groundType_[h];
    addScore(row, col, type == GROUND_ICE ? 30 : (type == GROUND_BUBBLE ? 100 : 0));
    addCollectionAt(-1, row, col, {type}, group);
    groundType_[h] = GROUND_NONE;
}

void BoardCore::addScore(int row, int col, int points) {
    score_ += points;
    emit(BoardEventKind::ScoreAdded, -1, row, col, points);
}

std::vector<int> BoardCore::getCrushableBlockByAdjacent(int id) const {
    std::vector<int> neighbours;
    const int row = pieces_[id].row;
    const int col = pieces_[id].col;
    for (const auto& cell : {std::pair{row, col - 1}, {row, col + 1}, {row + 1, col}, {row - 1, col}}) {
        const int n = getBlock(cell.first, cell.second);
        if (n >= 0 && pieces_[n].canCrushByAdjacent()) neighbours.push_back(n);
    }
    return neighbours;
}

void BoardCore::onFireMagic(int magic, int row, int col, int targetType) {
    // Read from the cells of the last swap: equal columns mean the pieces were swapped along a
    // column.
    const bool verticalSwap = swapColA_ == swapColB_;
    auto lines = [&](std::initializer_list<int> cols, std::initializer_list<int> rows) {
        shakeScreen();
        for (int c : cols) removeColFrom(row, c);
        for (int r : rows) removeRowFrom(r, col);
    };
    emit(BoardEventKind::SpecialFired, -1, row, col, magic);
    switch (magic) {
        case MAGIC_COL:
        case MAGIC_WILDCARD_COL:
            lines({col}, {});
            break;
        case MAGIC_ROW:
        case MAGIC_WILDCARD_ROW:
            lines({}, {row});
            break;
        case MAGIC_CROSS:
        case MAGIC_LINE_LINE:
        case MAGIC_WILDCARD_CROSS:
            lines({col}, {row});
            break;
        // Three lines lie along the swap and one across it. At row 4, column 4, a vertical swap
        // clears columns 3, 4 and 5 and row 4; otherwise column 4 and rows 3, 4 and 5 go.
        case MAGIC_LINE_CROSS:
            if (verticalSwap) {
                lines({col, col - 1, col + 1}, {row});
            } else {
                lines({col}, {row, row - 1, row + 1});
            }
            break;
        case MAGIC_CROSS_CROSS:
            lines({col, col - 1, col + 1}, {row, row - 1, row + 1});
            break;
        case MAGIC_WILDCARD:
            clearTypeFrom(row, col, targetType);
            break;
        case MAGIC_WILDCARD_WILDCARD:
            clearTypeFrom(row, col, -1);
            break;
        default:
            break;
    }
}

void BoardCore::removeRowFrom(int row, int col) {
    emit(BoardEventKind::LineSwept, -1, row, col, 0);
    // Spreads both ways from the centre, which is not hit itself. From column 3, columns 2 and 4
    // are hit after 0.05 s, 0 and 6 after 0.15 s, and 8 after 0.25 s.
    for (int d = 1; col - d >= 0 || col + d < kSize; ++d) {
        if (col - d >= 0) damageOnPosition(row, col - d, d * kSweepStep, CRUSH_REASON_LINE);
        if (col + d < kSize) damageOnPosition(row, col + d, d * kSweepStep, CRUSH_REASON_LINE);
    }
}

void BoardCore::removeColFrom(int row, int col) {
    // The wide specials ask for col - 1 and col + 1, which fall outside the board when they fire
    // in an edge column.
    if (row < 0 || row >= kSize || col < 0 || col >= kSize) return;
    emit(BoardEventKind::LineSwept, -1, row, col, 1);
    for (int d = 1; row - d >= 0 || row + d < kSize; ++d) {
        if (row - d >= 0) damageOnPosition(row - d, col, d * kSweepStep, CRUSH_REASON_LINE);
        if (row + d < kSize) damageOnPosition(row + d, col, d * kSweepStep, CRUSH_REASON_LINE);
    }
}

// `colour` has three meanings: -1 takes every crushable piece, 0 picks a colour from the board,
// and another value takes the gems of that colour. The firing cell is left out.
void BoardCore::clearTypeFrom(int row, int col, int colour) {
    if (colour == 0) {
        colour = getAvailableTypeForClear();
        // Without this return, the -1 for "none found" would be read below as "every piece".
        if (colour == -1) return;  // no gem left to take a colour from
    }
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (r == row && c == col) continue;
            const int id = getBlock(r, c);
            if (id < 0 || !pieces_[id].canCrush()) continue;
            if (colour != -1 && !(pieces_[id].isGem() && pieces_[id].getTypeID() == colour)) continue;
            damageOnPosition(r, c, kColourSweepDelay, CRUSH_REASON_COLOR);
            emit(BoardEventKind::ColourTrail, id, r, c, row, col);
        }
    }
}

// Takes the colour of the first suitable gem in look-up order, so the choice is not random and
// draws nothing from the generator.
int BoardCore::getAvailableTypeForClear() const {
    for (int id : order_) {
        const CorePiece& p = pieces_[id];
        if (p.isGem() && p.canCrush() && p.magicType != MAGIC_WILDCARD) return p.getTypeID();
    }
    return -1;
}

// The play field shakes for 0.1 s, which drops its pending delays (a waiting leftover match, a
// hand-back): the board does the same.
void BoardCore::shakeScreen() {
    emit(BoardEventKind::Shaken, -1, 0, 0);
    // Hits, unlocks and removals are scheduled under a piece's id, not under kBoard.
    timeline_.cancelCalls(CoreClock::kBoard);
}
