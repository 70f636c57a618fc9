// Goals and their flying icons, and the end of a level: the board core's operations, and the
// pictures of the goal icons' flights, the win and bonus announcements, the bonus lasers and the
// dialogs.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "shell/CommonAd.h"
#include "ui/CollectionPanel.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelFailedDialog.h"
#include "ui/MotionEffect.h"
#include "ui/MotionPanel.h"
#include "ui/OutOfMoveBanner.h"
#include "ui/RatingPanel.h"

namespace {
constexpr float kLaserFlight = 0.4f;
constexpr int kZIcon = 700;
// The parts of an icon's flight around the wait the board gives it (see flyGoalIcon).
constexpr float kIconGrow = 0.2f;
constexpr float kIconRest = 0.2f;
constexpr float kIconFlight = 1.0f;
constexpr float kTreasureOpening = 0.8f;
constexpr float kBirdOpening = 1.0f;

using engine::EaseAction;
using engine::EaseKind;

// Shortens the nested action sequences below, which wrap nearly every step in an easing curve.
engine::Ref<engine::ActionInterval> ease(EaseKind kind, const engine::Ref<engine::ActionInterval>& action) {
    return EaseAction::create(kind, action);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Goals

void PopStagePanel::preCollect(int code) {
    core.preCollect(code);
}

// Tells the core which piece or tile yields the goal codes. A ground tile has no piece id or
// group, so it goes in as -1 and 0 and is identified by its cell alone. Another kind of node
// collects nothing, though pending events are still played.
void PopStagePanel::addCollectionAt(engine::Node* node, const std::vector<int>& codes) {
    if (!node) return;
    if (auto* block = dynamic_cast<ColorBlock*>(node)) {
        core.addCollectionAt(block->pieceId(), block->getRow(), block->getCol(), codes, block->getGroupID());
    } else if (auto* ground = dynamic_cast<GroundBlock*>(node)) {
        core.addCollectionAt(-1, ground->getRow(), ground->getCol(), codes, 0);
    }
    playEvents();
}

// Finds where an icon starts, in world space, by falling back step by step: the piece's view, then
// the ground tile on the cell, then the cell's computed position. The later steps matter when the
// piece has no view under that id.
engine::Vec2 PopStagePanel::iconStart(int id, int row, int col) const {
    const engine::Node* from = blockOf(id);
    if (!from) from = getGround(row, col);
    // A position is relative to the parent, so only a node that is still attached can be
    // converted; a detached one falls through to the cell.
    if (from && from->parent()) return from->parent()->convertToWorldSpace(from->position());
    const engine::Node* container = getBlockPanel();
    const engine::Vec2 cell = FindUtils::getBlockPosition(row, col);
    // With no block panel to convert through, the cell position is returned as it is.
    return container ? container->convertToWorldSpace(cell) : cell;
}

// An icon sets off after the board's `wait` behind the icons before it: treasures and birds open
// first (a drop, a pop), wait, and fly in 1 s; every other icon grows, rests and flies for 1 s
// plus its wait.
void PopStagePanel::flyGoalIcon(int id, int row, int col, int code, float wait) {
    CollectionPanel* collection = getCollectionPanel();
    engine::Node* fly = getFlyPanel();
    // Without the goal display or the fly layer there is no target or no place to fly, so no icon
    // is made. The core's count is not touched here.
    if (!collection || !fly) return;
    const ColorBlock* block = blockOf(id);
    const engine::Vec2 start = iconStart(id, row, col);
    const float W = Utils::getDisplayWidth();
    // World space links the two panels: the goal's place is converted into the fly layer's own
    // space because the icon becomes its child and the actions move it there.
    const engine::Vec2 target = fly->convertToNodeSpace(collection->getWorldPositionOfType(code));
    auto icon = FindUtils::getGem(code);
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setPosition(fly->convertToNodeSpace(start));
    fly->addChild(icon, kZIcon);
    // The icon leaves its layer when it arrives; the board counts the arrival.
    auto arrive = engine::RemoveSelf::create();

    if (code == BLOCK_SYMBOL || code == BLOCK_BIRD) {
        icon->setScale(0.5f);
        const bool treasure = code == BLOCK_SYMBOL;
        // This runs on the icon, inside the fly layer of this play field: both are alive then.
        auto sound = engine::CallFunc::create([this] { playCollectFlySound(); });
        // A treasure drops 115 units at half size, and a bird pops from 0.5 to full size. With a
        // wait of 0.3 s, a treasure arrives after 0.8 + 0.3 + 1.0 = 2.1 s and a bird after 1.0 +
        // 0.3 + 1.0 = 2.3 s.
        auto opening = treasure ? ease(EaseKind::ExponentialOut,
                                       engine::MoveBy::create(kTreasureOpening, engine::Vec2(0.0f, -115.0f)))
                                : ease(EaseKind::ElasticOut, engine::ScaleTo::create(kBirdOpening, 1.0f));
        // The icon swells for 0.6 s and shrinks for 0.4 s, which together equal kIconFlight, so it
        // reaches its small size just as it lands. Change these times together.
        auto flight = engine::Spawn::create(
            engine::Sequence::create(
                ease(EaseKind::ExponentialOut, engine::ScaleTo::create(0.6f, treasure ? 1.2f : 1.6f)),
                ease(EaseKind::ExponentialIn, engine::ScaleTo::create(0.4f, 0.5f))),
            ease(EaseKind::ExponentialOut, engine::MoveTo::create(kIconFlight, target)));
        icon->runAction(
            engine::Sequence::create(opening, engine::DelayTime::create(wait), sound, flight, arrive));
        return;
    }

    icon->setScale(1.0f);
    // Here the wait stretches the flight instead of delaying it. With a wait of 0.5 s the icon
    // flies for 1.5 s and arrives after 0.2 + 0.2 + 1.5 = 1.9 s, so icons sent together still land
    // one after another.
    const float flightTime = kIconFlight + wait;
    const engine::Vec2 from = icon->position();
    // The curve first swings down and to the right, by a quarter of the display width but not past
    // W. With W at 640, a start at x 100 bends through 260, while one at 600 would give 760 and is
    // held at 640.
    const engine::Vec2 c1(std::min(from.x + W / 4.0f, W), from.y - 400.0f);
    const engine::Vec2 c2(target.x + W / 10.0f, target.y);
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kIconGrow, 1.0f), engine::DelayTime::create(kIconRest),
        engine::Spawn::create(engine::ScaleTo::create(flightTime, 1.2f),
                              engine::BezierTo::create(flightTime, c1, c2, target)),
        arrive));
    // Reads the view, so an icon that comes from a ground tile, or whose piece has no view, flies
    // without the highlight.
    if (block && (block->isGem() || block->isStone()))
        FindUtils::showHighlightForSprite(icon.get(), 0.1f, 0.2f, 0.1f);
}

