// Elimination and crushing, and the special pieces: the board core's operations, and the pictures
// of what they do (bursts, streaks, trails, the shake).
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "ui/MotionEffect.h"
#include "ui/MotionPanel.h"
#include "ui/RatingPanel.h"
#include "ui/ShakeAction.h"

namespace {
constexpr float kColourSweepDelay = 0.6f;  // a colour sweep's hits land when its trails arrive
constexpr int kShakeStrength = 8;
constexpr float kShakeTime = 0.1f;
constexpr float kCoverBurstLife = 2.0f;
constexpr float kCrushBurstLife = 3.0f;
// The streak stretches for this long and then fades for a third of it: 0.8 s plus about 0.27 s, so
// it stays on screen for roughly 1.07 s.
constexpr float kStreakTime = 0.8f;
constexpr int kZStreak = 200;

// Places a node in a layer and removes it after `life` seconds.
void addForAWhile(engine::Node* layer, const engine::Ref<engine::Node>& node, const engine::Vec2& at,
                  float life, int z = 0) {
    // A missing layer or a picture that could not be made drops the effect quietly; the board's
    // own result does not depend on it.
    if (!layer || !node) return;
    node->setPosition(at);
    layer->addChild(node, z);
    // The node removes itself when the wait is over, so callers keep no handle to it and have
    // nothing to clean up.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()));
}
}  // namespace

long PopStagePanel::createEliminateGroup() {
    return core.createEliminateGroup();
}

namespace {
// Copies the requests field by field, in the same order, into the core's own type, so the core
// needs to know nothing of the play field's types.
std::vector<CoreMagicAdd> toCore(const std::vector<magicAdd>& adds) {
    std::vector<CoreMagicAdd> core;
    for (const magicAdd& add : adds) core.push_back(CoreMagicAdd{add.row, add.col, add.typeId, add.magic});
    return core;
}
}  // namespace

// Takes views and hands the core their piece ids. `adds` is both input and output: its requests
// are passed on and the list comes back empty, so a caller that still needs them must copy them
// first.
void PopStagePanel::eliminateBlocks(const std::vector<engine::Ref<ColorBlock>>& blocks,
                                    std::vector<magicAdd>& adds) {
    std::vector<int> ids;
    for (const auto& block : blocks) {
        // Null entries and views with a negative id stand for no piece on the board; they are
        // skipped and the rest are still eliminated.
        if (block && block->pieceId() >= 0) ids.push_back(block->pieceId());
    }
    std::vector<CoreMagicAdd> coreAdds = toCore(adds);
    core.eliminateBlocks(ids, coreAdds);
    // Emptied so that the same special pieces are not requested again if the caller reuses its
    // list.
    adds.clear();
    // The core changes the board first and the pictures follow. The methods here that alter the
    // board keep this order, so a new one should also call playEvents after its core call.
    playEvents();
}

void PopStagePanel::crushBlock(ColorBlock* block, float delay) {
    if (!block || block->pieceId() < 0) return;
    core.crushBlock(block->pieceId(), delay);
    playEvents();
}

// Same path as the overload above, but the cause of the crush goes along to the core; the shorter
// one leaves the core to use its own default.
void PopStagePanel::crushBlock(ColorBlock* block, float delay, int reason) {
    if (!block || block->pieceId() < 0) return;
    core.crushBlock(block->pieceId(), delay, reason);
    playEvents();
}

// Only marks the piece in the core. No events are played here, so anything this causes shows up at
// a later playEvents.
void PopStagePanel::addToEliminatingList(ColorBlock* block) {
    if (!block || block->pieceId() < 0) return;
    core.addToEliminatingList(block->pieceId());
}

bool PopStagePanel::damageOnPosition(int row, int col, float delay, int reason) {
    // The answer is kept before the events are played, so the caller gets the core's verdict on
    // the hit itself, whatever the playback does afterwards.
    const bool hit = core.damageOnPosition(row, col, delay, reason);
    playEvents();
    return hit;
}

// A query only: the core answers in ids and blocksOf turns them into views. The pointers returned
// are plain ones, so use them at once rather than storing them across a board change. A null or
// idless block gives an empty list.
std::vector<ColorBlock*> PopStagePanel::getCrushableBlockByAdjacent(ColorBlock* block) const {
    if (!block || block->pieceId() < 0) return {};
    return blocksOf(core.getCrushableBlockByAdjacent(block->pieceId()));
}

void PopStagePanel::onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) {
    if (!block || block->pieceId() < 0) return;
    core.onCrushBlockCallBack(block->pieceId(), info);
    playEvents();
}

