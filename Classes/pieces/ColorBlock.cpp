#include "pieces/ColorBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/PieceOwner.h"
#include "ui/ShakeAction.h"

namespace {

constexpr float kCellSize = 115.0f;
// Children are centred here inside the 115 x 115 piece.
const engine::Vec2 kChildCentre{57.0f, 57.0f};
constexpr int kBoardColumns = 9;
constexpr int kTagBounce = 100;

bool isWildCardLook(int magicType) {
    return magicType == MAGIC_WILDCARD ||
           (magicType >= MAGIC_WILDCARD_ROW && magicType <= MAGIC_WILDCARD_WILDCARD);
}

}  // namespace

ColorBlock::ColorBlock(int row, int col, int baseType, int typeId, int magicType, PieceOwner* owner)
    : owner_(owner) {
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
    state_.baseType = baseType;
    state_.typeId = typeId;
    state_.magicType = magicType;
}

engine::Ref<ColorBlock> ColorBlock::make(int row, int col, int baseType, int typeId, int magicType,
                                         PieceOwner* owner) {
    engine::Ref<ColorBlock> block(new ColorBlock(row, col, baseType, typeId, magicType, owner));
    block->autorelease();
    block->setUp();
    return block;
}

engine::Ref<ColorBlock> ColorBlock::createFixedGem(int row, int col, int colour, PieceOwner* owner) {
    return make(row, col, BLOCK_GEM, colour, MAGIC_NONE, owner);
}

engine::Ref<ColorBlock> ColorBlock::createFixedGemWithMagic(int row, int col, int colour, int magicType,
                                                            PieceOwner* owner) {
    return make(row, col, BLOCK_GEM, colour, magicType, owner);
}

engine::Ref<ColorBlock> ColorBlock::createRandomGem(int row, int col, int colourCount, PieceOwner* owner) {
    if (colourCount < 1) {
        engine::log("RANDOM GEM WITH %d COLOURS at %d, %d: using colour 1", colourCount, row, col);
        colourCount = 1;
    }
    return make(row, col, BLOCK_GEM, Utils::randRange(1, colourCount), MAGIC_NONE, owner);
}

engine::Ref<ColorBlock> ColorBlock::createBlock(int row, int col, int baseType, int coverType, int coverLevel,
                                                PieceOwner* owner) {
    engine::Ref<ColorBlock> block = make(row, col, baseType, baseType, MAGIC_NONE, owner);
    block->addCover(coverType, coverLevel);
    return block;
}

void ColorBlock::setUp() {
    setContentSize(engine::Size{kCellSize, kCellSize});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setAnchorIgnored(false);
    showImage();
    showMagicEffect();
    updateCover();
    setPosition(cellPosition(state_.row, state_.col));
}

// --- queries ---------------------------------------------------------------------------------------

int ColorBlock::getHash() const {
    return state_.row * kBoardColumns + state_.col;
}

int ColorBlock::getTargetHash() const {
    return state_.targetRow * kBoardColumns + state_.targetCol;
}

int ColorBlock::getTypeID() const {
    return state_.getTypeID();
}

int ColorBlock::getTargetType() const {
    return state_.getTargetType();
}

int ColorBlock::getScore() const {
    return state_.getScore();
}

// --- rules ----------------------------------------------------------------------------------------

bool ColorBlock::isSameGemWith(const ColorBlock* other) const {
    return other && state_.isSameGemWith(other->state_);
}

bool ColorBlock::canCrush() const {
    return state_.canCrush();
}

bool ColorBlock::canMove() const {
    return state_.canMove();
}

bool ColorBlock::canCrushByAdjacent() const {
    return state_.canCrushByAdjacent();
}

bool ColorBlock::hasCrushableCoverByAdjacent() const {
    return state_.hasCrushableCoverByAdjacent();
}

int ColorBlock::getMaxCrushCount() const {
    return state_.getMaxCrushCount();
}

std::vector<int> ColorBlock::getGoalMatchList() const {
    return state_.getGoalMatchList();
}

// --- changes -----------------------------------------------------------------------------------------

void ColorBlock::addCover(int type, int level) {
    if (state_.addCover(type, level)) updateCover();
}

