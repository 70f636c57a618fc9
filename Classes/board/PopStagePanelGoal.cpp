// Goals and their flying icons, and the end of a level: the win with its move bonus, the loss,
// granted moves and the retry.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseAction.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/ColorBlock.h"
#include "shell/CommonAd.h"
#include "ui/CollectionPanel.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelFailedDialog.h"
#include "ui/MotionEffect.h"
#include "ui/MotionPanel.h"
#include "ui/OutOfMoveBanner.h"
#include "ui/RatingPanel.h"

namespace {
constexpr float kEndPoll = 0.2f;
constexpr float kLostDelay = 1.0f;
constexpr float kCompleteDelay = 0.6f;
constexpr float kLaserSpacing = 0.2f;
constexpr float kLaserFlight = 0.4f;
constexpr float kBonusShotDelay = 0.9f;  // 0.4 + 0.5 after the move score
constexpr int kBonusShots = 4;
constexpr int kPointsPerMoveLeft = 5;
constexpr double kGroupIconSpacing = 0.11;
constexpr double kKindIconSpacing = 0.22;
constexpr int kZIcon = 700;

using engine::EaseAction;
using engine::EaseKind;

// Seconds of the game clock, which the headless runs step by hand.
double clockNow() {
    return engine::Director::shared().getTotalTime();
}

engine::Ref<engine::ActionInterval> ease(EaseKind kind, const engine::Ref<engine::ActionInterval>& action) {
    return EaseAction::create(kind, action);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Goals

void PopStagePanel::preCollect(int code) {
    for (size_t i = 0; i + 1 < collectNeeds.size(); i += 2) {
        if (collectNeeds[i] == code) collectNeeds[i + 1] = std::max(collectNeeds[i + 1] - 1, 0);
    }
    if (goalReached || collectNeeds.empty()) return;
    int sum = 0;
    for (size_t i = 1; i < collectNeeds.size(); i += 2) sum += collectNeeds[i];
    goalReached = sum == 0;
}

void PopStagePanel::addCollectionAt(engine::Node* node, const std::vector<int>& codes) {
    CollectionPanel* collection = getCollectionPanel();
    engine::Node* fly = getFlyPanel();
    if (!node || !collection || !fly) return;
    const engine::Vec2 start =
        node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
    const auto* block = dynamic_cast<ColorBlock*>(node);
    const float W = Utils::getDisplayWidth();

    for (int code : codes) {
        if (!collection->needGemType(code)) continue;
        preCollect(code);
        const engine::Vec2 target = fly->convertToNodeSpace(collection->getWorldPositionOfType(code));
        auto icon = FindUtils::getGem(code);
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        icon->setPosition(fly->convertToNodeSpace(start));
        fly->addChild(icon, kZIcon);
        // These run on the icon, inside the fly layer of this play field: both are alive then.
        engine::Sprite* iconNode = icon.get();
        auto arrive = engine::CallFunc::create([this, iconNode, code] { addCollection(iconNode, code); });
        auto sound = engine::CallFunc::create([this] { playCollectFlySound(); });

        if (code == BLOCK_SYMBOL || code == BLOCK_BIRD) {
            icon->setScale(0.5f);
            const double now = clockNow();
            const double wait = std::max(0.0, kKindIconSpacing - (now - groupFlyTimes[0]));
            groupFlyTimes[0] = now + wait;
            const bool treasure = code == BLOCK_SYMBOL;
            auto opening = treasure ? ease(EaseKind::ExponentialOut,
                                           engine::MoveBy::create(0.8f, engine::Vec2(0.0f, -115.0f)))
                                    : ease(EaseKind::ElasticOut, engine::ScaleTo::create(1.0f, 1.0f));
            auto flight = engine::Spawn::create(
                engine::Sequence::create(
                    ease(EaseKind::ExponentialOut, engine::ScaleTo::create(0.6f, treasure ? 1.2f : 1.6f)),
                    ease(EaseKind::ExponentialIn, engine::ScaleTo::create(0.4f, 0.5f))),
                ease(EaseKind::ExponentialOut, engine::MoveTo::create(1.0f, target)));
            icon->runAction(engine::Sequence::create(
                opening, engine::DelayTime::create(static_cast<float>(wait)), sound, flight, arrive));
            continue;
        }

        // Every other icon: spaced within its eliminate group (a ground tile's icon goes with the
        // group of the gem whose destruction broke it).
        long group = block ? block->getGroupID() : groundGroup;
        if (group < 0 || group >= static_cast<long>(groupFlyTimes.size())) group = 0;
        icon->setScale(1.0f);
        const double now = clockNow();
        const double wait = std::max(0.0, kGroupIconSpacing - (now - groupFlyTimes[group]));
        groupFlyTimes[group] = now + wait;
        const engine::Vec2 from = icon->position();
        const engine::Vec2 c1(std::min(from.x + W / 4.0f, W), from.y - 400.0f);
        const engine::Vec2 c2(target.x + W / 10.0f, target.y);
        const float flightTime = 1.0f + static_cast<float>(wait);
        icon->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.2f),
            engine::Spawn::create(engine::ScaleTo::create(flightTime, 1.2f),
                                  engine::BezierTo::create(flightTime, c1, c2, target)),
            arrive));
        if (block && (block->isGem() || block->isStone()))
            FindUtils::showHighlightForSprite(icon.get(), 0.1f, 0.2f, 0.1f);
    }
}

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
    if (!goalReached && movesLeft != 0) {
        checkSolution(true);
    } else {
        waitForGameEnd();
    }
}

