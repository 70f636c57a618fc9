// Gravity, refill and the cascade loop: the board core's operations. The core runs them frame by
// frame on the game clock (advanceBoard); the pictures follow its pieces.
#include "board/PopStagePanel.h"
#include "pieces/ColorBlock.h"
#include "ui/MotionPanel.h"

// Starts the loop in the core without playing events; the frame updates below do that as the board
// moves.
void PopStagePanel::startEliminateAndDropSchedule() {
    core.startEliminateAndDropSchedule();
}

void PopStagePanel::endEliminateAndDropSchedule() {
    core.endEliminateAndDropSchedule();
}

void PopStagePanel::updateBlocks(float dt) {
    core.updateBlocks(dt);
    playEvents();
}

void PopStagePanel::updateBlockPosition(float dt) {
    // The core fills this list with its answer, but it is dropped here: the pictures come from the
    // events instead.
    std::vector<int> landed;
    core.updateBlockPosition(dt, landed);
    playEvents();
}

void PopStagePanel::doFillEmptySlot() {
    core.doFillEmptySlot();
    playEvents();
}

// Recomputes core state only, so there are no events to play, unlike doFillEmptySlot above.
void PopStagePanel::calculateSlotStateMap() {
    core.calculateSlotStateMap();
}

bool PopStagePanel::isSlotNeedFill(int row, int col) const {
    return core.isSlotNeedFill(row, col);
}

void PopStagePanel::calculateMovableBlockMap() {
    core.calculateMovableBlockMap();
}

bool PopStagePanel::acceptSideFill(int row, int col) {
    return core.acceptSideFill(row, col);
}

bool PopStagePanel::isSlotFillable(int row, int col) {
    return core.isSlotFillable(row, col);
}

engine::Ref<ColorBlock> PopStagePanel::createBlockForCurrentLevel(int row, int col) {
    const int id = core.createBlockForCurrentLevel(row, col);
    // Played before the lookup, so that the id is resolved against views that are up to date with
    // the core. Keep this order.
    playEvents();
    return engine::Ref<ColorBlock>(blockOf(id));
}

int PopStagePanel::getSymbolCount() const {
    return core.getSymbolCount();
}

bool PopStagePanel::hasSymbolOnCol(int col) const {
    return core.hasSymbolOnCol(col);
}

bool PopStagePanel::symbolDropCheck(ColorBlock* block) {
    // A null view or one without a piece counts as not having dropped out.
    if (!block || block->pieceId() < 0) return false;
    const bool out = core.symbolDropCheck(block->pieceId());
    playEvents();
    return out;
}

void PopStagePanel::comboCheck() {
    core.comboCheck();
    playEvents();
}

void PopStagePanel::fireCombo() {
    core.fireCombo();
    playEvents();
}

void PopStagePanel::startUpdateMotion() {
    // Without a motion panel there are no trails to move, and both the start and the stop do
    // nothing.
    if (auto* motion = getMotionPanel()) motion->startSchedule();
}

void PopStagePanel::stopUpdateMotion() {
    if (auto* motion = getMotionPanel()) motion->stopSchedule();
}
