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

bool isAdjacentBreakable(int coverType) {
    return coverType == COVER_EGG || coverType == COVER_WOOD || coverType == COVER_COOKIE;
}

}  // namespace

ColorBlock::ColorBlock(int row, int col, int baseType, int typeId, int magicType, PieceOwner* owner)
    : row_(row),
      col_(col),
      targetRow_(row),
      targetCol_(col),
      baseType_(baseType),
      typeId_(typeId),
      magicType_(magicType),
      owner_(owner) {}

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
    setPosition(cellPosition(row_, col_));
}

// --- queries ---------------------------------------------------------------------------------------

int ColorBlock::getHash() const {
    return row_ * kBoardColumns + col_;
}

int ColorBlock::getTargetHash() const {
    return targetRow_ * kBoardColumns + targetCol_;
}

int ColorBlock::getTypeID() const {
    if (baseType_ == BLOCK_GEM && magicType_ == MAGIC_WILDCARD) return 0;
    return typeId_;
}

int ColorBlock::getTargetType() const {
    return magicType_ == MAGIC_WILDCARD_WILDCARD ? -1 : targetType_;
}

int ColorBlock::getScore() const {
    switch (magicType_) {
        case MAGIC_COL:
        case MAGIC_ROW:
            return 30;
        case MAGIC_CROSS:
            return 50;
        case MAGIC_WILDCARD:
            return 100;
        default:
            return 10;
    }
}

// --- rules ----------------------------------------------------------------------------------------

bool ColorBlock::isSameGemWith(const ColorBlock* other) const {
    if (!other) return false;
    if (getCoverTypeOuter() == COVER_WOOD || other->getCoverTypeOuter() == COVER_WOOD) return false;
    if (!isGem() || !other->isGem()) return false;
    if (magicType_ == MAGIC_WILDCARD || other->magicType_ == MAGIC_WILDCARD) return false;
    return typeId_ == other->typeId_;
}

bool ColorBlock::canCrush() const {
    return baseType_ >= BLOCK_GEM && baseType_ <= BLOCK_COOKIE && !dead_;
}

bool ColorBlock::canMove() const {
    if (baseType_ == BLOCK_COOKIE) return false;
    if (covers_.hasStrengthIn(COVER_EGG, COVER_COOKIE)) return false;
    return movable_;
}

bool ColorBlock::canCrushByAdjacent() const {
    if (dead_) return false;
    switch (baseType_) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
            return hasCrushableCoverByAdjacent();
        case BLOCK_STONE:
        case BLOCK_BIRD:
        case BLOCK_COOKIE:
            return !covers_.hasStrength() || hasCrushableCoverByAdjacent();
        default:
            return false;
    }
}

bool ColorBlock::hasCrushableCoverByAdjacent() const {
    return isAdjacentBreakable(getCoverTypeOuter());
}

int ColorBlock::getMaxCrushCount() const {
    switch (baseType_) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
        case BLOCK_STONE:
        case BLOCK_COOKIE:
            return getCoverLevelTotal() + 1;
        case BLOCK_BIRD:
            // Breaking the egg frees the bird: no extra hit on the bird itself.
            return getCoverLevelTotal();
        default:
            return 0;
    }
}

std::vector<int> ColorBlock::getGoalMatchList() const {
    if (baseType_ != BLOCK_GEM) {
        const bool bare = !covers_.hasStrength();
        if (bare && baseType_ >= BLOCK_SYMBOL && baseType_ <= BLOCK_COOKIE) return {baseType_};
        return {};
    }
    const int colour = typeId_;
    switch (magicType_) {
        case MAGIC_NONE:
            return {colour};
        case MAGIC_COL:
        case MAGIC_ROW:
        case MAGIC_CROSS:
            return {colour, magicType_};
        case MAGIC_WILDCARD:
            return {MAGIC_WILDCARD};
        case MAGIC_LINE_LINE:
            return {colour, MAGIC_ROW, MAGIC_COL, MAGIC_LINE_LINE};
        case MAGIC_LINE_CROSS:
            return {colour, MAGIC_LINE_CROSS, MAGIC_CROSS, MAGIC_ROW, MAGIC_COL};
        case MAGIC_CROSS_CROSS:
            return {colour, MAGIC_CROSS, MAGIC_CROSS, MAGIC_CROSS_CROSS};
        case MAGIC_WILDCARD_ROW:
            return {MAGIC_WILDCARD, MAGIC_ROW, MAGIC_WILDCARD_LINE};
        case MAGIC_WILDCARD_COL:
            return {MAGIC_WILDCARD, MAGIC_COL, MAGIC_WILDCARD_LINE};
        case MAGIC_WILDCARD_CROSS:
            return {MAGIC_WILDCARD, MAGIC_CROSS, MAGIC_WILDCARD_CROSS};
        case MAGIC_WILDCARD_WILDCARD:
            return {MAGIC_WILDCARD, MAGIC_WILDCARD, MAGIC_WILDCARD_WILDCARD};
        default:  // MAGIC_WILDCARD_LINE is a goal code only
            return {};
    }
}