void PopStagePanel::waitForGameEnd() {
    scheduleInterval(kEndPollKey, kEndPoll, [this](float dt) { checkGameEnd(dt); });
}

void PopStagePanel::checkGameEnd(float) {
    if (hasFlypingGem() || hasMovingObject()) return;
    unschedule(kEndPollKey);
    if (goalReached) {
        engine::log("LEVEL COMPLETE!");
        showYouWinLabel();
        bonusMode = true;
    } else if (movesLeft > 0) {
        // Moves were granted while the end check waited for a busy board: play goes on.
        checkSolution(true);
    } else {
        disableUserOp();
        runAfter(kLostDelay, [this] { onLevelFailed(); });
    }
}

void PopStagePanel::onLevelFailed() {
    // Moves granted while the loss was being announced have already handed the board back (and
    // the player may be in the middle of a move): nothing is lost, nothing more to do.
    if (movesLeft > 0 && !goalReached) return;
    if (CommonAd::isRewardedVideoReady()) {
        showOutOfMove();
    } else {
        showLevelFailed();
    }
}

void PopStagePanel::showOutOfMove() {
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
    if (CommonAd::showFullScreenAd()) CommonAd::hideBannerAd();
    auto dialog = LevelFailedDialog::create();
    addChild(dialog, kZDialog, kTagFailedDialog);
    CollectionPanel* collection = getCollectionPanel();
    dialog->onShow(level, collection ? collection->getCollectList() : std::vector<int>{});
}

void PopStagePanel::addMoves(int n) {
    if (n < 0) {
        engine::log("GRANTED MOVES %d IS NEGATIVE, NO MOVE ADDED", n);
        n = 0;
    }
    if (goalReached || bonusMode) {
        engine::log("GRANTED %d MOVES AFTER THE LEVEL WAS WON, IGNORED", n);
        return;
    }
    movesLeft = LevelData::movesAfterGrant(movesLeft, n);
    updateMovesLabel();
    if (dropScheduleOn || hasMovingObject() || hasDeadObject()) return;  // the running move ends by itself
    unschedule(kEndPollKey);  // the level no longer ends: a waiting end check must not declare a loss
    checkSolution(true);
}

void PopStagePanel::onRetry() {
    disableUserOp();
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
// Scale 0 at once, shown at once, up to 1 over 0.5 s, held 0.4 s, faded out over 0.2 s, then next.
void announce(engine::Node* label, std::function<void()> next) {
    label->stopAllActions();
    label->setScale(0.0f);
    label->setVisible(true);
    label->setOpacity(255);  // the label waits transparent; showing it makes it opaque again
    label->runAction(engine::Sequence::create(
        ease(EaseKind::ExponentialOut, engine::ScaleTo::create(0.5f, 1.0f)), engine::DelayTime::create(0.4f),
        engine::FadeOut::create(0.2f), engine::CallFunc::create(std::move(next))));
}
}  // namespace

void PopStagePanel::showYouWinLabel() {
    SoundUtils::playYouWin();
    if (auto* burst = childByTag(kTagWinBurst)) {
        burst->stopAllActions();
        burst->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f),
                                                  engine::RotateBy::create(0.7f, 120.0f),
                                                  engine::FadeOut::create(0.2f)));
    }
    auto next = [this] { showBonusLabel(); };
    if (auto* win = childByTag(kTagWinLabel)) {
        announce(win, next);
    } else {
        next();
    }
}

void PopStagePanel::showBonusLabel() {
    if (movesLeft <= 0 && getAllGemWithMagic().empty()) {
        showLevelComplete();
        return;
    }
    auto next = [this] { doBonus(); };
    if (auto* bonus = childByTag(kTagBonusLabel)) {
        announce(bonus, next);
    } else {
        next();
    }
}

