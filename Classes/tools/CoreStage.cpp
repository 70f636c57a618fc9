/*
 * Plays a level on the board core by advancing it until a condition holds or a limit of game time
 * runs out. All starts lead to begin(), and both waits and swap() share runUntil(), so every step
 * also passes the goal check in step().
 */
#include "tools/CoreStage.h"

#include "board/BoardSetupReader.h"
#include "level/LevelData.h"

void CoreStage::begin(const BoardSetup& setup, uint32_t seed) {
    // Seeded ahead of start(), so anything drawn during the level's set-up already follows the
    // seed.
    core_.random().seed(seed);
    core_.setRewardedVideoReady(host_ == ToolHost::Video);
    core_.setRecordEvents(false);
    core_.start(setup);
    movesLeftAtGoal_ = -1;
}

void CoreStage::start(int level, uint32_t seed) {
    begin(BoardSetupReader::read(*LevelData::createLevelData(level, true)), seed);
}

void CoreStage::startWithLine(const std::string& line, uint32_t seed) {
    begin(BoardSetupReader::read(*LevelData::createFromLine(line)), seed);
}

void CoreStage::step() {
    core_.advance();
    // The negative value marks "not met yet", so only the first step that sees the goal met
    // records the count.
    if (movesLeftAtGoal_ < 0 && core_.isGoalReached()) movesLeftAtGoal_ = core_.getMovesLeft();
}

// The condition is tested before the clock: one that already holds costs no step, and one that
// comes true on the last step still counts.
template <class Done>
bool CoreStage::runUntil(Done done, double limit) {
    const double end = core_.now() + limit;
    while (!done()) {
        if (core_.now() >= end) return false;
        step();
    }
    return true;
}

bool CoreStage::waitForPlayer(bool icons, double limit) {
    return runUntil([&] { return hasEnded() || core_.isWaitingForPlayer(icons); }, limit);
}

bool CoreStage::waitForEnd(double limit) {
    return runUntil([&] { return hasEnded(); }, limit);
}

SwapResult CoreStage::swap(const SwapMove& move, bool icons, double limit) {
    SwapResult result;
    if (hasEnded()) return result;
    result.touched = core_.getBlock(move.row, move.col) >= 0 && core_.isUserOpEnabled();
    const int movesBefore = core_.getMovesLeft();
    core_.swap(move.row, move.col, move.targetRow(), move.targetCol());
    bool spent = false;
    result.settled = runUntil(
        [&] {
            // Looked at before every step and remembered, so a spent move still counts if the
            // number rises again later.
            spent = spent || core_.getMovesLeft() < movesBefore;
            return hasEnded() || core_.isWaitingForPlayer(icons);
        },
        limit);
    result.accepted = spent || core_.getMovesLeft() < movesBefore;
    return result;
}