// --- changes -----------------------------------------------------------------------------------------

void ColorBlock::addCover(int type, int level) {
    if (covers_.add(type, level)) updateCover();
}

void ColorBlock::changeType(int baseType, int typeId, int magicType) {
    baseType_ = baseType;
    typeId_ = typeId;
    magicType_ = magicType;
    showImage();
    removeMagicOverlay();
    if (baseType_ == BLOCK_GEM) {
        showMagicEffect();
    } else if (baseType_ == BLOCK_BIRD) {
        addCover(COVER_EGG, 3);
    }
}

void ColorBlock::setMagicEffect(int magicType) {
    if (magicType_ == MAGIC_WILDCARD) return;
    magicType_ = magicType;
    if (isWildCardLook(magicType_)) setImageFrame(MAGIC_WILDCARD, false);
    removeMagicOverlay();
    showMagicEffect();
}

void ColorBlock::setCrushReason(int reason, long groupId) {
    crushReason_ = reason;
    groupId_ = groupId;
}

bool ColorBlock::addCrushSourceGroup(long groupId) {
    if (std::find(crushSourceGroups_.begin(), crushSourceGroups_.end(), groupId) !=
        crushSourceGroups_.end()) {
        return false;
    }
    crushSourceGroups_.push_back(groupId);
    return true;
}

void ColorBlock::setTargetType(int colour) {
    targetType_ = colour;
}

// --- hits --------------------------------------------------------------------------------------------

void ColorBlock::doCrushWithDelay(float delay) {
    if (!canCrush()) {
        engine::log("SHOULD NOT CALL CRUSH ANYMORE, bug?");
        return;
    }
    if (crushReason_ == CRUSH_REASON_NONE) engine::log("BUG: CRUSH REASON NOT SET...");
    ++crushCount_;
    // Marked at once, so searches made before the hit lands already skip the piece.
    if (crushCount_ >= getMaxCrushCount()) dead_ = true;
    // A timer, not an action: stopping the piece's animations (a swap, a hint) must never lose a hit.
    scheduleOnce("crush" + std::to_string(hitSerial_++), std::max(delay, 0.0f),
                 [this](float) { doCrushSelf(); });
}

void ColorBlock::doCrushSelf() {
    engine::Ref<ColorBlock> keepAlive(this);
    const coverCrushInfo destroyed{COVER_NONE, 0};
    switch (baseType_) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
        case BLOCK_STONE:
        case BLOCK_COOKIE:
            // A treasure breaks its covers like a gem: its hit count includes them.
            if (covers_.hasStrength()) {
                lastBroken_ = reduceCoverLevel();
            } else {
                if (baseType_ == BLOCK_STONE) SoundUtils::playBreakStone();
                if (baseType_ == BLOCK_COOKIE) SoundUtils::playBreakCookie();
                lastBroken_ = destroyed;
                onCrush();
            }
            --crushCount_;
            break;
        case BLOCK_BIRD:
            // The hit that breaks the last shell frees the bird at once.
            if (covers_.hasStrength()) lastBroken_ = reduceCoverLevel();
            --crushCount_;
            if (!covers_.hasStrength()) {
                lastBroken_ = destroyed;
                onCrush();
            }
            break;
        default:
            --crushCount_;
            break;
    }
    if (crushCount_ == 0) {
        if (owner_) owner_->onCrushBlockCallBack(this, lastBroken_);
    } else if (crushCount_ < 0) {
        engine::log("把自己crush成负数了...BUG!!!!!");
    }
}

