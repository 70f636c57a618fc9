// Player moves: touches become swaps on the board core, which checks them; the switch that lets
// the player act shows on the options button.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "pieces/ColorBlock.h"

namespace {
constexpr float kSwipeDistance = 115.0f;  // one cell
// Measured from the neighbour's centre in the container's space, so merely crossing the edge of
// its box does not yet pick it.
constexpr float kNeighbourReach = 38.0f;  // a finger this close to a neighbour's centre picks it
}  // namespace

void PopStagePanel::addTouchEvent() {
    // A second call while a listener is registered does nothing, so touches are not delivered
    // twice.
    if (touchListener) return;
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // The listener belongs to the play field, which unregisters it before it goes away.
    touchListener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touchListener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touchListener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    // A touch that is cancelled ends like a lifted finger, so the hint timer is started again in
    // both cases.
    touchListener->onCancelled = touchListener->onEnded;
    addTouchListener(touchListener);
}

void PopStagePanel::removeTouchEvent() {
    if (!touchListener) return;
    removeTouchListener(touchListener.get());
    touchListener = nullptr;
}

// Picks the living piece under the finger as the first half of a swap. The hit test uses the
// container's coordinates, but touchStart keeps the raw touch location, because onTouchMoved
// subtracts raw locations to measure the swipe.
bool PopStagePanel::onTouchBegan(const engine::Touch& touch) {
    if (!core.isUserOpEnabled()) return true;
    // Set before the container is looked up, so that leaving early makes the following moves have
    // no effect.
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
        // The pulse must not go on while the player holds a piece; onTouchEnded starts the timer
        // again.
        stopHintTimer();
    } else {
        touchIgnored = true;
        touchStart = engine::Vec2(-1.0f, -1.0f);
        selectedBlock = nullptr;
    }
    return true;
}

// Finds the second piece in two ways: the finger comes near the centre of a neighbour, or it has
// travelled a full cell from where it began. The first is tried first and ends the search.
void PopStagePanel::onTouchMoved(const engine::Touch& touch) {
    ColorBlock* a = selectedBlock.get();
    if (!core.isUserOpEnabled() || touchIgnored || !a) return;
    engine::Node* container = getBlockPanel();
    if (!container) return;
    const engine::Vec2 point = container->convertToNodeSpace(touch.location());
    for (ColorBlock* block : getAllBlocks()) {
        if (block->isDead() || !block->boundingBox().containsPoint(point)) continue;
        if (block->position().distance(point) > kNeighbourReach) continue;
        // Row and column distances must add up to exactly 1, which rules out diagonal neighbours
        // (1 + 1 = 2) and the selected piece itself (0).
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
    // Sideways swipes come before vertical ones. With d = (120, -130) the right-hand cell is tried
    // first, and the cell below only if the right-hand one holds no piece.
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
    // Leaving here keeps touchIgnored false, so the same touch may still slide on to another
    // neighbour.
    if (!a || !b || !a->canMove() || !b->canMove()) return;
    // From here on the touch is used up: one touch asks the core for at most one swap, however far
    // the finger moves on.
    touchIgnored = true;
    eventsPlayed = 0;
    // The move sound depends on the core's answer; whatever else the swap leads to is shown
    // through the events played next.
    if (core.swap(a->getRow(), a->getCol(), b->getRow(), b->getCol())) SoundUtils::playMove();
    playEvents();
}

void PopStagePanel::checkMatchBySwitching() {
    core.checkMatchBySwitching();
    playEvents();
}

void PopStagePanel::enableUserOp() {
    core.enableUserOp();
    syncUserOp();
}

void PopStagePanel::disableUserOp() {
    core.disableUserOp();
    syncUserOp();
}

// The options button follows the board: usable only while the player may act.
void PopStagePanel::syncUserOp() {
    const bool enabled = core.isUserOpEnabled();
    // playEvents calls this after each batch, so the button is touched only when the state has
    // really changed.
    if (enabled == userOpShown) return;
    userOpShown = enabled;
    if (auto* menu = childByTag(kTagOptionsMenu)) {
        if (auto* button = menu->childByTag<engine::MenuItem>(kTagOptionsButton)) button->setEnabled(enabled);
    }
}

void PopStagePanel::reductMoveCount(int n) {
    core.reductMoveCount(n);
    playEvents();
}
