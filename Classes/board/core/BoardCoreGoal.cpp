// Goals and their flying icons on the board core, and the end of a level: the win with its move
// bonus, the loss and granted moves.
#include <algorithm>

#include "board/core/BoardCore.h"
#include "engine/Log.h"
#include "level/LevelData.h"

namespace {
constexpr float kEndPoll = 0.2f;
constexpr float kLostDelay = 1.0f;
constexpr float kCompleteDelay = 0.6f;
constexpr float kLaserSpacing = 0.2f;
constexpr float kLaserFlight = 0.4f;
constexpr float kLaserFade = 1.0f;
constexpr int kBonusShots = 4;
constexpr int kPointsPerMoveLeft = 5;
constexpr double kGroupIconSpacing = 0.11;
constexpr double kKindIconSpacing = 0.22;
// An announcement: it grows for 0.5 s, stays 0.4 s and fades for 0.2 s.
constexpr float kAnnounceTime = 0.0f + 0.5f + 0.4f + 0.2f + 0.0f;
}  // namespace

// collectNeeds_ is a flat list of code and remaining count pairs. Counts stop at 0, so surplus
// pieces of one code cannot offset another: {3,1,5,2} becomes {3,0,5,2} after two pieces of code
// 3, and the sum of 2 keeps the goal open. Once set, goalReached_ is not recomputed here, and an
// empty list never sets it.
void BoardCore::preCollect(int code) {
    for (size_t i = 0; i + 1 < collectNeeds_.size(); i += 2) {
        if (collectNeeds_[i] == code) collectNeeds_[i + 1] = std::max(collectNeeds_[i + 1] - 1, 0);
    }
    if (goalReached_ || collectNeeds_.empty()) return;
    int sum = 0;
    for (size_t i = 1; i < collectNeeds_.size(); i += 2) sum += collectNeeds_[i];
    goalReached_ = sum == 0;
}

// Looks in goalPairs_, not in the counts that preCollect lowers, so a code whose need is already 0
// still sends icons.
bool BoardCore::needsGoalCode(int code) const {
    for (size_t i = 0; i + 1 < goalPairs_.size(); i += 2) {
        if (goalPairs_[i] == code) return true;
    }
    return false;
}

// Counts a destroyed piece or tile and sends its goal icons to the goal display. Icons of one
// eliminate group leave 0.11 s apart; treasure and bird icons open first and leave 0.22 s apart.
void BoardCore::addCollectionAt(int id, int row, int col, const std::vector<int>& codes, long group) {
    for (int code : codes) {
        if (!needsGoalCode(code)) continue;
        // The need drops when the piece is destroyed, not when its icon arrives. goalReached_ can
        // therefore be true with icons still in the air, which is why the end polls also wait for
        // hasFlyingIcon().
        preCollect(code);
        float total = 0.0f;
        float spacing = 0.0f;
        if (code == BLOCK_SYMBOL || code == BLOCK_BIRD) {
            // The slot holds the last departure time, which may lie in the future, so icons sent
            // in one frame queue up. With the clock and slot both at 10.0 the wait is 0.22 and the
            // slot becomes 10.22; the next icon waits 0.22 + 0.22 = 0.44.
            const double wait = std::max(0.0, kKindIconSpacing - (clock_ - groupFlyTimes_[0]));
            groupFlyTimes_[0] = clock_ + wait;
            spacing = static_cast<float>(wait);
            const float opening = code == BLOCK_SYMBOL ? 0.8f : 1.0f;
            const float flight = std::max(0.0f + 0.6f + 0.4f, 1.0f);
            total = 0.0f + opening + spacing + 0.0f + flight + 0.0f;
        } else {
            // Without a usable group the icon queues in slot 0, the one treasure and bird icons
            // also use.
            if (group < 0 || group >= static_cast<long>(groupFlyTimes_.size())) group = 0;
            const double wait = std::max(0.0, kGroupIconSpacing - (clock_ - groupFlyTimes_[group]));
            groupFlyTimes_[group] = clock_ + wait;
            spacing = static_cast<float>(wait);
            // The wait is counted as part of the flight: an icon held back 0.11 s takes 0.4 + 1.11
            // = 1.51 s in total.
            const float flight = 1.0f + spacing;
            total = 0.0f + 0.2f + 0.2f + flight + 0.0f;
        }
        ++flyingIcons_;
        timeline_.callAfter(CoreClock::kLoose, total, total, CoreTask{TASK_ICON_ARRIVE, -1, code});
        emit(BoardEventKind::GoalIconSent, id, row, col, code, 0, spacing);
    }
}