void PopStagePanel::doCrushGround(int row, int col) {
    core.doCrushGround(row, col, 0);
    playEvents();
}

// The board scores and counts its broken ground tiles itself; the tiles on the play field only
// show their strength.
void PopStagePanel::onCrushGroundCallBack(GroundBlock*, int) {}

// Only the points count here; the cell is ignored. Without a rating panel the call does nothing.
void PopStagePanel::addScoreAt(int, int, int points) {
    if (auto* rating = getRatingPanel()) rating->addScore(points);
}

// Picks the particle file by cover type. Eggs and cookies have one file per level, so an egg cover
// at level 2 loads "particle/crush_egg_2.plist"; iron and wood use a single file whatever the
// level. A new level of egg or cookie therefore needs its own file.
void PopStagePanel::showCoverBurstAt(const engine::Vec2& point, coverCrushInfo info) {
    std::string file;
    switch (info.type) {
        case COVER_EGG:
            file = "particle/crush_egg_" + std::to_string(info.level) + ".plist";
            break;
        case COVER_IRON:
            file = "particle/crush_iron.plist";
            break;
        case COVER_WOOD:
            file = "particle/crush_wood.plist";
            break;
        case COVER_COOKIE:
            file = "particle/crush_dessert_" + std::to_string(info.level) + ".plist";
            break;
        default:
            // Other covers break without a burst.
            return;
    }
    addForAWhile(childLayer(kTagBurstPanel), engine::ParticleSystem::create(file), point, kCoverBurstLife);
}

// Chooses the burst by the piece's base type; the last argument is not used. A gem also gets an
// aura, which is added to the layer separately because it runs its own animation instead of the
// plain timed removal.
void PopStagePanel::showCrushBurstAt(const engine::Vec2& point, int baseType, int) {
    engine::Node* layer = childLayer(kTagBurstPanel);
    engine::Ref<engine::ParticleSystem> particle;
    switch (baseType) {
        case BLOCK_GEM: {
            particle = ParticleUtils::getGemCrushParticle();
            auto aura = FindUtils::getAura();
            // The aura is optional: if it is missing, the gem still gets its particle burst below.
            if (layer && aura) {
                aura->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                aura->setPosition(point);
                layer->addChild(aura, 1);
                // Two tracks run together: the growth to 2.5 takes 1.2 s, while the other shows
                // the aura, waits 0.7 s and fades over 0.2 s. The aura is thus invisible after 0.9
                // s, but RemoveSelf waits for the longer track and runs at 1.2 s.
                aura->runAction(engine::Sequence::create(
                    engine::Spawn::create(
                        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                                   engine::ScaleTo::create(1.2f, 2.5f)),
                        engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(0.7f),
                                                 engine::FadeOut::create(0.2f))),
                    engine::RemoveSelf::create()));
            }
            break;
        }
        case BLOCK_SYMBOL:
        case BLOCK_BIRD:
            particle = ParticleUtils::getEggBurstParticle();
            break;
        case BLOCK_COOKIE:
            particle = ParticleUtils::getCookieBurstParticle();
            break;
        default:
            return;
    }
    // Goes in at z 0, below the aura's z 1. This call also covers the case of a null layer, which
    // the switch above does not stop.
    addForAWhile(layer, particle, point, kCrushBurstLife);
}

// ---------------------------------------------------------------------------------------------
// Special pieces

void PopStagePanel::onFireMagic(int magic, int row, int col, int targetType) {
    core.onFireMagic(magic, row, col, targetType);
    playEvents();
}

void PopStagePanel::removeRowFrom(int row, int col, int) {
    core.removeRowFrom(row, col);
    playEvents();
}

void PopStagePanel::removeColFrom(int row, int col, int) {
    core.removeColFrom(row, col);
    playEvents();
}

void PopStagePanel::clearTypeFrom(int row, int col, int colour) {
    core.clearTypeFrom(row, col, colour);
    playEvents();
}

int PopStagePanel::getAvailableTypeForClear() const {
    return core.getAvailableTypeForClear();
}

// Sound only. Single lines, crosses and their combinations share one sound, and a wild card or a
// pair of them has the laser; other kinds stay silent.
void PopStagePanel::showSpecialFired(int magic) {
    switch (magic) {
        case MAGIC_COL:
        case MAGIC_WILDCARD_COL:
        case MAGIC_ROW:
        case MAGIC_WILDCARD_ROW:
        case MAGIC_CROSS:
        case MAGIC_LINE_LINE:
        case MAGIC_WILDCARD_CROSS:
        case MAGIC_LINE_CROSS:
        case MAGIC_CROSS_CROSS:
            SoundUtils::playMagicLine();
            break;
        case MAGIC_WILDCARD:
        case MAGIC_WILDCARD_WILDCARD:
            SoundUtils::playLaser();
            break;
        default:
            break;
    }
}

