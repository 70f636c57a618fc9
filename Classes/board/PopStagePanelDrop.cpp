// Gravity and refill, run frame by frame while pieces fall, and the cascade loop around it.
#include <algorithm>

#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Log.h"
#include "pieces/ColorBlock.h"
#include "ui/MotionPanel.h"

namespace {
constexpr int kBoardSize = 9;
constexpr int kCells = kBoardSize * kBoardSize;
constexpr float kCell = 115.0f;
constexpr float kFirstLeftoverDelay = 0.3f;
constexpr float kNextLeftoverDelay = 0.5f;

int hashOf(int row, int col) {
    return row * kBoardSize + col;
}
}  // namespace

void PopStagePanel::startEliminateAndDropSchedule() {
    if (dropScheduleOn) return;
    scheduleEveryFrame(kUpdateKey, [this](float dt) { updateBlocks(dt); });
    dropScheduleOn = true;
}

void PopStagePanel::endEliminateAndDropSchedule() {
    if (!dropScheduleOn) return;
    unschedule(kUpdateKey);
    dropScheduleOn = false;
}

void PopStagePanel::updateBlocks(float dt) {
    landedBlocks.clear();
    movableMapBuilt = false;
    updateBlockPosition(dt);
    doFillEmptySlot();
    const std::vector<engine::Ref<ColorBlock>> landed = landedBlocks;
    for (const auto& block : landed) {
        if (block->isDropping()) continue;
        switch (block->getBlockType()) {
            case BLOCK_GEM:
                if (!block->isDead() && !checkMatchAfterDropping(block.get()))
                    block->playDropCompleteAnimation();
                break;
            case BLOCK_SYMBOL:
                if (!symbolDropCheck(block.get())) block->playDropCompleteAnimation();
                break;
            case BLOCK_STONE:
                block->playDropCompleteAnimation();
                break;
            default:
                break;
        }
    }
    landedBlocks.clear();
    bool busy = false;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->isDropping() || block->isDead()) {
            busy = true;
            break;
        }
    }
    if (!busy) {
        endEliminateAndDropSchedule();
        comboCheck();
    }
}

void PopStagePanel::updateBlockPosition(float dt) {
    for (ColorBlock* block : getAllBlocks()) {
        if (!block->isDropping() || !block->updateDropPosition(dt)) continue;
        const int row = block->getRow();
        const int col = block->getCol();
        bool fallsOn = false;
        if (row > 0) {
            for (int r = row - 1; r >= 0 && isSlotNeedFill(r, col); --r) {
                if (r == 0 || !isSlotNeedFill(r - 1, col)) {
                    block->setTargetPosition(r, col, 0.0f);
                    fallsOn = true;
                    break;
                }
            }
        }
        if (!fallsOn) {
            landedBlocks.emplace_back(block);
            block->onDropComplete();
        }
    }
}

bool PopStagePanel::isSlotNeedFill(int row, int col) const {
    return isSlotAvailable(row, col) && !getBlockByTargetPosOfAnyState(row, col) &&
           !getBlockOfAnyState(row, col);
}

void PopStagePanel::calculateSlotStateMap() {
    for (int h = 0; h < kCells; ++h) slotStateMap[h] = isSlotAvailable(h / kBoardSize, h % kBoardSize);
    // A live piece holds the cell it falls to, a dying one the cell it is destroyed in.
    for (ColorBlock* block : getAllBlocks()) {
        const bool dead = block->isDead();
        const int row = dead ? block->getRow() : block->getTargetRow();
        const int col = dead ? block->getCol() : block->getTargetCol();
        if (row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize)
            slotStateMap[hashOf(row, col)] = false;
    }
}

