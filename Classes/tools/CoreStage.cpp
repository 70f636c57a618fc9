#include "tools/CoreStage.h"

#include "board/BoardSetupReader.h"
#include "level/LevelData.h"

void CoreStage::begin(const BoardSetup& setup, uint32_t seed) {
    core_.random().seed(seed);
    core_.setRewardedVideoReady(host_ == ToolHost::Video);
    core_.setRecordEvents(false);
    core_.start(setup);
}

void CoreStage::start(int level, uint32_t seed) {
    begin(BoardSetupReader::read(*LevelData::createLevelData(level, true)), seed);
}

void CoreStage::startWithLine(const std::string& line, uint32_t seed) {
    begin(BoardSetupReader::read(*LevelData::createFromLine(line)), seed);
}

bool CoreStage::waitForPlayer(bool icons, double limit) {
    return core_.settle(icons, limit);
}

SwapResult CoreStage::swap(const SwapMove& move, bool icons, double limit) {
    SwapResult result;
    if (hasEnded()) return result;
    result.touched = core_.getBlock(move.row, move.col) >= 0 && core_.isUserOpEnabled();
    const int movesBefore = core_.getMovesLeft();
    core_.swap(move.row, move.col, move.targetRow(), move.targetCol());
    bool spent = core_.getMovesLeft() < movesBefore;
    const double end = core_.now() + limit;
    result.settled = true;
    while (!hasEnded() && !core_.isWaitingForPlayer(icons)) {
        if (core_.now() >= end) {
            result.settled = false;
            break;
        }
        core_.advance();
        spent = spent || core_.getMovesLeft() < movesBefore;
    }
    result.accepted = spent || core_.getMovesLeft() < movesBefore;
    return result;
}
