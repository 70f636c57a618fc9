/*
 * Shows a ground tile in a board cell and wears it down by one strength per hit. A hit lowers the
 * strength, reports to the owner, and then either redraws the picture or, at 0, hides it and takes
 * the tile off its parent.
 */
#include "pieces/GroundBlock.h"

#include "Common/FindUtils.h"
#include "engine/Log.h"
#include "pieces/PieceOwner.h"

namespace {
constexpr float kCellSize = 115.0f;
const engine::Vec2 kChildCentre{57.0f, 57.0f};
}  // namespace

GroundBlock::GroundBlock(int row, int col, int type, int level, PieceOwner* owner)
    : row_(row), col_(col), level_(level), type_(type), owner_(owner) {}

engine::Ref<GroundBlock> GroundBlock::create(int row, int col, int type, int level, PieceOwner* owner) {
    if (type != GROUND_ICE && type != GROUND_BUBBLE) {
        engine::log("GROUND TILE of unknown type %d at %d, %d: drawn without a picture", type, row, col);
    }
    if (level < 1) engine::log("GROUND TILE at %d, %d has strength %d: it takes no hits", row, col, level);
    engine::Ref<GroundBlock> tile(new GroundBlock(row, col, type, level, owner));
    tile->autorelease();
    tile->setUp();
    return tile;
}

void GroundBlock::setUp() {
    setContentSize(engine::Size{kCellSize, kCellSize});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setAnchorIgnored(false);
    setPosition(FindUtils::getBlockPosition(row_, col_));
    // A tile created without strength counts as crushed from the start and gets no picture.
    if (level_ < 1) crushed_ = true;
    showImage();
}

int GroundBlock::getScore() const {
    switch (type_) {
        case GROUND_ICE:
            return 30;
        case GROUND_BUBBLE:
            return 100;
        default:
            return 0;
    }
}

void GroundBlock::showImage() {
    // The old picture goes first, so the tag names at most one child and a tile without strength
    // ends up with none.
    if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
    if (level_ < 1 || (type_ != GROUND_ICE && type_ != GROUND_BUBBLE)) return;
    engine::Ref<engine::Sprite> image = FindUtils::getGem(type_, level_);
    image->setPosition(kChildCentre);
    addChild(image, kZImage, kTagImage);
}

void GroundBlock::onCrush() {
    // A spent tile ignores further hits, so the owner hears of each strength level only once per
    // loss.
    if (level_ < 1) return;
    const int before = level_;
    // The owner may remove the tile from its layer while scoring; keep it alive until done here.
    engine::Ref<GroundBlock> keepAlive(this);
    // Lowered before the owner is told: for a tile of strength 2, the callback receives 2 while
    // the tile already holds 1.
    level_ = before - 1;
    if (owner_) owner_->onCrushGroundCallBack(this, before);
    showStrength(level_);
}

void GroundBlock::showStrength(int level) {
    level_ = level;
    if (level_ < 1) {
        crushed_ = true;
        if (engine::Node* image = childByTag(kTagImage)) image->setVisible(false);
        removeSelf();
    } else {
        showImage();
    }
}

void GroundBlock::removeSelf() {
    removeFromParent();
}