void BoardCore::checkGameEnd() {
    if (!goalReached_ && movesLeft_ != 0) {
        checkSolution(true);
    } else {
        waitForGameEnd();
    }
}

// A repeating poll, because icons may still be flying when the board itself has settled. The key
// lets checkGameEndPoll and addMoves stop it.
void BoardCore::waitForGameEnd() {
    timeline_.schedule(CoreClock::kBoard, KEY_END_POLL, kEndPoll, true, -1.0f, CoreTask{TASK_END_POLL});
}

void BoardCore::waitForLevelCompleteCheck() {
    timeline_.schedule(CoreClock::kBoard, KEY_COMPLETE_POLL, kEndPoll, true, -1.0f,
                       CoreTask{TASK_COMPLETE_POLL});
}

// Once nothing flies or moves: the win, or the loss 1 s later.
void BoardCore::checkGameEndPoll() {
    // Returning early leaves the timer running for another try; it is stopped only once all is
    // still, so the outcome is handled once.
    if (hasFlyingIcon() || hasMovingObject()) return;
    timeline_.unschedule(CoreClock::kBoard, KEY_END_POLL);
    if (goalReached_) {
        engine::log("LEVEL COMPLETE!");
        showYouWinLabel();
        // From here on comboCheck leads to fireBonus instead of checkGameEnd, and addMoves ignores
        // grants.
        bonusMode_ = true;
    } else if (movesLeft_ > 0) {
        // Moves were granted while the end check waited for a busy board: play goes on.
        checkSolution(true);
    } else {
        disableUserOp();
        runAfter(kLostDelay, CoreTask{TASK_LEVEL_FAILED});
    }
}

void BoardCore::onLevelFailed() {
    // Moves granted during the delay before this call cancel the loss.
    if (movesLeft_ > 0 && !goalReached_) return;
    if (rewardedVideoReady_) {
        // OutOfMoves is a provisional ending that addMoves can lift. An ending already set is
        // kept, so an earlier Failed is reported again as 2, not 3.
        if (ending_ == Ending::None) ending_ = Ending::OutOfMoves;
    } else if (ending_ == Ending::Failed) {
        engine::log("LEVEL FAILED DIALOG IS ALREADY SHOWN");
        return;
    } else {
        ending_ = Ending::Failed;
    }
    emit(BoardEventKind::LevelEnded, -1, 0, 0, ending_ == Ending::OutOfMoves ? 3 : 2);
}

void BoardCore::addMoves(int n) {
    events_.clear();
    if (n < 0) {
        engine::log("GRANTED MOVES %d IS NEGATIVE, NO MOVE ADDED", n);
        n = 0;
    }
    if (goalReached_ || bonusMode_) {
        engine::log("GRANTED %d MOVES AFTER THE LEVEL WAS WON, IGNORED", n);
        return;
    }
    movesLeft_ = LevelData::movesAfterGrant(movesLeft_, n);
    if (ending_ == Ending::OutOfMoves) ending_ = Ending::None;
    emit(BoardEventKind::MovesChanged, -1, 0, 0, movesLeft_);
    // A busy board needs no push: a fall ends in comboCheck, and a running end poll sees the new
    // moves itself. On a still board the poll is dropped first, so that it does not call
    // checkSolution a second time.
    if (dropState_ != DropState::Off || hasMovingObject() || hasDeadObject()) return;
    timeline_.unschedule(CoreClock::kBoard, KEY_END_POLL);
    checkSolution(true);
}

void BoardCore::showYouWinLabel() {
    emit(BoardEventKind::LevelWon, -1, 0, 0);
    timeline_.callAfter(CoreClock::kLoose, kAnnounceTime, kAnnounceTime, CoreTask{TASK_WIN_LABEL_DONE});
}

void BoardCore::showBonusLabel() {
    const bool specials = std::any_of(order_.begin(), order_.end(), [&](int id) {
        return !pieces_[id].dead && pieces_[id].isGem() && pieces_[id].magicType != MAGIC_NONE;
    });
    // With neither moves to spend nor specials to set off the bonus would do nothing, so the level
    // completes at once.
    if (movesLeft_ <= 0 && !specials) {
        showLevelComplete();
        return;
    }
    emit(BoardEventKind::BonusAnnounced, -1, 0, 0);
    timeline_.callAfter(CoreClock::kLoose, kAnnounceTime, kAnnounceTime, CoreTask{TASK_BONUS_LABEL_DONE});
}