void PopStagePanel::doFillEmptySlot() {
    calculateSlotStateMap();
    engine::Node* container = getBlockPanel();
    for (int h = 0; h < kCells; ++h) {
        if (!slotStateMap[h]) continue;
        const int b = h / kBoardSize;
        const int c = h % kBoardSize;

        // 1. Straight fill from above; dead pieces and holes are passed over.
        bool blocked = false;
        bool filled = false;
        bool openToTop = true;
        for (int j = b + 1; j < kBoardSize; ++j) {
            ColorBlock* piece = getBlockByTargetPos(j, c);
            if (!piece) continue;
            openToTop = false;
            if (!canMove(piece)) {
                blocked = true;
                break;
            }
            const bool straight = piece->getCol() == c && piece->getTargetCol() == c;
            if (!piece->isDropping() || straight) {
                piece->setTargetPosition(b, c, 0.0f);
                slotStateMap[hashOf(j, c)] = true;
                slotStateMap[h] = false;
                filled = true;
                break;
            }
            openToTop = true;  // a diagonal fall is ignored: keep looking further up
        }
        if (filled) continue;

        // 2. A new piece enters above the column's entry cell.
        if (!blocked && openToTop) {
            const int fillRow = levelData ? levelData->getFillRowOf(c) : -1;
            if (fillRow >= 0 && container) {
                engine::Ref<ColorBlock> piece = createBlockForCurrentLevel(fillRow + 1, c);
                if (piece) {
                    piece->setTargetPosition(b, c, 0.0f);
                    container->addChild(piece);
                    slotStateMap[h] = false;
                    ColorBlock* below = nullptr;
                    for (int k = b - 1; k >= 0 && !below; --k) {
                        ColorBlock* other = getBlockByTargetPos(k, c);
                        if (other && other->isDropping()) below = other;
                    }
                    if (!below) below = getBlockDroppingFrom(b, c);
                    if (below) {
                        piece->setPositionY(std::max(piece->positionY(), below->positionY() + kCell));
                        piece->setSpeedY(below->getSpeedY());
                    }
                    continue;
                }
            }
        }

        // 3. A diagonal slide from above left, else above right.
        if (!acceptSideFill(b, c)) continue;
        for (int dc : {-1, 1}) {
            ColorBlock* piece = getBlockByTargetPos(b + 1, c + dc);
            if (piece && canMove(piece) && !piece->isDropping()) {
                piece->setTargetPosition(b, c, 0.0f);
                slotStateMap[hashOf(b + 1, c + dc)] = true;
                slotStateMap[h] = false;
                SoundUtils::playChipShift();
                break;
            }
        }
    }
}

bool PopStagePanel::acceptSideFill(int row, int col) {
    if (!isSlotAvailable(row, col) || getBlockByTargetPosOfAnyState(row, col)) return false;
    if (!movableMapBuilt) {
        calculateMovableBlockMap();
        movableMapBuilt = true;
    }
    const bool above = row + 1 < kBoardSize && movableBlockMap[hashOf(row + 1, col)].movable;
    return movableBlockMap[hashOf(row, col)].movable && !above;
}

bool PopStagePanel::isSlotFillable(int row, int col) {
    if (!isSlotAvailable(row, col)) return false;
    calculateMovableBlockMap();
    movableMapBuilt = false;  // a map built outside the frame update is not kept
    return movableBlockMap[hashOf(row, col)].movable;
}

void PopStagePanel::calculateMovableBlockMap() {
    for (int h = 0; h < kCells; ++h) {
        gridHasMovableBlockInfo& info = movableBlockMap[h];
        const int row = h / kBoardSize;
        const int col = h % kBoardSize;
        info.available = isSlotAvailable(row, col);
        ColorBlock* piece = getBlockByTargetPos(row, col);
        info.resolved = piece != nullptr;
        info.movable = piece && canMove(piece);
    }
    if (levelData) {
        for (const CellPoint& fill : levelData->getFillPositions()) {
            if (fill.x < 0 || fill.x >= kBoardSize || fill.y < 0 || fill.y >= kBoardSize) continue;
            gridHasMovableBlockInfo& info = movableBlockMap[hashOf(fill.x, fill.y)];
            if (info.resolved) continue;
            info.resolved = true;
            info.movable = true;
        }
    }
    const int topRow = levelData ? std::clamp(levelData->getTopRow(), 0, kBoardSize - 1) : kBoardSize - 1;
    for (int row = topRow; row >= 0; --row) {
        for (int col = 0; col < kBoardSize; ++col) {
            gridHasMovableBlockInfo& info = movableBlockMap[hashOf(row, col)];
            if (info.resolved) continue;
            info.resolved = true;
            info.movable = false;
            if (!info.available || row + 1 > topRow) continue;
            const bool up = movableBlockMap[hashOf(row + 1, col)].movable;
            const bool upLeft = col > 0 && movableBlockMap[hashOf(row + 1, col - 1)].movable;
            const bool upRight = col < kBoardSize - 1 && movableBlockMap[hashOf(row + 1, col + 1)].movable;
            info.movable = up || upLeft || upRight;
        }
    }
}

