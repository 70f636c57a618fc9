// Player moves: touches, the swap, the swap check with the combination table, and the switch that
// lets the player act.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "board/core/CombinationTable.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "pieces/ColorBlock.h"

namespace {
constexpr float kSwipeDistance = 115.0f;  // one cell
constexpr float kNeighbourReach = 38.0f;  // a finger this close to a neighbour's centre picks it
constexpr float kSwapTime = 0.15f;

void appendUnique(std::vector<engine::Ref<ColorBlock>>& list, ColorBlock* block) {
    if (!block) return;
    for (const auto& b : list) {
        if (b.get() == block) return;
    }
    list.emplace_back(block);
}
}  // namespace

void PopStagePanel::addTouchEvent() {
    if (touchListener) return;
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // The listener belongs to the play field, which unregisters it before it goes away.
    touchListener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touchListener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touchListener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    touchListener->onCancelled = touchListener->onEnded;
    addTouchListener(touchListener);
}

void PopStagePanel::removeTouchEvent() {
    if (!touchListener) return;
    removeTouchListener(touchListener.get());
    touchListener = nullptr;
}

bool PopStagePanel::onTouchBegan(const engine::Touch& touch) {
    if (!userOpEnabled) return true;
    touchIgnored = true;
    swapTarget = nullptr;
    engine::Node* container = getBlockPanel();
    if (!container) return true;
    const engine::Vec2 point = container->convertToNodeSpace(touch.location());
    ColorBlock* hit = nullptr;
    for (ColorBlock* block : getAllBlocks()) {
        if (!block->isDead() && block->boundingBox().containsPoint(point)) {
            hit = block;
            break;
        }
    }
    if (hit) {
        touchIgnored = false;
        touchStart = touch.location();
        selectedBlock = hit;
        stopHintTimer();
    } else {
        touchIgnored = true;
        touchStart = engine::Vec2(-1.0f, -1.0f);
        selectedBlock = nullptr;
    }
    return true;
}

void PopStagePanel::onTouchMoved(const engine::Touch& touch) {
    ColorBlock* a = selectedBlock.get();
    if (!userOpEnabled || touchIgnored || !a) return;
    engine::Node* container = getBlockPanel();
    if (!container) return;
    const engine::Vec2 point = container->convertToNodeSpace(touch.location());
    for (ColorBlock* block : getAllBlocks()) {
        if (block->isDead() || !block->boundingBox().containsPoint(point)) continue;
        if (block->position().distance(point) > kNeighbourReach) continue;
        if (std::abs(block->getRow() - a->getRow()) + std::abs(block->getCol() - a->getCol()) != 1) continue;
        swapTarget = block;
        changeBlockPosition();
        return;
    }
    const engine::Vec2 d = touch.location() - touchStart;
    const struct {
        bool passes;
        int dRow, dCol;
    } swipes[] = {{d.x <= -kSwipeDistance, 0, -1},
                  {d.x >= kSwipeDistance, 0, 1},
                  {d.y <= -kSwipeDistance, -1, 0},
                  {d.y >= kSwipeDistance, 1, 0}};
    for (const auto& swipe : swipes) {
        if (!swipe.passes) continue;
        ColorBlock* b = getBlock(a->getRow() + swipe.dRow, a->getCol() + swipe.dCol);
        swapTarget = b;
        if (b) {
            changeBlockPosition();
            return;
        }
    }
}

void PopStagePanel::onTouchEnded(const engine::Touch&) {
    startHintTimer();
}

void PopStagePanel::changeBlockPosition() {
    ColorBlock* a = selectedBlock.get();
    ColorBlock* b = swapTarget.get();
    if (!a || !b || !a->canMove() || !b->canMove()) return;
    touchIgnored = true;
    disableUserOp();
    swapCells = {a->getRow(), a->getCol(), b->getRow(), b->getCol()};
    SoundUtils::playMove();
    a->moveToPosByUserMove(swapCells.rowB, swapCells.colB, kSwapTime);
    b->moveToPosByUserMove(swapCells.rowA, swapCells.colA, kSwapTime);
    runAfter(kSwapTime, [this] { checkMatchBySwitching(); });
}