void BoardCore::doBonus() {
    std::vector<int> plain;
    for (int id : order_) {
        const CorePiece& p = pieces_[id];
        if (!p.dead && p.isGem() && p.magicType == MAGIC_NONE) plain.push_back(id);
    }
    // An even shuffle, so the first n entries are a random choice without repeats; an empty list
    // skips the loop.
    for (int i = static_cast<int>(plain.size()) - 1; i > 0; --i)
        std::swap(plain[i], plain[random_.range(0, i)]);
    // With 7 moves and 5 plain gems, lasers start at 0 to 0.8 s and the score task runs at 1.0 s,
    // when the 2 unspent moves are worth 10 points.
    const int n = std::min(movesLeft_, static_cast<int>(plain.size()));
    for (int i = 0; i < n; ++i) runAfter(kLaserSpacing * i, CoreTask{TASK_LASER_START, plain[i]});
    runAfter(kLaserSpacing * n, CoreTask{TASK_MOVE_SCORE});
}

// A laser from the moves counter to a gem, spending one move; it turns the gem into a special
// when it arrives.
void BoardCore::startMagicLaserToBlock(int id) {
    emit(BoardEventKind::BonusLaser, id, pieces_[id].row, pieces_[id].col);
    const float total = 0.0f + kLaserFlight + 0.0f + kLaserFade + 0.0f;
    timeline_.callAfter(CoreClock::kLoose, total, kLaserFlight, CoreTask{TASK_LASER_ARRIVE, id}, true);
    movesLeft_ = std::max(movesLeft_ - 1, 0);
    emit(BoardEventKind::MovesChanged, -1, 0, 0, movesLeft_);
}

// Gives a gem a random line special (2 in 5 each) or a wild card (1 in 5).
void BoardCore::changeBlockToMagic(int id) {
    // The gem may have been destroyed while the laser flew; its move stays spent.
    if (pieces_[id].dead) return;
    const int d = random_.range(1, 5);
    const int magic = d <= 2 ? MAGIC_COL : (d <= 4 ? MAGIC_ROW : MAGIC_WILDCARD);
    pieces_[id].setMagicEffect(magic);
    emit(BoardEventKind::PieceChanged, id, pieces_[id].row, pieces_[id].col, pieces_[id].magicType, 1);
}

void BoardCore::addMoveLeftScore() {
    addScore(0, 0, movesLeft_ * kPointsPerMoveLeft);
    movesLeft_ = 0;
    emit(BoardEventKind::MovesChanged, -1, 0, 0, movesLeft_);
}

// In bonus mode comboCheck calls this whenever the board rests without a match, so specials go off
// in rounds of up to four until none is left. Only then does the wait for completion begin.
void BoardCore::fireBonus() {
    const std::vector<int> shots = getRandomMagicBlocks(kBonusShots);
    if (shots.empty()) {
        waitForLevelCompleteCheck();
        return;
    }
    const long group = createEliminateGroup();
    for (int id : shots) {
        pieces_[id].crushReason = CRUSH_REASON_BONUS;
        pieces_[id].groupId = group;
    }
    std::vector<CoreMagicAdd> none;
    eliminateBlocks(shots, none);
}

// Shuffles all candidates before cutting the list, so each has the same chance; with n or fewer,
// all are returned.
std::vector<int> BoardCore::getRandomMagicBlocks(int n) {
    std::vector<int> specials;
    for (int id : order_) {
        if (pieces_[id].canCrush() && pieces_[id].magicType != MAGIC_NONE) specials.push_back(id);
    }
    for (int i = static_cast<int>(specials.size()) - 1; i > 0; --i)
        std::swap(specials[i], specials[random_.range(0, i)]);
    if (static_cast<int>(specials.size()) > n) specials.resize(n);
    return specials;
}

void BoardCore::checkShowLevelComplete() {
    if (hasFlyingIcon() || hasMovingObject()) return;
    // Stopped before the delayed task is queued, or each further poll would queue another.
    timeline_.unschedule(CoreClock::kBoard, KEY_COMPLETE_POLL);
    runAfter(kCompleteDelay, CoreTask{TASK_SHOW_COMPLETE});
}

// Can be reached by more than one route, so the guard lets only the first call emit the event. Its
// value 1 means complete, beside 2 for failed and 3 for out of moves.
void BoardCore::showLevelComplete() {
    if (ending_ == Ending::Complete) return;
    ending_ = Ending::Complete;
    emit(BoardEventKind::LevelEnded, -1, 0, 0, 1);
}
