// The play field as the view of its board core: the core steps on the game clock, and what it
// answers is played as pictures, actions, particles, sounds, flying goal icons and dialogs.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "board/EveryFrameAction.h"
#include "board/PopStagePanel.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "shell/CommonAd.h"
#include "ui/CollectionPanel.h"
#include "ui/RatingPanel.h"

namespace {
constexpr float kSwapTime = 0.15f;  // a swapped piece slides to its new cell in 0.15 s
}  // namespace

// The board's frame runs in two parts, each where the frame loop ran that part of the rules: the
// delayed calls (and what they show, such as a goal icon's arrival) with the animations, the fall
// update and the timers (the hits, and their bursts) after the per-frame updates. So every picture,
// particle and sound starts in the phase of the frame it always did, and the particles draw their
// random numbers in the order they always did.
void PopStagePanel::startBoardClock() {
    if (auto* clock = childByTag(kTagBoardClock)) {
        clock->stopAllActions();
        clock->runAction(EveryFrameAction::create([this](float dt) { advanceBoardAnimations(dt); }));
    }
    scheduleInterval(kBoardKey, 0.0f, [this](float dt) { advanceBoard(dt); });
}

void PopStagePanel::advanceBoardAnimations(float dt) {
    core.setRewardedVideoReady(CommonAd::isRewardedVideoReady());
    eventsPlayed = 0;
    core.advanceAnimations(dt);
    playEvents();
}

void PopStagePanel::advanceBoard(float dt) {
    core.setRewardedVideoReady(CommonAd::isRewardedVideoReady());
    core.advanceTimers(dt);
    playEvents();
}

void PopStagePanel::playEvents() {
    const std::vector<BoardEvent>& events = core.events();
    createdInThisBatch.clear();
    // Pieces stand where this frame's falls and bounces put them before anything that happened
    // to them is shown (a goal icon sets off from where its piece is drawn).
    // (A batch that starts by renumbering the pieces comes from a still board: nothing to place.)
    if (eventsPlayed < events.size() && events[eventsPlayed].kind != BoardEventKind::Renumbered) {
        for (const auto& picture : pictures) {
            if (picture) picture->showFallPosition(true);
        }
    }
    // Events may add events (a forwarded call in a handler); play on to the end.
    while (eventsPlayed < events.size()) {
        const BoardEvent event = events[eventsPlayed++];
        if (renumbering && event.kind != BoardEventKind::Renumbered) commitRenumbering();
        playEvent(event);
    }
    if (renumbering) commitRenumbering();
    for (const auto& picture : pictures) {
        if (picture) picture->showFallPosition();
    }
    syncUserOp();
}

ColorBlock* PopStagePanel::addPicture(int id) {
    const CorePiece& piece = core.piece(id);
    engine::Ref<ColorBlock> block =
        piece.baseType == BLOCK_GEM
            ? ColorBlock::createFixedGemWithMagic(piece.row, piece.col, piece.typeId, piece.magicType, this)
            : ColorBlock::createBlock(piece.row, piece.col, piece.baseType, COVER_NONE, 0, this);
    block->followPiece(&core, id);
    if (static_cast<int>(pictures.size()) <= id) pictures.resize(id + 1);
    pictures[id] = block;
    if (engine::Node* container = getBlockPanel()) container->addChild(block);
    createdInThisBatch.push_back(id);
    return block.get();
}

void PopStagePanel::commitRenumbering() {
    pictures = std::move(renumbered);
    renumbered.clear();
    renumbering = false;
    for (size_t id = 0; id < pictures.size(); ++id) {
        if (pictures[id]) pictures[id]->renumberPiece(static_cast<int>(id));
    }
}