void ColorBlock::changeType(int baseType, int typeId, int magicType) {
    state_.changeType(baseType, typeId, magicType);
    showImage();
    removeMagicOverlay();
    if (state_.baseType == BLOCK_GEM) {
        showMagicEffect();
    } else if (state_.baseType == BLOCK_BIRD) {
        updateCover();
    }
}

void ColorBlock::setMagicEffect(int magicType) {
    if (state_.magicType == MAGIC_WILDCARD) return;
    state_.setMagicEffect(magicType);
    if (isWildCardLook(state_.magicType)) setImageFrame(MAGIC_WILDCARD, false);
    removeMagicOverlay();
    showMagicEffect();
}

void ColorBlock::setCrushReason(int reason, long groupId) {
    state_.crushReason = reason;
    state_.groupId = groupId;
}

bool ColorBlock::addCrushSourceGroup(long groupId) {
    return state_.addCrushSourceGroup(groupId);
}

void ColorBlock::setTargetType(int colour) {
    state_.targetType = colour;
}

// --- hits --------------------------------------------------------------------------------------------

void ColorBlock::doCrushWithDelay(float delay) {
    if (!canCrush()) {
        engine::log("SHOULD NOT CALL CRUSH ANYMORE, bug?");
        return;
    }
    if (state_.crushReason == CRUSH_REASON_NONE) engine::log("BUG: CRUSH REASON NOT SET...");
    ++state_.crushCount;
    // Marked at once, so searches made before the hit lands already skip the piece.
    if (state_.crushCount >= getMaxCrushCount()) state_.dead = true;
    // A timer, not an action: stopping the piece's animations (a swap, a hint) must never lose a hit.
    scheduleOnce("crush" + std::to_string(hitSerial_++), std::max(delay, 0.0f),
                 [this](float) { doCrushSelf(); });
}

void ColorBlock::doCrushSelf() {
    engine::Ref<ColorBlock> keepAlive(this);
    const coverCrushInfo destroyed{COVER_NONE, 0};
    switch (state_.baseType) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
        case BLOCK_STONE:
        case BLOCK_COOKIE:
            // A treasure breaks its covers like a gem: its hit count includes them.
            if (state_.covers.hasStrength()) {
                state_.lastBroken = reduceCoverLevel();
            } else {
                if (state_.baseType == BLOCK_STONE) SoundUtils::playBreakStone();
                if (state_.baseType == BLOCK_COOKIE) SoundUtils::playBreakCookie();
                state_.lastBroken = destroyed;
                onCrush();
            }
            --state_.crushCount;
            break;
        case BLOCK_BIRD:
            // The hit that breaks the last shell frees the bird at once.
            if (state_.covers.hasStrength()) state_.lastBroken = reduceCoverLevel();
            --state_.crushCount;
            if (!state_.covers.hasStrength()) {
                state_.lastBroken = destroyed;
                onCrush();
            }
            break;
        default:
            --state_.crushCount;
            break;
    }
    if (state_.crushCount == 0) {
        if (owner_) owner_->onCrushBlockCallBack(this, state_.lastBroken);
    } else if (state_.crushCount < 0) {
        engine::log("把自己crush成负数了...BUG!!!!!");
    }
}

coverCrushInfo ColorBlock::reduceCoverLevel() {
    const std::optional<coverCrushInfo> broken = state_.covers.breakOuter();
    if (!broken) return coverCrushInfo{};
    const int type = broken->type;
    const int left = broken->level - 1;
    engine::Node* image = childByTag(type);
    auto showNewStrength = [&] {
        if (image) removeChild(image);
        if (left > 0) {
            engine::Ref<engine::Sprite> next = FindUtils::getGem(type, left);
            next->setPosition(kChildCentre);
            addChild(next, type, type);
            flash(next.get());
        }
    };
    switch (type) {
        case COVER_EGG:
            SoundUtils::playBreakEgg();
            showNewStrength();
            break;
        case COVER_IRON:
            SoundUtils::playBreakIron();
            if (left > 0) {
                showNewStrength();
            } else {
                if (image) {
                    // Only the lock's own image goes (a bird keeps its egg); it shakes sideways only while it
                    // fades.
                    image->runAction(engine::Sequence::create(
                        engine::Spawn::create(ShakeAction::actionWithDuration(0.25f, 8.0f, 0.0f),
                                              engine::FadeOut::create(0.25f)),
                        engine::RemoveSelf::create()));
                }
                scheduleOnce("unlock", 0.4f, [this](float) { state_.movable = true; });
            }
            break;
        case COVER_WOOD:
            SoundUtils::playBreakWood();
            showNewStrength();
            break;
        case COVER_COOKIE:
            SoundUtils::playBreakCookie();
            showNewStrength();
            break;
        default:
            showNewStrength();
            break;
    }
    return *broken;
}