engine::Ref<ColorBlock> PopStagePanel::createBlockForCurrentLevel(int row, int col) {
    const int colours = bonusMode ? 6 : colourCount();
    const int type = levelData ? static_cast<int>(levelData->getLevelType()) : LEVEL_TYPE_COLLECT;
    if (type == LEVEL_TYPE_BRING_DOWN && !symbolAdded && !hasSymbolOnCol(col)) {
        const int onBoard = getSymbolCount();
        if (onBoard <= 1 && onBoard < getCurrentNeed(BLOCK_SYMBOL)) {
            symbolAdded = true;
            return ColorBlock::createBlock(row, col, BLOCK_SYMBOL, COVER_NONE, 0, this);
        }
    }
    // Every goal type refills with gems and, with the stone switch on, stones; break-ice and
    // save-monster levels (which the design leaves without new pieces) refill the same way so
    // their boards never run dry.
    if (levelData && levelData->hasStone() && Utils::randRange(1, colours + 1) == colours + 1) {
        return ColorBlock::createBlock(row, col, BLOCK_STONE, COVER_NONE, 0, this);
    }
    return ColorBlock::createFixedGem(row, col, Utils::randRange(1, colours), this);
}

int PopStagePanel::getSymbolCount() const {
    int count = 0;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->getBlockType() == BLOCK_SYMBOL && !block->isDead()) ++count;
    }
    return count;
}

bool PopStagePanel::hasSymbolOnCol(int col) const {
    for (ColorBlock* block : getAllBlocks()) {
        if (block->getBlockType() == BLOCK_SYMBOL && !block->isDead() && block->getTargetCol() == col)
            return true;
    }
    return false;
}

bool PopStagePanel::symbolDropCheck(ColorBlock* block) {
    if (!block || block->getBlockType() != BLOCK_SYMBOL || block->isDead() || !levelData) return false;
    if (!levelData->isDropPosition(block->getRow(), block->getCol())) return false;
    block->setCrushReason(CRUSH_REASON_SYMBOL_OUT, -1);
    crushBlock(block, 0.0f);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The cascade loop

void PopStagePanel::comboCheck() {
    pruneEliminatingList();
    pendingMatches = getAllMatchList();
    if (!pendingMatches.empty()) {
        runAfter(kFirstLeftoverDelay, [this] { fireCombo(); });
    } else if (bonusMode) {
        fireBonus();
    } else {
        checkGameEnd();
    }
}

void PopStagePanel::fireCombo() {
    if (pendingMatches.empty()) return;
    matchList match = std::move(pendingMatches.front());
    pendingMatches.erase(pendingMatches.begin());
    // The pieces were found on the still board; skip any that has been destroyed since.
    engine::Node* container = getBlockPanel();
    std::vector<engine::Ref<ColorBlock>> pieces;
    bool carriesSpecial = false;
    for (const auto& piece : match.blocks) {
        if (piece->isDead() || piece->parent() != container) continue;
        if (piece->getMagicType() != MAGIC_NONE) carriesSpecial = true;
        pieces.push_back(piece);
    }
    if (!pieces.empty()) {
        const long group = createEliminateGroup();
        for (const auto& piece : pieces) piece->setCrushReason(CRUSH_REASON_DROP, group);
        std::vector<magicAdd> adds;
        if (match.magic != MAGIC_NONE) adds.push_back(match.toMagicAdd());
        ++comboCount;
        eliminateBlocks(pieces, adds);
    }
    if (!pendingMatches.empty() && !carriesSpecial) {
        runAfter(kNextLeftoverDelay, [this] { fireCombo(); });
    } else {
        pendingMatches.clear();
    }
}

void PopStagePanel::startUpdateMotion() {
    if (auto* motion = getMotionPanel()) motion->startSchedule();
}

void PopStagePanel::stopUpdateMotion() {
    if (auto* motion = getMotionPanel()) motion->stopSchedule();
}