void PopStagePanel::playEvent(const BoardEvent& event) {
    ColorBlock* block = blockOf(event.piece);
    switch (event.kind) {
        case BoardEventKind::PieceCreated:
            addPicture(event.piece);
            break;
        case BoardEventKind::Renumbered:
            if (!renumbering) {
                renumbered.clear();
                renumbering = true;
            }
            if (static_cast<int>(renumbered.size()) <= event.piece) renumbered.resize(event.piece + 1);
            if (event.a >= 0 && event.a < static_cast<int>(pictures.size()))
                renumbered[event.piece] = pictures[event.a];
            break;
        case BoardEventKind::PieceChanged:
            if (!block) break;
            if (event.b == 1) {
                SoundUtils::playAddMagic();
                block->showChangedMagic();
                block->showMagicBurst();
            } else {
                block->showChangedType();
            }
            break;
        case BoardEventKind::SpecialMade:
            showSpecialMade(event.piece, event.a,
                            std::find(createdInThisBatch.begin(), createdInThisBatch.end(), event.piece) !=
                                createdInThisBatch.end());
            break;
        case BoardEventKind::Swapped:
            if (!block) break;
            block->stopShowingFall();
            block->slideTo(event.row, event.col, kSwapTime);
            break;
        case BoardEventKind::SwapRefused:
            SoundUtils::playMoveFailed();
            startHintTimer();
            break;
        case BoardEventKind::SwapAccepted:
            stopHintTimer();
            break;
        case BoardEventKind::FallStarted:
            if (event.a == 1) SoundUtils::playChipShift();
            break;
        case BoardEventKind::Landed:
            if (!block) break;
            // The bounce is the picture's own motion, as it always was; the core keeps its own
            // account of it for a fall that starts mid-bounce.
            block->stopShowingFall();
            block->setPositionX(FindUtils::getBlockPosition(event.row, event.col).x);
            block->showLanding(event.row, event.col, event.f);
            break;
        case BoardEventKind::CoverBroken:
            if (block) block->showCoverBroken(event.a, event.b);
            break;
        case BoardEventKind::Dying:
            if (block) block->showDying();
            break;
        case BoardEventKind::Removed:
            if (!block) break;
            block->stopFollowing();
            block->removeFromParent();
            pictures[event.piece] = nullptr;
            break;
        case BoardEventKind::HitsDone: {
            const engine::Vec2 centre = FindUtils::getBlockPosition(event.row, event.col);
            const CorePiece& piece = core.piece(event.piece);
            if (!piece.dead) {
                showCoverBurstAt(centre, coverCrushInfo{event.a, event.b});
            } else {
                showCrushBurstAt(centre, piece.baseType, piece.getTypeID());
            }
            break;
        }
        case BoardEventKind::GroundBroken:
            if (GroundBlock* ground = getGround(event.row, event.col)) ground->showStrength(event.b);
            break;
        case BoardEventKind::ScoreAdded:
            addScoreAt(event.row, event.col, event.a);
            break;
        case BoardEventKind::GoalIconSent:
            flyGoalIcon(event.piece, event.row, event.col, event.a, event.f);
            break;
        case BoardEventKind::GoalIconArrived:
            addCollection(nullptr, event.a);
            break;
        case BoardEventKind::SpecialFired:
            showSpecialFired(event.a);
            break;
        case BoardEventKind::Shaken:
            showShake();
            break;
        case BoardEventKind::LineSwept:
            showLineSwept(event.row, event.col, event.a == 1);
            break;
        case BoardEventKind::ColourTrail:
            showColourTrail(event.a, event.b, event.row, event.col);
            break;
        case BoardEventKind::ComboSound:
            SoundUtils::playCombo(event.a);
            break;
        case BoardEventKind::PieceShuffled:
            if (!block) break;
            block->stopShowingFall();
            block->showShuffleTo(event.row, event.col, event.f);
            break;
        case BoardEventKind::MovesChanged:
            updateMovesLabel();
            break;
        case BoardEventKind::PlayerTurn:
            startHintTimer();
            break;
        case BoardEventKind::LevelWon:
            announce(kTagWinLabel);
            break;
        case BoardEventKind::BonusAnnounced:
            announce(kTagBonusLabel);
            break;
        case BoardEventKind::BonusLaser:
            showBonusLaser(event.piece);
            break;
        case BoardEventKind::LevelEnded:
            showLevelEnded(event.a);
            break;
        case BoardEventKind::Hit:
        case BoardEventKind::Unlocked:
        case BoardEventKind::Shuffled:
            break;
    }
}
