// Possible moves, the hint and the rearrangement of a board that offers no move: the board core's
// operations, and the hint's pulse on the pictures.
#include <algorithm>

#include "board/PopStagePanel.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "pieces/ColorBlock.h"

namespace {
constexpr float kHintInterval = 6.0f;
// A hint pulse has four of these steps, so it lasts 1 second and ends well before the next one,
// due every 6 seconds.
constexpr float kHintStep = 0.25f;
constexpr float kHintScale = 1.3f;
constexpr int kHintActionTag = 0x4854;  // the hint pulse, stopped without touching other motions
}  // namespace

void PopStagePanel::checkSolution(bool animate) {
    core.checkSolution(animate);
    playEvents();
}

void PopStagePanel::checkSolutionComplete() {
    core.checkSolutionComplete();
    playEvents();
}

// Works on a list of ids taken from the pictures, since the core knows nothing of ColorBlock.
void PopStagePanel::shuffleOnce(std::vector<ColorBlock*>& gems) {
    std::vector<int> ids = idsOf(gems);
    core.shuffleOnce(ids);
}

void PopStagePanel::rebuildWithGuaranteedMove() {
    core.rebuildWithGuaranteedMove();
}

// Restarts the wait from zero: the old timer and a running pulse are stopped first. Without hint
// pieces no timer is scheduled at all.
void PopStagePanel::startHintTimer() {
    stopHintTimer();
    if (getHintBlocks().empty()) return;
    scheduleInterval(kHintKey, kHintInterval, [this](float dt) { showHint(dt); });
}

void PopStagePanel::stopHintTimer() {
    unschedule(kHintKey);
    for (ColorBlock* block : getHintBlocks()) {
        block->stopActionByTag(kHintActionTag);
        // Stopping a pulse halfway leaves the picture anywhere between 1.0 and 1.3 of its size, so
        // the scale has to be put back by hand.
        block->setScale(1.0f);
    }
}

void PopStagePanel::showHint(float) {
    // The timer keeps running in bonus mode; it just shows nothing.
    if (core.isBonusMode()) return;
    for (ColorBlock* block : getHintBlocks()) {
        if (block->isDead()) continue;
        // Removes an unfinished pulse first, so that two of them do not work on the same scale.
        block->stopActionByTag(kHintActionTag);
        auto pulse = engine::Sequence::create(
            engine::ScaleTo::create(kHintStep, kHintScale), engine::ScaleTo::create(kHintStep, 1.0f),
            engine::ScaleTo::create(kHintStep, kHintScale), engine::ScaleTo::create(kHintStep, 1.0f));
        pulse->setTag(kHintActionTag);
        block->runAction(pulse);
    }
}

// The searches below draw from the run's generator, as the hint search does: they change the
// board's generator, never its pieces.
std::vector<ColorBlock*> PopStagePanel::getSolutionRandom() const {
    return blocksOf(const_cast<BoardCore&>(core).getSolutionRandom());
}

std::vector<ColorBlock*> PopStagePanel::getShufflableBlocks() const {
    return blocksOf(core.getShufflableBlocks());
}

ColorBlock* PopStagePanel::getAvailableMatchFor(const std::vector<ColorBlock*>& pair) const {
    return blockOf(core.getAvailableMatchFor(idsOf(pair)));
}

// Walks the core's pieces in look-up order, so the result keeps that order. The core decides what
// is movable; the pictures only stand for the answer.
std::vector<ColorBlock*> PopStagePanel::getMovableWildCard() const {
    std::vector<ColorBlock*> found;
    for (int id : core.order()) {
        if (core.piece(id).magicType == MAGIC_WILDCARD && core.canMove(id)) found.push_back(blockOf(id));
    }
    // blockOf can give null for a piece that has no picture, and callers should not have to test
    // for it.
    std::erase(found, nullptr);
    return found;
}

std::vector<ColorBlock*> PopStagePanel::getMovableMagic() const {
    std::vector<ColorBlock*> found;
    for (int id : core.order()) {
        // Accepts every magic type other than none, so the wildcards found by getMovableWildCard
        // are in this list as well.
        if (core.piece(id).magicType != MAGIC_NONE && core.canMove(id)) found.push_back(blockOf(id));
    }
    std::erase(found, nullptr);
    return found;
}

ColorBlock* PopStagePanel::getMovableGemsAround(ColorBlock* block) const {
    if (!block || block->pieceId() < 0) return nullptr;
    // The last argument is the only difference from getMovableMagicAround, which passes true to
    // ask for magic neighbours. A null block or a negative id is answered with null before the
    // generator is used.
    return blockOf(const_cast<BoardCore&>(core).randomNeighbour(block->pieceId(), false));
}

ColorBlock* PopStagePanel::getMovableMagicAround(ColorBlock* block) const {
    if (!block || block->pieceId() < 0) return nullptr;
    return blockOf(const_cast<BoardCore&>(core).randomNeighbour(block->pieceId(), true));
}
