/*
 * Builds one position of the board's frame as a node with stacked layers. create() constructs it
 * and runs setUp(), which places the node, gives a board cell its background and adds an empty
 * layer each for borders and corners. addBorder() and addCorner() look these layers up by tag and
 * hang sprites in them, so the layers must exist first.
 */
#include "pieces/BoardGrid.h"

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {
constexpr float kCellSize = 115.0f;
const engine::Vec2 kChildCentre{57.0f, 57.0f};

// The layer is as large as the cell and centred in it, so sprites inside use practically the same
// 0..115 coordinates as the cell itself.
engine::Ref<engine::Node> makeCellLayer() {
    engine::Ref<engine::Node> layer = engine::Node::create();
    layer->setContentSize(engine::Size{kCellSize, kCellSize});
    layer->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    layer->setPosition(kChildCentre);
    return layer;
}
}  // namespace

BoardGrid::BoardGrid(int row, int col, bool outside) : row_(row), col_(col), outside_(outside) {}

engine::Ref<BoardGrid> BoardGrid::create(int row, int col, bool outside) {
    engine::Ref<BoardGrid> grid(new BoardGrid(row, col, outside));
    grid->autorelease();
    grid->setUp();
    return grid;
}

void BoardGrid::setUp() {
    setContentSize(engine::Size{kCellSize, kCellSize});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setAnchorIgnored(false);
    setPosition(FindUtils::getBlockPosition(row_, col_));
    if (!outside_) {
        // Neighbouring cells differ by one in this sum, (2,3) giving 5 and (2,4) giving 6, which
        // lets the background alternate.
        engine::Ref<engine::Sprite> background = FindUtils::getGrid(row_ + col_);
        background->setPosition(kChildCentre);
        background->setOpacity(kBackgroundOpacity);
        addChild(background, kZBackground, kTagBackground);
    }
    addChild(makeCellLayer(), kZCorners, kTagCorners);
    addChild(makeCellLayer(), kZBorders, kTagBorders);
}

// Anchor and position name the same edge, so the line lies inside the cell, flush with its side:
// for MOVE_RIGHT the line's right edge sits at x = 115.
void BoardGrid::addBorder(int direction) {
    engine::Vec2 anchor;
    engine::Vec2 position;
    switch (direction) {
        case MOVE_LEFT:
            anchor = {0.0f, 0.5f};
            position = {0.0f, 57.0f};
            break;
        case MOVE_RIGHT:
            anchor = {1.0f, 0.5f};
            position = {115.0f, 57.0f};
            break;
        case MOVE_UP:
            anchor = {0.5f, 1.0f};
            position = {57.0f, 115.0f};
            break;
        case MOVE_DOWN:
            anchor = {0.5f, 0.0f};
            position = {57.0f, 0.0f};
            break;
        default:
            return;
    }
    engine::Ref<engine::Sprite> line = engine::Sprite::createWithFrameName(FrameNames::borderLine(direction));
    line->setAnchorPoint(anchor);
    line->setPosition(position);
    if (engine::Node* borders = childByTag(kTagBorders)) borders->addChild(line, kZBorderLine);
}

void BoardGrid::addCorner(bool outer, int index) {
    engine::Ref<engine::Sprite> corner =
        engine::Sprite::createWithFrameName(FrameNames::corner(outer, index));
    // Recorded before the layer lookup, so getCorners() lists the piece independently of its
    // picture.
    corners_.push_back(connerInfo{outer, index});
    // Corner pieces meet the lines edge to edge; smoothing would blur their seams.
    if (engine::Texture* texture = corner->texture()) texture->setSmooth(false);
    corner->setPosition(kChildCentre);
    if (engine::Node* layer = childByTag(kTagCorners)) layer->addChild(corner, kZCorner);
}