void PopStagePanel::doBonus() {
    std::vector<ColorBlock*> plain = getAllGemWithoutMagic();
    for (int i = static_cast<int>(plain.size()) - 1; i > 0; --i)
        std::swap(plain[i], plain[Utils::randRange(0, i)]);
    const int n = std::min(movesLeft, static_cast<int>(plain.size()));
    for (int i = 0; i < n; ++i) {
        engine::Weak<ColorBlock> gem(plain[i]);
        runAfter(kLaserSpacing * i, [this, gem] {
            if (ColorBlock* target = gem.get()) startMagicLaserToBlock(target);
        });
    }
    runAfter(kLaserSpacing * n, [this] {
        addMoveLeftScore();
        runAfter(kBonusShotDelay, [this] { fireBonus(); });
    });
}

void PopStagePanel::startMagicLaserToBlock(ColorBlock* gem) {
    SoundUtils::playLaser();
    MotionPanel* motion = getMotionPanel();
    engine::Node* movesLabel = childByTag(kTagMovesLabel);
    if (motion && movesLabel && gem->parent()) {
        auto trail = MotionEffect::create();
        motion->addMotion(trail.get());
        trail->setMotionType(1, 0);
        const engine::Vec2 from = movesLabel->parent()->convertToWorldSpace(movesLabel->position());
        const engine::Vec2 to = gem->parent()->convertToWorldSpace(gem->position());
        engine::Weak<ColorBlock> target(gem);
        trail->startMotion(from, engine::Sequence::create(engine::MoveTo::create(kLaserFlight, to),
                                                          engine::CallFunc::create([this, target] {
                                                              if (ColorBlock* gem = target.get())
                                                                  changeBlockToMagic(gem);
                                                          })));
    } else {
        changeBlockToMagic(gem);
    }
    movesLeft = std::max(movesLeft - 1, 0);
    updateMovesLabel();
}

void PopStagePanel::changeBlockToMagic(ColorBlock* gem) {
    if (!gem || gem->isDead()) return;
    const int d = Utils::randRange(1, 5);
    const int magic = d <= 2 ? MAGIC_COL : (d <= 4 ? MAGIC_ROW : MAGIC_WILDCARD);
    SoundUtils::playAddMagic();
    gem->setMagicEffect(magic);
    gem->showMagicBurst();
}

void PopStagePanel::addMoveLeftScore() {
    if (auto* rating = getRatingPanel()) rating->addScore(movesLeft * kPointsPerMoveLeft);
    movesLeft = 0;
    updateMovesLabel();
}

void PopStagePanel::fireBonus() {
    const std::vector<engine::Ref<ColorBlock>> shots = getRandomMagicBlocks(kBonusShots);
    if (shots.empty()) {
        waitForLevelCompleteCheck();
        return;
    }
    const long group = createEliminateGroup();
    for (const auto& piece : shots) piece->setCrushReason(CRUSH_REASON_BONUS, group);
    std::vector<magicAdd> none;
    eliminateBlocks(shots, none);
}

std::vector<engine::Ref<ColorBlock>> PopStagePanel::getRandomMagicBlocks(int n) const {
    std::vector<engine::Ref<ColorBlock>> specials;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->canCrush() && block->getMagicType() != MAGIC_NONE) specials.emplace_back(block);
    }
    for (int i = static_cast<int>(specials.size()) - 1; i > 0; --i)
        std::swap(specials[i], specials[Utils::randRange(0, i)]);
    if (static_cast<int>(specials.size()) > n) specials.resize(n);
    return specials;
}

void PopStagePanel::waitForLevelCompleteCheck() {
    scheduleInterval(kCompletePollKey, kEndPoll, [this](float dt) { checkShowLevelComplete(dt); });
}

void PopStagePanel::checkShowLevelComplete(float) {
    if (hasFlypingGem() || hasMovingObject()) return;
    unschedule(kCompletePollKey);
    runAfter(kCompleteDelay, [this] { showLevelComplete(); });
}

void PopStagePanel::showLevelComplete() {
    if (childByTag(kTagCompleteDialog)) return;
    RatingPanel* rating = getRatingPanel();
    CollectionPanel* collection = getCollectionPanel();
    auto dialog = LevelCompleteDialog::create();
    addChild(dialog, kZDialog, kTagCompleteDialog);
    dialog->onShow(level, rating ? rating->getStarCount() : 0, rating ? rating->getScore() : 0,
                   collection ? collection->getCollectList() : std::vector<int>{});
}