// Both parts are optional: the code is added to the goal display even when there is no icon to
// remove.
void PopStagePanel::addCollection(engine::Node* icon, int code) {
    if (icon) icon->removeFromParent(true);
    if (auto* collection = getCollectionPanel()) collection->addGem(code);
}

void PopStagePanel::playCollectFlySound() {
    SoundUtils::playCollect();
}

// ---------------------------------------------------------------------------------------------
// The end of a move and of a level

void PopStagePanel::checkGameEnd() {
    core.checkGameEnd();
    playEvents();
}

void PopStagePanel::waitForGameEnd() {
    core.waitForGameEnd();
}

// The timer form: it asks the core's poll, not the full check above, and ignores the elapsed time.
void PopStagePanel::checkGameEnd(float) {
    core.checkGameEndPoll();
    playEvents();
}

void PopStagePanel::onLevelFailed() {
    // Handed over before the failure is reported, so the core already knows whether a rewarded
    // video can be offered when it handles onLevelFailed.
    core.setRewardedVideoReady(CommonAd::isRewardedVideoReady());
    core.onLevelFailed();
    playEvents();
}

void PopStagePanel::showOutOfMove() {
    // The tag doubles as the guard: while a banner is attached, a second call adds nothing.
    if (childByTag(kTagOutOfMoveBanner)) return;
    auto banner = OutOfMoveBanner::create();
    addChild(banner, kZDialog, kTagOutOfMoveBanner);
    banner->onShow();
}

void PopStagePanel::showLevelFailed() {
    if (childByTag(kTagFailedDialog)) {
        engine::log("LEVEL FAILED DIALOG IS ALREADY SHOWN");
        return;
    }
    // The banner ad is hidden only if the full-screen one was really shown.
    if (CommonAd::showFullScreenAd()) CommonAd::hideBannerAd();
    auto dialog = LevelFailedDialog::create();
    addChild(dialog, kZDialog, kTagFailedDialog);
    CollectionPanel* collection = getCollectionPanel();
    dialog->onShow(level, collection ? collection->getCollectList() : std::vector<int>{});
}

void PopStagePanel::addMoves(int n) {
    // Reset before the core adds the moves, so that the playback below begins from a count of 0.
    eventsPlayed = 0;
    core.addMoves(n);
    playEvents();
}

void PopStagePanel::onRetry() {
    // Input is shut off first, so no touch reaches the old board while the new game is being set
    // up.
    disableUserOp();
    // A custom line wins over the numbered level; otherwise the loaded data names the level, and
    // `level` is used only when there is none.
    if (!customLine.empty()) {
        startGameWithLine(customLine);
    } else {
        startGame(levelData ? levelData->getLevel() : level);
    }
}

void PopStagePanel::onResume() {}

std::vector<int> PopStagePanel::goalPairs() const {
    return levelData ? levelData->getCollectionInfo() : std::vector<int>{};
}

// ---------------------------------------------------------------------------------------------
// The win: labels, move bonus, bonus shots, completion