void ColorBlock::onCrush() {
    setLocalZOrder(kZDying);
    removeMagicOverlay();
    if (engine::Node* image = childByTag(kTagImage)) {
        image->stopAllActions();
        image->runAction(engine::ScaleTo::create(0.4f, 0.0f));
    }
    hideMagicBurst();
    const float removeAfter = state_.magicType == MAGIC_WILDCARD ? 0.6f : 0.4f;
    // A timer, like the hits: a stopped animation must not leave a dead piece on the board.
    scheduleOnce("destroy", removeAfter, [this](float) {
        state_.moving = false;
        engine::Ref<ColorBlock> keepAlive(this);
        removeFromParent();
    });
}

// --- pictures -------------------------------------------------------------------------------------

engine::Vec2 ColorBlock::cellPosition(int row, int col) const {
    return FindUtils::getBlockPosition(row, col);
}

void ColorBlock::setImageFrame(int code, bool scaleToCell) {
    if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
    engine::Ref<engine::Sprite> image = FindUtils::getGem(code);
    image->setPosition(kChildCentre);
    const float width = image->contentSize().width;
    if (scaleToCell && width > 0.0f) image->setScale(kCellSize / width);
    addChild(image, kZImage, kTagImage);
}

void ColorBlock::showImage() {
    if (state_.baseType != BLOCK_GEM) {
        if (state_.baseType >= BLOCK_SYMBOL && state_.baseType <= BLOCK_COOKIE) {
            setImageFrame(state_.baseType, true);
        } else {
            engine::log("PIECE of unknown kind %d at %d, %d: drawn without a picture", state_.baseType,
                        state_.row, state_.col);
            if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
        }
        return;
    }
    if (isWildCardLook(state_.magicType)) {
        setImageFrame(MAGIC_WILDCARD, false);
    } else if (state_.magicType == MAGIC_WILDCARD_LINE && childByTag(kTagImage)) {
        // A goal-code-only kind keeps whatever the piece showed.
    } else {
        setImageFrame(state_.typeId, true);
    }
}

void ColorBlock::removeMagicOverlay() {
    if (engine::Node* overlay = childByTag(kTagMagic)) removeChild(overlay);
}

void ColorBlock::flash(engine::Node* image) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(image))
        FindUtils::showHighlightForSprite(sprite, 0.05f, 0.0f, 1.0f);
}

void ColorBlock::updateCover() {
    for (const CoverInfo& cover : state_.covers.entries()) {
        if (cover.type == COVER_NONE) continue;
        if (engine::Node* old = childByTag(cover.type)) removeChild(old);
        if (cover.level > 0) {
            engine::Ref<engine::Sprite> image = FindUtils::getGem(cover.type, cover.level);
            image->setPosition(kChildCentre);
            addChild(image, cover.type, cover.type);
        }
    }
}

void ColorBlock::showMagicEffect() {
    if (state_.magicType == MAGIC_COL || state_.magicType == MAGIC_ROW || state_.magicType == MAGIC_CROSS) {
        removeMagicOverlay();
        engine::Ref<engine::Sprite> overlay = FindUtils::getGem(state_.magicType);
        overlay->setPosition(kChildCentre);
        addChild(overlay, kZMagic, kTagMagic);
    }
    if (state_.magicType >= MAGIC_COL && state_.magicType <= MAGIC_WILDCARD) {
        setScale(1.4f);
        runAction(engine::ScaleTo::create(0.2f, 1.0f));
    }
}

void ColorBlock::showMagicBurst() {
    engine::Node* burst = childByTag(kTagBurst);
    if (burst) {
        burst->stopAllActions();
    } else {
        engine::Ref<engine::Sprite> created = FindUtils::getBurst(8, engine::Size{300.0f, 300.0f});
        created->setPosition(kChildCentre);
        created->setOpacity(0);
        addChild(created, kZBurst, kTagBurst);
        burst = created.get();
    }
    burst->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.1f),
        engine::Spawn::create(
            engine::RotateBy::create(0.8f, 180.0f),
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f))),
        engine::RemoveSelf::create()));
}