void PopStagePanel::checkMatchBySwitching() {
    ColorBlock* a = selectedBlock.get();
    ColorBlock* b = swapTarget.get();
    if (!a || !b) {
        engine::log("SWAP CHECK: a swapped piece is gone, the board is handed back");
        enableUserOp();
        return;
    }
    std::vector<engine::Ref<ColorBlock>> crush;
    std::vector<magicAdd> adds;
    switch (FindUtils::getMagicMatchType(a->getMagicType(), b->getMagicType())) {
        case MATCH_NONE: {
            const matchList ma = getMatchBySwitching(a);
            const matchList mb = getMatchBySwitching(b);
            const bool horizontal = a->getRow() == b->getRow();
            for (const auto* m : {&ma, &mb}) {
                int special = calculateMagicFor(*m);
                if (special == MAGIC_COL && horizontal) {
                    special = MAGIC_ROW;
                } else if (special == MAGIC_ROW && !horizontal) {
                    special = MAGIC_COL;
                }
                ColorBlock* piece = m->pivot.get();
                if (special != MAGIC_NONE && piece) {
                    adds.push_back(magicAdd{piece->getRow(), piece->getCol(), piece->getTypeID(), special});
                }
            }
            for (const auto& p : mb.blocks) appendUnique(crush, p.get());
            for (const auto& p : ma.blocks) appendUnique(crush, p.get());
            break;
        }
        case MATCH_WILDCARD_GEM: {
            ColorBlock* wild = a->getMagicType() == MAGIC_WILDCARD ? a : b;
            ColorBlock* other = wild == a ? b : a;
            if (other->isGem()) {
                wild->setTargetType(other->getTypeID());
                crush.emplace_back(wild);
            }
            break;
        }
        case MATCH_LINE_LINE:
        case MATCH_LINE_CROSS:
        case MATCH_CROSS_CROSS: {
            const int code = FindUtils::getMagicMatchType(a->getMagicType(), b->getMagicType());
            const int made = code == MATCH_LINE_LINE    ? MAGIC_LINE_LINE
                             : code == MATCH_LINE_CROSS ? MAGIC_LINE_CROSS
                                                        : MAGIC_CROSS_CROSS;
            b->changeType(BLOCK_GEM, b->getTypeID(), MAGIC_NONE);
            a->changeType(BLOCK_GEM, a->getTypeID(), made);
            crush.emplace_back(a);
            break;
        }
        case MATCH_LINE_WILDCARD:
        case MATCH_CROSS_WILDCARD: {
            ColorBlock* wild = a->getMagicType() == MAGIC_WILDCARD ? a : b;
            ColorBlock* special = wild == a ? b : a;
            const int colour = special->getTypeID();
            const bool cross = special->getMagicType() == MAGIC_CROSS;
            wild->changeType(BLOCK_GEM, Utils::randRange(1, colourCount()), MAGIC_NONE);
            const int made =
                cross ? MAGIC_WILDCARD_CROSS
                      : (special->getMagicType() == MAGIC_ROW ? MAGIC_WILDCARD_ROW : MAGIC_WILDCARD_COL);
            special->changeType(BLOCK_GEM, colour, made);
            crush.emplace_back(special);
            for (ColorBlock* gem : getAllGemWithoutMagic(colour)) {
                const int spread =
                    cross ? MAGIC_CROSS : (Utils::randRange(0, 1) == 0 ? MAGIC_ROW : MAGIC_COL);
                gem->changeType(BLOCK_GEM, colour, spread);
                appendUnique(crush, gem);
            }
            break;
        }
        case MATCH_WILDCARD_WILDCARD:
            b->changeType(BLOCK_GEM, Utils::randRange(1, colourCount()), MAGIC_NONE);
            a->changeType(BLOCK_GEM, 0, MAGIC_WILDCARD_WILDCARD);
            crush.emplace_back(a);
            break;
        default:
            break;
    }

    if (crush.empty()) {
        SoundUtils::playMoveFailed();
        startHintTimer();
        a->moveToPosByUserMove(swapCells.rowA, swapCells.colA, kSwapTime);
        b->moveToPosByUserMove(swapCells.rowB, swapCells.colB, kSwapTime);
        runAfter(kSwapTime, [this] { enableUserOp(); });
        return;
    }
    // Keep both alive through the treasure check, which may crush them.
    const engine::Ref<ColorBlock> keepA(a), keepB(b);
    for (ColorBlock* piece : {a, b}) {
        if (piece->getBlockType() == BLOCK_SYMBOL) symbolDropCheck(piece);
    }
    comboCount = 1;
    reductMoveCount(1);
    stopHintTimer();
    hintBlocks.clear();
    symbolAdded = false;
    const long group = createEliminateGroup();
    for (const auto& piece : crush) piece->setCrushReason(CRUSH_REASON_SWAP, group);
    eliminateBlocks(crush, adds);
}

void PopStagePanel::enableUserOp() {
    userOpEnabled = true;
    comboCount = 1;
    if (auto* menu = childByTag(kTagOptionsMenu)) {
        if (auto* button = menu->childByTag<engine::MenuItem>(kTagOptionsButton)) button->setEnabled(true);
    }
}

void PopStagePanel::disableUserOp() {
    userOpEnabled = false;
    if (auto* menu = childByTag(kTagOptionsMenu)) {
        if (auto* button = menu->childByTag<engine::MenuItem>(kTagOptionsButton)) button->setEnabled(false);
    }
}

void PopStagePanel::reductMoveCount(int n) {
    movesLeft = std::max(movesLeft - n, 0);
    updateMovesLabel();
}