namespace {
// Scale 0 at once, shown at once, up to 1 over 0.5 s, held 0.4 s, faded out over 0.2 s (the board
// goes on when it is over).
void announceLabel(engine::Node* label) {
    // Clears an announcement still in progress; its remaining fade would otherwise work against
    // the new one. The label is reused rather than removed, so it ends transparent and has to be
    // reset here each time.
    label->stopAllActions();
    label->setScale(0.0f);
    label->setVisible(true);
    label->setOpacity(255);  // the label waits transparent; showing it makes it opaque again
    label->runAction(
        engine::Sequence::create(ease(EaseKind::ExponentialOut, engine::ScaleTo::create(0.5f, 1.0f)),
                                 engine::DelayTime::create(0.4f), engine::FadeOut::create(0.2f)));
}
}  // namespace

// Plays the label with the given tag. The win label also brings a sound and a turning burst, which
// lasts 0.2 + 0.7 + 0.2 = 1.1 s, the same as the label's 0.5 + 0.4 + 0.2, so both vanish together.
void PopStagePanel::announce(int tag) {
    if (tag == kTagWinLabel) {
        SoundUtils::playYouWin();
        if (auto* burst = childByTag(kTagWinBurst)) {
            burst->stopAllActions();
            burst->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                                      engine::RotateBy::create(0.7f, 120.0f),
                                                      engine::FadeOut::create(0.2f)));
        }
    }
    if (auto* label = childByTag(tag)) announceLabel(label);
}

void PopStagePanel::showYouWinLabel() {
    core.showYouWinLabel();
    playEvents();
}

void PopStagePanel::showBonusLabel() {
    core.showBonusLabel();
    playEvents();
}

void PopStagePanel::doBonus() {
    core.doBonus();
    playEvents();
}

void PopStagePanel::startMagicLaserToBlock(ColorBlock* gem) {
    if (!gem || gem->pieceId() < 0) return;
    core.startMagicLaserToBlock(gem->pieceId());
    playEvents();
}

// A laser from the moves counter to a gem; the board turns the gem when it arrives.
void PopStagePanel::showBonusLaser(int id) {
    // The sound comes before the checks, so it is heard even when the trail cannot be drawn.
    SoundUtils::playLaser();
    MotionPanel* motion = getMotionPanel();
    engine::Node* movesLabel = childByTag(kTagMovesLabel);
    ColorBlock* gem = blockOf(id);
    // The gem's parent is needed to convert its position, so a gem that has left its layer gets no
    // trail.
    if (!motion || !movesLabel || !gem || !gem->parent()) return;
    auto trail = MotionEffect::create();
    motion->addMotion(trail.get());
    trail->setMotionType(1, 0);
    // Both ends go to world space because the counter and the gem hang under different parents.
    const engine::Vec2 from = movesLabel->parent()->convertToWorldSpace(movesLabel->position());
    const engine::Vec2 to = gem->parent()->convertToWorldSpace(gem->position());
    trail->startMotion(from, engine::MoveTo::create(kLaserFlight, to));
}

void PopStagePanel::changeBlockToMagic(ColorBlock* gem) {
    if (!gem || gem->pieceId() < 0) return;
    core.changeBlockToMagic(gem->pieceId());
    playEvents();
}

void PopStagePanel::addMoveLeftScore() {
    core.addMoveLeftScore();
    playEvents();
}

void PopStagePanel::fireBonus() {
    core.fireBonus();
    playEvents();
}

std::vector<engine::Ref<ColorBlock>> PopStagePanel::getRandomMagicBlocks(int n) const {
    std::vector<engine::Ref<ColorBlock>> specials;
    // The core's pick is not a const operation, hence the cast: this method is const, yet calling
    // it may change the core. The views are returned in Refs, which keep them alive for the
    // caller.
    for (ColorBlock* block : blocksOf(const_cast<BoardCore&>(core).getRandomMagicBlocks(n)))
        specials.emplace_back(block);
    return specials;
}

void PopStagePanel::waitForLevelCompleteCheck() {
    core.waitForLevelCompleteCheck();
}

void PopStagePanel::checkShowLevelComplete(float) {
    core.checkShowLevelComplete();
    playEvents();
}

void PopStagePanel::showLevelComplete() {
    core.showLevelComplete();
    playEvents();
}

// Turns the core's outcome into a dialog: 2 is a failed level, 3 is out of moves, and any other
// value is taken as a completed level. A new outcome code needs its own branch, or it will show
// the completion dialog.
void PopStagePanel::showLevelEnded(int how) {
    if (how == 2) {
        showLevelFailed();
        return;
    }
    if (how == 3) {
        showOutOfMove();
        return;
    }
    // Allows one completion dialog at a time, so a repeated event does not stack another on top.
    if (childByTag(kTagCompleteDialog)) return;
    RatingPanel* rating = getRatingPanel();
    CollectionPanel* collection = getCollectionPanel();
    auto dialog = LevelCompleteDialog::create();
    addChild(dialog, kZDialog, kTagCompleteDialog);
    // Missing panels do not hold the dialog back: it then shows 0 stars, a score of 0 or an empty
    // goal list.
    dialog->onShow(level, rating ? rating->getStarCount() : 0, rating ? rating->getScore() : 0,
                   collection ? collection->getCollectList() : std::vector<int>{});
}