void ColorBlock::hideMagicBurst() {
    engine::Node* burst = childByTag(kTagBurst);
    if (!burst || !burst->isVisible() || burst->opacity() == 0) return;
    burst->stopAllActions();
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(0.4f, 144.0f), engine::FadeOut::create(0.4f)),
        engine::RemoveSelf::create()));
}

// --- motion --------------------------------------------------------------------------------------

void ColorBlock::setTargetPosition(int row, int col, float delay) {
    const int rows = std::abs(row - state_.row);
    const int cols = std::abs(col - state_.col);
    if (cols != 0 && cols != rows) engine::log("DROP TO DIFFERENT COL, BUG");
    state_.targetRow = row;
    state_.targetCol = col;
    if (!state_.moving) {
        state_.moving = !state_.dead && (state_.targetRow != state_.row || state_.targetCol != state_.col);
        state_.speedY = -250.0f;
        state_.dropDelay = delay;
        // The landing bounce places the piece every frame: left running, it would hold a piece
        // that falls on right after landing in its old cell until the bounce ends.
        if (state_.moving) stopActionByTag(kTagBounce);
    }
}

bool ColorBlock::isDropping() const {
    return state_.isDropping();
}

bool ColorBlock::updateDropPosition(float dt) {
    if (!state_.stepFallSpeed(dt)) return false;
    const engine::Vec2 target = cellPosition(state_.targetRow, state_.targetCol);
    const float newY = positionY() + state_.speedY * dt;
    const float newX = state_.speedX != 0.0f ? positionX() + state_.speedX * dt : positionX();
    if (target.y >= newY) {
        setPosition(target);
        state_.row = state_.targetRow;
        state_.col = state_.targetCol;
        return true;
    }
    setPosition(newX, newY);
    return false;
}

void ColorBlock::onDropComplete() {
    state_.row = state_.targetRow;
    state_.col = state_.targetCol;
    state_.moving = false;
}

void ColorBlock::playDropCompleteAnimation() {
    const float restY = cellPosition(state_.targetRow, state_.targetCol).y;
    stopActionByTag(kTagBounce);
    setPositionY(restY);
    const float rise = std::fabs(state_.speedY) * 6.0f / 1400.0f;
    engine::Ref<engine::Sequence> bounce = engine::Sequence::create(
        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                   engine::MoveTo::create(0.1f, engine::Vec2{positionX(), restY + rise})),
        engine::EaseAction::create(engine::EaseKind::BounceOut,
                                   engine::MoveTo::create(0.2f, engine::Vec2{positionX(), restY})));
    bounce->setTag(kTagBounce);
    runAction(bounce);
    SoundUtils::playChipHit();
}

void ColorBlock::moveToPosByUserMove(int row, int col, float duration) {
    stopAllActions();
    setScale(1.0f);
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
    runAction(
        engine::Spawn::create(engine::MoveTo::create(duration, cellPosition(row, col)),
                              engine::Sequence::create(engine::ScaleTo::create(duration / 2.0f, 1.5f),
                                                       engine::ScaleTo::create(duration / 2.0f, 1.0f))));
}

void ColorBlock::shakeAndMoveToPos(int row, int col, float shakeTime, float moveTime) {
    stopAllActions();
    setScale(1.0f);
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
    runAction(engine::Sequence::create(ShakeAction::actionWithDuration(shakeTime, 5.0f),
                                       engine::MoveTo::create(moveTime, cellPosition(row, col))));
}

void ColorBlock::setPosForShuffle(int row, int col) {
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
}

float ColorBlock::doMoveForShuffle(bool animate) {
    const engine::Vec2 destination = cellPosition(state_.row, state_.col);
    if (!animate) {
        setPosition(destination);
        return 0.0f;
    }
    // Every piece takes 2.5 s in all, whatever its random start, so all reappear together.
    const float wait = static_cast<float>(Utils::randRange(1, 100)) / 100.0f;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::EaseAction::create(engine::EaseKind::BackIn, engine::ScaleTo::create(0.5f, 0.0f)),
        engine::DelayTime::create(2.0f - 0.5f - wait), engine::Place::create(destination),
        engine::EaseAction::create(engine::EaseKind::BackOut, engine::ScaleTo::create(0.5f, 1.0f))));
    return 2.5f;
}
