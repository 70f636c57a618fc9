/*
 * Draws an edited level as a picture and turns touches back into cells. Each show() throws away
 * what it drew before and builds two children: a GameBoard for the background, and one node that
 * holds the pictures, marks and arrows of the cells. Both work in a space of nine by nine cells,
 * 115 units each, and hashAt() uses the same space in the other direction. Depth within the cell
 * node comes from the kZ constants rather than from the order of the calls.
 */
#include "editor/EditorBoardView.h"

#include <cmath>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "editor/EditedLevel.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "level/GridInfo.h"
#include "level/LevelData.h"
#include "pieces/GameBoard.h"

namespace {

// Nine cells of 115 make 1035. hashAt() divides by the one after checking against the other, so
// the two have to change together.
constexpr float kBoardSide = 1035.0f;
constexpr float kCell = 115.0f;
constexpr float kPieceSide = 100.0f;
constexpr int kZBoard = 0;
constexpr int kZGround = 1;
constexpr int kZPiece = 2;
constexpr int kZCover = 3;
constexpr int kZBubble = 4;
constexpr int kZMarks = 5;
constexpr int kZArrows = 6;
constexpr int kTagBoard = 1;
constexpr int kTagCells = 2;
constexpr uint8_t kMarkAlpha = 120;
constexpr engine::Color3B kRandomGemTint{170, 170, 170};
constexpr uint8_t kRandomGemAlpha = 150;
constexpr engine::Color3B kBeltTint{255, 220, 90};
constexpr engine::Color3B kEntryTint{120, 255, 140};
constexpr engine::Color3B kExitTint{120, 200, 255};

// Centres the sprite on the point and scales it by its width alone, so its height follows in
// proportion: a picture 200 wide gets a scale of 0.5 for a side of 100. A sprite without width
// keeps its scale, which avoids dividing by zero.
void place(engine::Node& layer, const engine::Ref<engine::Sprite>& sprite, const engine::Vec2& at, int z,
           float side = kPieceSide) {
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(at);
    const float width = sprite->contentSize().width;
    if (width > 0.0f) sprite->setScale(side / width);
    layer.addChild(sprite, z);
}

// A small arrow at the cell pointing one way: 0 down, 90 left, 180 up, 270 right (turning clockwise).
void arrow(engine::Node& layer, const engine::Vec2& at, float degrees, const engine::Color3B& tint,
           float side) {
    auto sprite = FindUtils::getArrowDown();
    place(layer, sprite, at, kZArrows, side);
    sprite->setRotation(degrees);
    sprite->setColor(tint);
}

float beltDegrees(char direction) {
    switch (direction) {
        case 'L':
            return 90.0f;
        case 'U':
            return 180.0f;
        case 'R':
            return 270.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

engine::Ref<EditorBoardView> EditorBoardView::create() {
    engine::Ref<EditorBoardView> view(new EditorBoardView());
    view->setContentSize({kBoardSide, kBoardSide});
    view->autorelease();
    return view;
}

void EditorBoardView::show(const EditedLevel& level, const std::set<int>& marked) {
    removeAllChildren(true);
    LevelData record;
    // GameBoard takes a LevelData, so the edit goes through its text line to become one.
    record.parseLineQuietly(level.toLine());
    auto board = GameBoard::create();
    board->setAnchorPoint({0.0f, 0.0f});
    board->initBoard(record);
    addChild(board, kZBoard, kTagBoard);

    auto cells = engine::Node::create();
    cells->setContentSize({kBoardSide, kBoardSide});
    addChild(cells, kZGround, kTagCells);
    for (int hash = 0; hash < EditedLevel::kCells; ++hash) {
        const std::optional<CellContent>& cell = level.cells[hash];
        if (!cell) continue;
        const engine::Vec2 at = FindUtils::getBlockPosition(GridInfo::rowOf(hash), GridInfo::colOf(hash));
        if (cell->ground == 4002 && cell->groundLevel >= 1 && cell->groundLevel <= 3)
            place(*cells, FindUtils::getGem(4002, cell->groundLevel), at, kZGround, kCell);
        switch (cell->baseType) {
            case 1001:
                // 3005 is shown in place of the gem, while 3002 to 3004 are laid over it at 60
                // units.
                if (cell->magic == 3005) {
                    place(*cells, FindUtils::getGem(3005), at, kZPiece);
                } else {
                    if (cell->colour >= 1 && cell->colour <= 6) {
                        place(*cells, FindUtils::getGem(cell->colour), at, kZPiece);
                    } else {
                        // Any colour outside 1 to 6 counts as drawn at random. place() takes
                        // sprites only, so this node gets its position here.
                        auto gem = anyColourGem(kPieceSide);
                        gem->setPosition(at);
                        cells->addChild(gem, kZPiece);
                    }
                    if (cell->magic >= 3002 && cell->magic <= 3004)
                        place(*cells, FindUtils::getGem(cell->magic), at, kZPiece, kPieceSide * 0.6f);
                }
                break;
            case 1002:
            case 1003:
            case 1004:
            case 1005:
                place(*cells, FindUtils::getGem(cell->baseType), at, kZPiece);
                if (cell->baseType == 1004) place(*cells, FindUtils::getGem(2002, 3), at, kZCover, kCell);
                break;
            default:
                break;
        }
        for (const auto& [type, strength] : cell->covers) {
            // The highest strength with a picture for each cover kind. An unknown kind gets 0, and
            // as no strength is both at least 1 and at most 0, it is left out.
            const int most = type == 2003 ? 3 : type == 2004 ? 5 : type == 2005 ? 2 : 0;
            if (strength >= 1 && strength <= most)
                place(*cells, FindUtils::getGem(type, strength), at, kZCover, kCell);
        }
        // This ground lies over pieces and covers, unlike 4002, which lies under them.
        if (cell->ground == 4003) place(*cells, FindUtils::getGem(4003, 1), at, kZBubble, kCell);
        if (marked.count(hash)) {
            auto mark = engine::LayerColor::create(engine::Color4B{230, 40, 40, kMarkAlpha}, kCell, kCell);
            // The layer is placed by its lower left corner, hence half a cell, 57.5, off the
            // centre both ways.
            mark->setPosition({at.x - kCell / 2, at.y - kCell / 2});
            cells->addChild(mark, kZMarks);
        }
    }
    // Entry cells: an arrow into the cell's top; exit cells: an arrow out of its bottom.
    for (int hash : level.fillCells()) {
        if (!GridInfo::isValidHash(hash)) continue;
        const engine::Vec2 at = FindUtils::getBlockPosition(GridInfo::rowOf(hash), GridInfo::colOf(hash));
        arrow(*cells, {at.x, at.y + kCell * 0.38f}, 0.0f, kEntryTint, kCell * 0.35f);
    }
    for (int hash : level.dropCells()) {
        if (!GridInfo::isValidHash(hash)) continue;
        const engine::Vec2 at = FindUtils::getBlockPosition(GridInfo::rowOf(hash), GridInfo::colOf(hash));
        arrow(*cells, {at.x, at.y - kCell * 0.38f}, 0.0f, kExitTint, kCell * 0.35f);
    }
    for (const auto& [hash, direction] : level.belts) {
        if (!GridInfo::isValidHash(hash)) continue;
        const engine::Vec2 at = FindUtils::getBlockPosition(GridInfo::rowOf(hash), GridInfo::colOf(hash));
        arrow(*cells, at, beltDegrees(direction), kBeltTint, kCell * 0.6f);
    }
}

engine::Ref<engine::Node> EditorBoardView::anyColourGem(float side) {
    auto node = engine::Node::create();
    auto gem = FindUtils::getGem(1);
    // Centred on the node's origin, so a caller centres the gem by positioning the node.
    place(*node, gem, {0.0f, 0.0f}, 0, side);
    gem->setColor(kRandomGemTint);
    gem->setOpacity(kRandomGemAlpha);
    auto mark = engine::Label::createWithTTF("?", Utils::getFontEmbed(), side * 0.55f, 0.0f,
                                             engine::TextAlign::Center);
    FindUtils::addStrokeForLabel(mark.get());
    mark->setAnchorPoint({0.5f, 0.5f});
    node->addChild(mark, 1);
    return node;
}

// Converting to the view's own space first takes its scale into account. A local point of (250,
// 130) falls in column 2 and row 1.
int EditorBoardView::hashAt(const engine::Vec2& worldPoint) const {
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    // The far edges are excluded: 1035 / 115 would give 9, and rows and columns end at 8.
    if (local.x < 0 || local.y < 0 || local.x >= kBoardSide || local.y >= kBoardSide) return -1;
    const int col = static_cast<int>(std::floor(local.x / kCell));
    const int row = static_cast<int>(std::floor(local.y / kCell));
    return GridInfo::isValidHash(GridInfo::hashOf(row, col)) && row < 9 && col < 9
               ? GridInfo::hashOf(row, col)
               : -1;
}