coverCrushInfo ColorBlock::reduceCoverLevel() {
    const std::optional<coverCrushInfo> broken = covers_.breakOuter();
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
                    // Only the lock's own image goes (a bird keeps its egg); it shakes sideways only while it fades.
                    image->runAction(engine::Sequence::create(
                        engine::Spawn::create(ShakeAction::actionWithDuration(0.25f, 8.0f, 0.0f),
                                              engine::FadeOut::create(0.25f)),
                        engine::RemoveSelf::create()));
                }
                scheduleOnce("unlock", 0.4f, [this](float) { movable_ = true; });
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
    const float removeAfter = magicType_ == MAGIC_WILDCARD ? 0.6f : 0.4f;
    // A timer, like the hits: a stopped animation must not leave a dead piece on the board.
    scheduleOnce("destroy", removeAfter, [this](float) {
        moving_ = false;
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
    if (baseType_ != BLOCK_GEM) {
        if (baseType_ >= BLOCK_SYMBOL && baseType_ <= BLOCK_COOKIE) {
            setImageFrame(baseType_, true);
        } else {
            engine::log("PIECE of unknown kind %d at %d, %d: drawn without a picture", baseType_, row_, col_);
            if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
        }
        return;
    }
    if (isWildCardLook(magicType_)) {
        setImageFrame(MAGIC_WILDCARD, false);
    } else if (magicType_ == MAGIC_WILDCARD_LINE && childByTag(kTagImage)) {
        // A goal-code-only kind keeps whatever the piece showed.
    } else {
        setImageFrame(typeId_, true);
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
    for (const CoverInfo& cover : covers_.entries()) {
        if (cover.type == COVER_NONE) continue;
        if (engine::Node* old = childByTag(cover.type)) removeChild(old);
        if (cover.level > 0) {
            engine::Ref<engine::Sprite> image = FindUtils::getGem(cover.type, cover.level);
            image->setPosition(kChildCentre);
            addChild(image, cover.type, cover.type);
            if (cover.type == COVER_IRON) movable_ = false;
        }
    }
}

void ColorBlock::showMagicEffect() {
    if (magicType_ == MAGIC_COL || magicType_ == MAGIC_ROW || magicType_ == MAGIC_CROSS) {
        removeMagicOverlay();
        engine::Ref<engine::Sprite> overlay = FindUtils::getGem(magicType_);
        overlay->setPosition(kChildCentre);
        addChild(overlay, kZMagic, kTagMagic);
    }
    if (magicType_ >= MAGIC_COL && magicType_ <= MAGIC_WILDCARD) {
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
    const int rows = std::abs(row - row_);
    const int cols = std::abs(col - col_);
    if (cols != 0 && cols != rows) engine::log("DROP TO DIFFERENT COL, BUG");
    targetRow_ = row;
    targetCol_ = col;
    if (!moving_) {
        moving_ = !dead_ && (targetRow_ != row_ || targetCol_ != col_);
        speedY_ = -250.0f;
        dropDelay_ = delay;
        // The landing bounce places the piece every frame: left running, it would hold a piece
        // that falls on right after landing in its old cell until the bounce ends.
        if (moving_) stopActionByTag(kTagBounce);
    }
}

bool ColorBlock::isDropping() const {
    return !dead_ && (row_ != targetRow_ || col_ != targetCol_);
}

bool ColorBlock::updateDropPosition(float dt) {
    dropDelay_ -= dt;
    if (dropDelay_ > 0.0f) return false;
    speedY_ = std::max(speedY_ - 1000.0f * dt, -1400.0f);
    speedX_ = 0.0f;
    // Sideways as fast as downwards, so a diagonal fall crosses one column per row.
    if (targetCol_ > col_) {
        speedX_ = -speedY_;
    } else if (targetCol_ < col_) {
        speedX_ = speedY_;
    }
    const engine::Vec2 target = cellPosition(targetRow_, targetCol_);
    const float newY = positionY() + speedY_ * dt;
    const float newX = speedX_ != 0.0f ? positionX() + speedX_ * dt : positionX();
    if (target.y >= newY) {
        setPosition(target);
        row_ = targetRow_;
        col_ = targetCol_;
        return true;
    }
    setPosition(newX, newY);
    return false;
}

void ColorBlock::onDropComplete() {
    row_ = targetRow_;
    col_ = targetCol_;
    moving_ = false;
}

void ColorBlock::playDropCompleteAnimation() {
    const float restY = cellPosition(targetRow_, targetCol_).y;
    stopActionByTag(kTagBounce);
    setPositionY(restY);
    const float rise = std::fabs(speedY_) * 6.0f / 1400.0f;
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
    row_ = targetRow_ = row;
    col_ = targetCol_ = col;
    runAction(
        engine::Spawn::create(engine::MoveTo::create(duration, cellPosition(row, col)),
                              engine::Sequence::create(engine::ScaleTo::create(duration / 2.0f, 1.5f),
                                                       engine::ScaleTo::create(duration / 2.0f, 1.0f))));
}

void ColorBlock::shakeAndMoveToPos(int row, int col, float shakeTime, float moveTime) {
    stopAllActions();
    setScale(1.0f);
    row_ = targetRow_ = row;
    col_ = targetCol_ = col;
    runAction(engine::Sequence::create(ShakeAction::actionWithDuration(shakeTime, 5.0f),
                                       engine::MoveTo::create(moveTime, cellPosition(row, col))));
}

void ColorBlock::setPosForShuffle(int row, int col) {
    row_ = targetRow_ = row;
    col_ = targetCol_ = col;
}

float ColorBlock::doMoveForShuffle(bool animate) {
    const engine::Vec2 destination = cellPosition(row_, col_);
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