void PopStagePanel::showSpecialMade(int id, int magic, bool created) {
    // The piece may have no view under this id; then the picture is skipped but the sound below
    // still plays.
    if (ColorBlock* block = blockOf(id)) {
        if (created) {
            block->showMagicBurst();
        } else {
            block->showChangedType();
        }
    }
    switch (magic) {
        case MAGIC_CROSS:
            SoundUtils::playGetCross();
            break;
        case MAGIC_WILDCARD:
            SoundUtils::playGetWildCard();
            break;
        case MAGIC_COL:
        case MAGIC_ROW:
            SoundUtils::playGetLine();
            break;
        default:
            break;
    }
}

// A trail from the wild card to a piece its sweep hits, arriving with the hit.
void PopStagePanel::showColourTrail(int fromRow, int fromCol, int row, int col) {
    engine::Node* container = getBlockPanel();
    MotionPanel* motion = getMotionPanel();
    if (!motion || !container) return;
    // The trail lives in the motion panel, not in the block panel, so both ends are turned into
    // world space, the one system the two panels share. Passing raw cell positions would shift the
    // trail by the difference between the panels.
    const engine::Vec2 source = container->convertToWorldSpace(FindUtils::getBlockPosition(fromRow, fromCol));
    auto trail = MotionEffect::create();
    motion->addMotion(trail.get());
    trail->setMotionType(0, 0);
    const engine::Vec2 target = container->convertToWorldSpace(FindUtils::getBlockPosition(row, col));
    trail->startMotion(source, engine::MoveTo::create(kColourSweepDelay, target));
}

// Only the axis is taken from `to`: the streak stays centred on `from` and stretches both ways, so
// the distance between the points does not change its length. The last argument is ignored.
void PopStagePanel::addLineAnimation(const engine::Vec2& from, const engine::Vec2& to, int) {
    engine::Node* layer = childLayer(kTagLinePanel);
    if (!layer) return;
    // An exact comparison of floats is enough here because showLineSwept subtracts 0 from x for a
    // column, leaving it unchanged. A caller that computes the two x values separately could get a
    // tiny difference and a row streak instead.
    const bool column = from.x == to.x;
    auto streak = column ? FindUtils::getMotionCol() : FindUtils::getMotionRow();
    if (!streak) return;
    // The streak grows along one axis only, from 0.1 to 5; the other stays at 1. These defaults
    // fit a row and are swapped for a column.
    float finalX = 5.0f, finalY = 1.0f;
    if (column) {
        streak->setScaleY(0.1f);
        finalX = 1.0f;
        finalY = 5.0f;
    } else {
        streak->setScaleX(0.1f);
    }
    // The middle anchor is what makes the growth spread evenly to both sides of the cell.
    streak->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    streak->setPosition(from);
    layer->addChild(streak, kZStreak);
    // The fade waits for kStreakTime inside the spawn, so it begins just as the growth ends;
    // RemoveSelf follows when the fade is over.
    streak->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                       engine::ScaleTo::create(kStreakTime, finalX, finalY)),
            engine::Sequence::create(engine::DelayTime::create(kStreakTime),
                                     engine::FadeOut::create(kStreakTime / 3.0f))),
        engine::RemoveSelf::create()));
}

void PopStagePanel::shakeScreen(int strength) {
    // Ends a shake still running, so that repeated hits restart it instead of piling up. It stops
    // every action on the panel itself, so nothing that must outlast a shake should run on this
    // node.
    stopAllActions();
    runAction(ShakeAction::actionWithDuration(kShakeTime, static_cast<float>(strength)));
}

void PopStagePanel::showShake() {
    shakeScreen(kShakeStrength);
}

// The streak of a sweep along a row or a column from a cell, out of the screen.
void PopStagePanel::showLineSwept(int row, int col, bool column) {
    const engine::Vec2 from = FindUtils::getBlockPosition(row, col);
    // The display height serves both directions, since addLineAnimation reads only the axis. It
    // must not be 0: a row's two x values would then match and the row would be drawn as a column.
    const float far = Utils::getDisplayHeight();
    addLineAnimation(from, column ? from - engine::Vec2(0.0f, far) : from - engine::Vec2(far, 0.0f), 0);
}
