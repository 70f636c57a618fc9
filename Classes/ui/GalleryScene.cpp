/*
 * Fills eight numbered showcase pages with the game's own pieces, panels, buttons and dialogs. The
 * scene is made through create, which runs build for the background and page button, then
 * showPage. That drops the old pageRoot, makes a new one and passes it to the builder for the
 * page, so what a builder adds lives and goes with that node. Most builders work downwards from
 * the top with a running y. The goal banner alone goes on after its builder returns, through a
 * timed action on pageRoot. Pieces receive the gallery as their owner.
 */
#include "ui/GalleryScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "level/LevelData.h"
#include "pieces/BlockTypes.h"
#include "pieces/ColorBlock.h"
#include "pieces/GameBoard.h"
#include "pieces/GroundBlock.h"
#include "select/MenuButton.h"
#include "ui/CollectionPanel.h"
#include "ui/GoalPanel.h"
#include "ui/GoalStatePanel.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelFailedDialog.h"
#include "ui/LevelGoalBanner.h"
#include "ui/OutOfMoveBanner.h"
#include "ui/RatingPanel.h"

namespace {

// Nine cells take 1035 units, so on a narrower display slotX gives a row that runs past both
// edges.
constexpr float kCell = 115.0f;
constexpr float kMargin = 30.0f;
constexpr float kTitleSize = 46.0f;
constexpr float kSectionSize = 34.0f;
constexpr float kCaptionSize = 22.0f;
constexpr float kSectionGap = 50.0f;
constexpr float kCaptionGap = 30.0f;
// The stacking on the pieces page rests on this order, not on the order of the place calls: ice at
// 0 lies under a gem at 1, and a bubble at 2 covers it.
constexpr int kZGround = 0;
constexpr int kZPiece = 1;
constexpr int kZBubble = 2;
constexpr int kZCaption = 3;
constexpr int kTagGoalBanner = 7001;
// Seconds from one goal banner to the next. It has to stay longer than the banner's own 3.4 s, or
// two would overlap; 4.0 leaves 0.6 s with none on screen.
constexpr float kBannerCycle = 4.0f;
constexpr int kGalleryLevel = 54;  // a level of three goal pairs: two specials and a colour

// Starts at 1 because the values are the page numbers themselves, and the last, 8, equals
// kPageCount. A new page needs the count raised, a title in pageTitle and a case in showPage;
// without that case it ends up in buildDialog.
enum Page {
    PAGE_PIECES = 1,
    PAGE_BOARD,
    PAGE_WIDGETS,
    PAGE_BUTTONS,
    PAGE_COMPLETE,
    PAGE_FAILED,
    PAGE_OUT_OF_MOVES,
    PAGE_GOAL
};

// The text is centred on its position unless an anchor is given; headings pass {0, 0.5} so that
// they start at the left margin. The pointer returned does not own the label, which stays alive
// through root.
engine::Label* addText(engine::Node& root, const std::string& text, float size, const engine::Vec2& position,
                       const engine::Vec2& anchor = {0.5f, 0.5f}) {
    auto label = engine::Label::createWithTTF(text, Utils::getFont(), size);
    FindUtils::addStrokeForLabel(label.get());
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    root.addChild(label, kZCaption);
    return label.get();
}

// A faint box over the area a panel covers (its content size as placed), to check what sits inside.
void addBounds(engine::Node& root, const engine::Node& panel) {
    // Read once, so the panel must already have its scale, anchor and position; moving it
    // afterwards leaves the box behind.
    const engine::Rect box = panel.boundingBox();
    auto bounds =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 40), box.size.width, box.size.height);
    bounds->setPosition(box.origin);
    // At -1 the box stays behind the panel even though callers add it first.
    root.addChild(bounds, -1);
}

// A section heading at the left edge; answers the y below it.
float addSection(engine::Node& root, const std::string& text, float top) {
    // The heading sits in the middle of its 50-unit band: with top at 1000 the text is at 975 and
    // the content starts at 950.
    addText(root, text, kSectionSize, {kMargin, top - kSectionGap / 2}, {0.0f, 0.5f});
    return top - kSectionGap;
}

// Centre of slot i of a row of nine cells.
float slotX(int i) {
    // On a display 1080 wide the row starts at 22.5, so slot 0 is centred at 80, slot 4 at 540 and
    // slot 8 at 1000.
    return (Utils::getDisplayWidth() - 9 * kCell) / 2 + kCell * (static_cast<float>(i) + 0.5f);
}

// A piece shown at a point of the page, with a caption under it.
void place(engine::Node& root, const engine::Ref<engine::Node>& node, const engine::Vec2& at, int z,
           const std::string& caption) {
    // Overrides whatever position the piece took from its row and column, which is why the pieces
    // page can create them all at 0, 0.
    node->setPosition(at);
    root.addChild(node, z);
    // The caption centre is 61.5 below the piece centre, within the kCaptionGap between rows.
    // Where two nodes share a slot, one of them passes an empty caption so that the text is drawn
    // once.
    if (!caption.empty()) addText(root, caption, kCaptionSize, {at.x, at.y - kCell / 2 - 4});
}

// An odd board: the top corners cut, a hole of four cells and one of a single cell inside, a notch
// cut into the bottom edge with one lone cell standing in it, and ground tiles and covers about.
std::string oddBoardLine() {
    const char* rows[9] = {
        // row 0 at the top of this list is the bottom row of the board
        "XXX.X.XXX", "XXX...XXX", "XXXXXXXXX", "XXXXXX.XX", "XXXXXXXXX",
        "XX..XXXXX", "XX..XXXXX", "XXXXXXXXX", ".XXXXXXX.",
    };
    std::string positions;
    int colourCycle = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // A missing cell gets no entry in the line at all, and it does not advance colourCycle
            // either.
            if (rows[row][col] != 'X') continue;
            // Cells are numbered by row from the bottom left: row 4, column 7 is 43.
            const int hash = row * 9 + col;
            std::string ground = "0";
            if (row == 7 && col >= 4) ground = "4003_1";
            // Columns 0 to 3 get the suffixes 1, 2, 3 and 1 again.
            if (row == 2 && col <= 3) ground = "4002_" + std::to_string(col % 3 + 1);
            // Gives colours 1 to 5, so 6 does not occur here. Row 0 begins with 1, 5, 4: column 1
            // is (0 + 3 + 1) % 5 + 1 = 5.
            const int colour = (row * 2 + col * 3 + colourCycle) % 5 + 1;
            std::string piece = "1001_" + std::to_string(colour) + "_3001";
            std::string cover;
            // From here on single cells replace the default gem or add a cover, so these tests
            // must follow the default. They have an effect only where rows has an X at that place.
            if (row == 4 && col == 1) piece = "1001_2_3002";
            if (row == 4 && col == 3) piece = "1001_3_3003";
            if (row == 4 && col == 5) piece = "1001_4_3004";
            if (row == 4 && col == 7) piece = "1001_0_3005";
            if (row == 3 && col == 0) cover = "2003_2";
            if (row == 3 && col == 8) cover = "2004_3";
            if (row == 8 && col == 4) piece = "1002";
            if (row == 0 && col == 4) piece = "1003";
            if (row == 6 && col == 6) piece = "1004";
            if (row == 5 && col == 7) {
                piece = "1005";
                cover = "2005_2";
            }
            if (!positions.empty()) positions += ";";
            // An entry is cell number, ground, piece and an optional cover. Row 3, column 0 is the
            // 23rd cell present, so colourCycle is 22 and the entry reads 27=0,1001_4_3001,2003_2.
            positions +=
                std::to_string(hash) + "=" + ground + "," + piece + (cover.empty() ? "" : "," + cover);
            ++colourCycle;
        }
    }
    // The two closing lists name cells by the same numbers and must follow any change to rows: 73
    // to 79 are the seven cells of row 8, and 0,1,2,4,6,7,8 are those present in row 0.
    return "LEVEL:99<>MOVE:20<>GEM:5<>STONE:0<>TYPE:4<>COLLECT:1002,1<>POSITIONS:" + positions +
           "<>FILLFROM:73,74,75,76,77,78,79<>DROPTO:0,1,2,4,6,7,8";
}

}  // namespace

GalleryScene::GalleryScene() = default;

engine::Ref<engine::Scene> GalleryScene::scene(int page) {
    auto scene = engine::Scene::create();
    scene->addChild(create(page), 0, 1);
    return scene;
}

// build comes first and runs once per gallery; showPage can then run any number of times without
// touching the background or the button.
engine::Ref<GalleryScene> GalleryScene::create(int page) {
    engine::Ref<GalleryScene> gallery(new GalleryScene());
    gallery->build();
    gallery->showPage(page);
    gallery->autorelease();
    return gallery;
}

// The gallery is handed to each piece as its owner, so a report would arrive here; it changes
// nothing, and the pages hold no game state to update.
void GalleryScene::onCrushBlockCallBack(ColorBlock*, coverCrushInfo) {}

void GalleryScene::onCrushGroundCallBack(GroundBlock*, int) {}

// An unknown number gives an empty title. showPage does not meet that case, since it corrects the
// number before asking.
std::string GalleryScene::pageTitle(int number) {
    switch (number) {
        case PAGE_PIECES:
            return "Pieces, covers and ground";
        case PAGE_BOARD:
            return "Cell frame of an odd board";
        case PAGE_WIDGETS:
            return "Star gauge, goal panels";
        case PAGE_BUTTONS:
            return "Buttons";
        case PAGE_COMPLETE:
            return "Level complete";
        case PAGE_FAILED:
            return "Level failed";
        case PAGE_OUT_OF_MOVES:
            return "Out of moves";
        case PAGE_GOAL:
            return "Level goal banner";
        default:
            return "";
    }
}

// Sets up what stays while pages change. The background at -1 and the menu at kZNavigation enclose
// pageRoot at kZPage, so the order in which they are added does not matter.
void GalleryScene::build() {
    const float width = Utils::getDisplayWidth();
    setContentSize({width, Utils::getDisplayHeight()});
    auto background = FindUtils::getBg();
    background->setPosition(Utils::getScreenCenter());
    addChild(background, -1);

    auto next = FindUtils::getBtnNext();
    next->setScale(0.5f);
    // Wraps round: page 3 leads to 4, and page 8 gives 8 % 8 + 1 = 1. The page is read at the time
    // of the tap, not when the button is made.
    next->setCallback([this](engine::MenuItem*) { showPage(page % kPageCount + 1); });
    auto menu = engine::Menu::create(next);
    // With the menu at the origin, positions of its buttons are plain display coordinates.
    menu->setPosition({0, 0});
    // Anchored by its top right corner, the button keeps 16 units from both edges whatever its
    // size or scale.
    next->setAnchorPoint({1.0f, 1.0f});
    next->setPosition({width - 16.0f, Utils::getDisplayHeight() - 16.0f});
    addChild(menu, kZNavigation);
}

// Replaces the whole page rather than updating it, so showing the same number again rebuilds it
// from scratch. A number outside 1 to 8 is logged and becomes 1.
void GalleryScene::showPage(int number) {
    if (number < 1 || number > kPageCount) {
        engine::log("GALLERY: no page %d, showing page 1", number);
        number = 1;
    }
    page = number;
    // The goal banner's repeat runs as an action on this node, so removing it with cleanup also
    // ends the cycle. On the first call there is no old page to remove.
    if (pageRoot) pageRoot->removeFromParent(true);
    // The member has to be set before the builders run: showGoalBannerAgain uses pageRoot itself,
    // not a root passed to it.
    pageRoot = engine::Node::create();
    addChild(pageRoot, kZPage);

    const float top = Utils::getDisplayHeight();
    addText(*pageRoot, std::to_string(page) + "/" + std::to_string(kPageCount) + "  " + pageTitle(page),
            kTitleSize, {kMargin, top - 60.0f}, {0.0f, 0.5f});

    switch (page) {
        case PAGE_PIECES:
            buildPieces(*pageRoot);
            break;
        case PAGE_BOARD:
            buildBoard(*pageRoot);
            break;
        case PAGE_WIDGETS:
            buildWidgets(*pageRoot);
            break;
        case PAGE_BUTTONS:
            buildButtons(*pageRoot);
            break;
        // Takes the four dialog and banner pages, 5 to 8; buildDialog tells them apart.
        default:
            buildDialog(*pageRoot, page);
            break;
    }
}

// Lays out sections from top to bottom. Each block takes the y that addSection returns, places its
// rows below it and then lowers y by the height used, so a block that grows must also lower y
// further.
void GalleryScene::buildPieces(engine::Node& root) {
    float y = Utils::getDisplayHeight() - 120.0f;

    // Gems: one column per colour, plain, column, row and cross specials; the wild card beside.
    y = addSection(root, "Gems and specials", y);
    const int magics[] = {MAGIC_NONE, MAGIC_COL, MAGIC_ROW, MAGIC_CROSS};
    const char* magicNames[] = {"plain", "column", "row", "cross"};
    for (int m = 0; m < 4; ++m) {
        // Rows are 145 apart, a cell plus room for a caption. Only the last row carries the colour
        // numbers, which serve for the whole column.
        const float rowY = y - kCell / 2 - m * (kCell + kCaptionGap);
        for (int colour = 1; colour <= 6; ++colour) {
            place(root, ColorBlock::createFixedGemWithMagic(0, 0, colour, magics[m], this),
                  {slotX(colour - 1), rowY}, kZPiece, m == 3 ? std::to_string(colour) : "");
        }
        addText(root, magicNames[m], kCaptionSize + 4, {slotX(6) + 20, rowY}, {0.0f, 0.5f});
    }
    // Uses the height of the fourth row, in slot 8; slots 6 and 7 are left to the row names.
    place(root, ColorBlock::createFixedGemWithMagic(0, 0, 1, MAGIC_WILDCARD, this),
          {slotX(8), y - kCell / 2 - 3 * (kCell + kCaptionGap)}, kZPiece, "");
    addText(root, "wild", kCaptionSize, {slotX(8), y - 3 * (kCell + kCaptionGap) - kCell - 4});
    y -= 4 * (kCell + kCaptionGap) + 10;

    // Other kinds, the egg at each strength, cookie layers.
    y = addSection(root, "Treasure, stone, bird in its egg, cookie block", y);
    float rowY = y - kCell / 2;
    place(root, ColorBlock::createBlock(0, 0, BLOCK_SYMBOL, COVER_NONE, 0, this), {slotX(0), rowY}, kZPiece,
          "treasure");
    place(root, ColorBlock::createBlock(0, 0, BLOCK_STONE, COVER_NONE, 0, this), {slotX(1), rowY}, kZPiece,
          "stone");
    // Counts down so that the egg weakens from left to right: strength 3 in slot 2, 1 in slot 4,
    // and the bare bird follows in slot 5.
    for (int s = 3; s >= 1; --s) {
        place(root, ColorBlock::createBlock(0, 0, BLOCK_BIRD, COVER_EGG, s, this), {slotX(5 - s), rowY},
              kZPiece, "egg " + std::to_string(s));
    }
    place(root, ColorBlock::createBlock(0, 0, BLOCK_BIRD, COVER_NONE, 0, this), {slotX(5), rowY}, kZPiece,
          "bird");
    // Strength 2 goes to slot 6 and 1 to slot 7, before the uncovered block in slot 8.
    for (int s = 2; s >= 1; --s) {
        place(root, ColorBlock::createBlock(0, 0, BLOCK_COOKIE, COVER_COOKIE, s, this), {slotX(8 - s), rowY},
              kZPiece, "cookie " + std::to_string(s));
    }
    place(root, ColorBlock::createBlock(0, 0, BLOCK_COOKIE, COVER_NONE, 0, this), {slotX(8), rowY}, kZPiece,
          "cookie");
    y -= kCell + kCaptionGap + 10;

    // Iron locks and wooden boxes at every strength.
    y = addSection(root, "Iron lock 1-3, wooden box 1-5, box on a stone", y);
    rowY = y - kCell / 2;
    // The strengths come from FrameNames but the slots are fixed: locks start at 0, boxes at 3,
    // and the stone stands in 8. This has room for three locks and five boxes; a higher maximum
    // would run into the next group.
    for (int s = 1; s <= FrameNames::maxCoverStrength(COVER_IRON); ++s) {
        auto gem = ColorBlock::createFixedGem(0, 0, 2, this);
        gem->addCover(COVER_IRON, s);
        place(root, gem, {slotX(s - 1), rowY}, kZPiece, "iron " + std::to_string(s));
    }
    for (int s = 1; s <= FrameNames::maxCoverStrength(COVER_WOOD); ++s) {
        auto gem = ColorBlock::createFixedGem(0, 0, 4, this);
        gem->addCover(COVER_WOOD, s);
        place(root, gem, {slotX(2 + s), rowY}, kZPiece, "wood " + std::to_string(s));
    }
    place(root, ColorBlock::createBlock(0, 0, BLOCK_STONE, COVER_WOOD, 5, this), {slotX(8), rowY}, kZPiece,
          "on stone");
    y -= kCell + kCaptionGap + 10;

    // Ground: ice at each strength on its own and under a gem, the bubble on its own and over a gem.
    y = addSection(root, "Ground ice 1-3 (under pieces), bubble (over pieces)", y);
    rowY = y - kCell / 2;
    int slot = 0;
    for (int level = 1; level <= FrameNames::maxGroundLevel(GROUND_ICE); ++level) {
        place(root, GroundBlock::create(0, 0, GROUND_ICE, level, this), {slotX(slot++), rowY}, kZGround,
              "ice " + std::to_string(level));
    }
    for (int level = 1; level <= FrameNames::maxGroundLevel(GROUND_BUBBLE); ++level) {
        place(root, GroundBlock::create(0, 0, GROUND_BUBBLE, level, this), {slotX(slot++), rowY}, kZGround,
              "bubble " + std::to_string(level));
    }
    // With three ice levels and one bubble level, slots 0 to 3 are filled. Each skip leaves a slot
    // empty, which puts the two layered examples in 5 and 7.
    ++slot;
    // Both nodes of a layered example must get the same slot, so slot moves on only in the second
    // call.
    place(root, GroundBlock::create(0, 0, GROUND_ICE, 3, this), {slotX(slot), rowY}, kZGround, "");
    place(root, ColorBlock::createFixedGem(0, 0, 5, this), {slotX(slot++), rowY}, kZPiece, "gem on ice");
    ++slot;
    place(root, ColorBlock::createFixedGem(0, 0, 3, this), {slotX(slot), rowY}, kZPiece, "");
    place(root, GroundBlock::create(0, 0, GROUND_BUBBLE, 1, this), {slotX(slot), rowY}, kZBubble,
          "gem in bubble");
    y -= kCell + kCaptionGap + 10;

    // Mixtures the built-in levels use: specials under covers, pieces on ground.
    y = addSection(root, "Specials under covers; pieces on ground", y);
    rowY = y - kCell / 2;
    // Four rows of this table fill slots 0 to 3, and the four pairs after it take 4 to 7; a fifth
    // row would still fit, a sixth would push the last pair past slot 8.
    const struct {
        int colour, magic, cover, strength;
        const char* caption;
    } covered[] = {{1, MAGIC_CROSS, COVER_WOOD, 3, "cross"},
                   {3, MAGIC_ROW, COVER_IRON, 2, "row"},
                   {5, MAGIC_COL, COVER_IRON, 1, "column"},
                   {1, MAGIC_WILDCARD, COVER_WOOD, 1, "wild"}};
    slot = 0;
    for (const auto& c : covered) {
        auto gem = ColorBlock::createFixedGemWithMagic(0, 0, c.colour, c.magic, this);
        gem->addCover(c.cover, c.strength);
        place(root, gem, {slotX(slot++), rowY}, kZPiece, c.caption);
    }
    place(root, ColorBlock::createBlock(0, 0, BLOCK_STONE, COVER_NONE, 0, this), {slotX(slot), rowY}, kZPiece,
          "");
    place(root, GroundBlock::create(0, 0, GROUND_BUBBLE, 1, this), {slotX(slot++), rowY}, kZBubble, "stone");
    place(root, GroundBlock::create(0, 0, GROUND_ICE, 1, this), {slotX(slot), rowY}, kZGround, "");
    place(root, ColorBlock::createBlock(0, 0, BLOCK_BIRD, COVER_EGG, 3, this), {slotX(slot++), rowY}, kZPiece,
          "egg");
    auto locked = ColorBlock::createFixedGem(0, 0, 6, this);
    locked->addCover(COVER_IRON, 3);
    place(root, GroundBlock::create(0, 0, GROUND_ICE, 2, this), {slotX(slot), rowY}, kZGround, "");
    place(root, locked, {slotX(slot++), rowY}, kZPiece, "iron");
    place(root, ColorBlock::createBlock(0, 0, BLOCK_SYMBOL, COVER_NONE, 0, this), {slotX(slot), rowY},
          kZPiece, "");
    place(root, GroundBlock::create(0, 0, GROUND_BUBBLE, 1, this), {slotX(slot++), rowY}, kZBubble,
          "treasure");
    y -= kCell + kCaptionGap + 10;

    // Every goal icon: colours, kinds, specials and combinations, ground kinds.
    y = addSection(root, "Goal icons", y);
    // 6 + 4 + 12 + 2 codes make 24, which is exactly two rows of twelve.
    std::vector<int> codes;
    for (int code = 1; code <= 6; ++code) codes.push_back(code);
    for (int code = 1002; code <= 1005; ++code) codes.push_back(code);
    for (int code = 3002; code <= 3013; ++code) codes.push_back(code);
    codes.push_back(GROUND_ICE);
    codes.push_back(GROUND_BUBBLE);
    const int perRow = 12;
    const float step = (Utils::getDisplayWidth() - 2 * kMargin) / perRow;
    for (size_t i = 0; i < codes.size(); ++i) {
        auto icon = FindUtils::getGem(codes[i]);
        const float side = step - 10.0f;
        // Scaling by the longer side keeps the proportions and fits the icon into the square. An
        // icon without width is left as it is, which avoids dividing by zero.
        if (icon->contentSize().width > 0)
            icon->setScale(side / std::max(icon->contentSize().width, icon->contentSize().height));
        const float x = kMargin + step * (static_cast<float>(i % perRow) + 0.5f);
        // Integer division picks the row and the remainder the column: i = 13 is row 1, column 1.
        const float iconY = y - step / 2 - static_cast<float>(i / perRow) * (step + kCaptionGap);
        place(root, icon, {x, iconY}, kZPiece, "");
        // Captioned here and not by place, whose offset is made for a 115-unit cell while these
        // icons have cells of step units.
        addText(root, std::to_string(codes[i]), kCaptionSize - 4, {x, iconY - step / 2 - 2});
    }
}

// Sends a level line through the normal parser and board code, then adds the pieces itself from
// the parsed grid, without a running game.
void GalleryScene::buildBoard(engine::Node& root) {
    auto level = LevelData::createFromLine(oddBoardLine());
    const float width = Utils::getDisplayWidth();
    auto holder = engine::Node::create();
    // Board, grounds and pieces share this parent, so centring the holder moves them together and
    // keeps them aligned with the frame.
    holder->setPosition({(width - FindUtils::getBoardWidth()) / 2, FindUtils::getBottomHeight()});
    root.addChild(holder);

    auto board = GameBoard::create();
    board->initBoard(*level);
    holder->addChild(board, 0);

    // One node per layer makes the overlap depend on the layer alone; cells can be filled in any
    // order and bubbles still lie above all pieces.
    auto grounds = engine::Node::create();
    auto pieces = engine::Node::create();
    auto bubbles = engine::Node::create();
    holder->addChild(grounds, 1);
    holder->addChild(pieces, 2);
    holder->addChild(bubbles, 3);
    for (const auto& grid : level->getGridInfo()) {
        if (grid->isEmpty()) continue;
        const int row = grid->getRow();
        const int col = grid->getCol();
        const GroundData ground = grid->getGroundData();
        // Ground of other types draws nothing. The pieces here get their real row and column and
        // are not moved afterwards, unlike those on the other pages.
        if (ground.type == GROUND_ICE)
            grounds->addChild(GroundBlock::create(row, col, ground.type, ground.level, this));
        if (ground.type == GROUND_BUBBLE)
            bubbles->addChild(GroundBlock::create(row, col, ground.type, ground.level, this));

        const BlockItemData block = grid->getBlockData();
        engine::Ref<ColorBlock> piece;
        if (block.baseType == BLOCK_GEM) {
            // A gem with no fixed colour, typeId 0 or less, is shown as colour 1.
            const int colour = block.typeId > 0 ? block.typeId : 1;
            piece = ColorBlock::createFixedGemWithMagic(row, col, colour, block.magicType, this);
        } else if (block.baseType != BLOCK_NONE) {
            // Only birds start with a cover, an egg of strength 3. For the other kinds covers come
            // solely from the grid, below.
            piece = ColorBlock::createBlock(row, col, block.baseType,
                                            block.baseType == BLOCK_BIRD ? COVER_EGG : COVER_NONE,
                                            block.baseType == BLOCK_BIRD ? 3 : 0, this);
        }
        // A cell whose base type is BLOCK_NONE has no piece; its ground has already been added by
        // now.
        if (!piece) continue;
        for (const CoverInfo& cover : grid->getCovers()) piece->addCover(cover.type, cover.level);
        pieces->addChild(piece);
    }
    addText(root, "holes of four and of one cell, cut corners, a notch with a lone cell", kCaptionSize + 6,
            {width / 2, FindUtils::getBottomHeight() - 130.0f});
}

void GalleryScene::buildWidgets(engine::Node& root) {
    const float width = Utils::getDisplayWidth();
    float y = Utils::getDisplayHeight() - 120.0f;

    // The star gauge at 0, 1, 2 and 3 stars.
    y = addSection(root, "Star gauge: 0 to 3 stars", y);
    for (int stars = 0; stars <= 3; ++stars) {
        auto gauge = RatingPanel::create();
        gauge->reset(10, 20, 30);
        // Switches the stars on directly by tag instead of counting a score, so the thresholds
        // above play no part in which stars show. With stars at 0 the loop does nothing.
        for (int k = 1; k <= stars; ++k) gauge->childByTag(RatingPanel::getTagStar(k))->setVisible(true);
        gauge->setPosition({kMargin + stars * 260.0f, y - 70.0f});
        root.addChild(gauge);
    }
    y -= 90.0f;

    // Each list is flat, code then wanted amount: {2, 15, 1003, 8} asks for 15 of code 2 and 8 of
    // code 1003. The three panel sections below share these lists.
    const std::vector<std::vector<int>> goals = {
        {1, 10},
        {2, 15, 1003, 8},
        {3, 20, 1004, 3, 4003, 12},
        {1002, 2, 4, 25, 5, 25, 3005, 2},
    };
    // One count per pair, in the order of goals; both tables must keep matching shapes because
    // they are indexed together. The last row covers a goal just met (2 of 2), one short (24 of
    // 25), one exceeded (30 of 25) and one untouched (0 of 2).
    const std::vector<std::vector<int>> counters = {{4}, {15, 3}, {20, 1, 12}, {2, 24, 30, 0}};

    // The play field's goal display: one to four pairs, some arrivals counted.
    y = addSection(root, "Goal display, 1 to 4 pairs (some met)", y);
    const float halfWidth = width / 2;
    for (size_t i = 0; i < goals.size(); ++i) {
        auto display = CollectionPanel::create();
        display->setAnchorPoint({0.5f, 0.5f});
        display->setScale(0.8f);
        // Two panels to a row, centred on the quarter points of the width: index 3 goes to the
        // right column of the second row.
        const float cx = (i % 2 == 0) ? halfWidth / 2 : halfWidth * 1.5f;
        const float cy = y - 90.0f - static_cast<float>(i / 2) * 180.0f;
        display->setPosition({cx, cy});
        addBounds(root, *display);
        root.addChild(display);
        display->setTarget(goals[i]);
        for (size_t p = 0; p < counters[i].size(); ++p) {
            // addGem takes only a code, so a count of 15 means 15 calls. Index 2 * p picks the
            // code of pair p and skips the amounts.
            for (int n = 0; n < counters[i][p]; ++n) display->addGem(goals[i][2 * p]);
        }
    }
    y -= 370.0f;

    y = addSection(root, "Goal panel, 1 to 4 pairs", y);
    for (size_t i = 0; i < goals.size(); ++i) {
        auto panel = GoalPanel::create();
        panel->setScale(0.72f);
        panel->setPairs(goals[i]);
        panel->setPosition({(i % 2 == 0) ? halfWidth / 2 : halfWidth * 1.5f,
                            y - 100.0f - static_cast<float>(i / 2) * 205.0f});
        addBounds(root, *panel);
        root.addChild(panel);
    }
    y -= 410.0f;

    y = addSection(root, "Goal state, 1 to 4 pairs (red: short)", y);
    for (size_t i = 0; i < goals.size(); ++i) {
        auto panel = GoalStatePanel::create();
        panel->setScale(0.72f);
        panel->setPairsState(goals[i], counters[i]);
        panel->setPosition({(i % 2 == 0) ? halfWidth / 2 : halfWidth * 1.5f,
                            y - 100.0f - static_cast<float>(i / 2) * 205.0f});
        addBounds(root, *panel);
        root.addChild(panel);
    }
}

// The upper part is a fixed grid of three buttons by three states; the lower part lets the
// remaining buttons flow into rows by their size.
void GalleryScene::buildButtons(engine::Node& root) {
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    menu->setEnabled(false);  // a review: the buttons show their states and take no taps
    root.addChild(menu);
    const float width = Utils::getDisplayWidth();
    float y = Utils::getDisplayHeight() - 120.0f;

    // Buttons with a disabled picture, in their three states; then one with a single picture.
    y = addSection(root, "Normal, pressed, disabled", y);
    // Holds functions, not buttons, because each state needs a button of its own; the inner loop
    // calls the same function three times.
    const std::vector<std::function<engine::Ref<MenuButton>()>> stateful = {
        FindUtils::getBtnOptions, FindUtils::getLevelBtn, FindUtils::getBtnRetry};
    for (size_t b = 0; b < stateful.size(); ++b) {
        const float rowY = y - 90.0f - static_cast<float>(b) * 190.0f;
        for (int state = 0; state < 3; ++state) {
            auto button = stateful[b]();
            button->setPosition({width * (0.2f + 0.3f * static_cast<float>(state)), rowY});
            menu->addItem(button);
            if (state == 1) button->selected();
            if (state == 2) button->setEnabled(false);
        }
    }
    y -= 3 * 190.0f + 20.0f;
    addText(root, "normal", kCaptionSize + 6, {width * 0.2f, y});
    addText(root, "pressed (90 %)", kCaptionSize + 6, {width * 0.5f, y});
    addText(root, "disabled", kCaptionSize + 6, {width * 0.8f, y});
    y -= 40.0f;

    // Every other button, two to a row.
    y = addSection(root, "Every button", y);
    const std::vector<engine::Ref<MenuButton>> others = {
        FindUtils::getBtnPlay(),    FindUtils::getBtnPlayLarge(), FindUtils::getBtnNext(),
        FindUtils::getBtnQuit(),    FindUtils::getBtnQuitGame(),  FindUtils::getBtnWatch(),
        FindUtils::getBtnResume(),  FindUtils::getBtnMoreGame(),  FindUtils::getBtnVote(),
        FindUtils::getBtnClose(),   FindUtils::getBtnSoundOn(),   FindUtils::getBtnSoundOff(),
        FindUtils::getBtnMusicOn(), FindUtils::getBtnMusicOff(),
    };
    float rowTop = y;
    float rowHeight = 0.0f;
    float x = kMargin;
    for (const auto& button : others) {
        const engine::Size size = button->contentSize();
        // Caps a button at half the width less two margins; on 1080 that is 480, so one 600 wide
        // is scaled by 0.8. The lower bound of 1 guards the division against an empty size.
        const float scale = std::min(1.0f, (width / 2 - 2 * kMargin) / std::max(size.width, 1.0f));
        // Two buttons at the cap always fit, 30 + 480 + 20 + 480 = 1010 against a limit of 1050,
        // and narrower ones may stand three or more to a row. The first of a row cannot trigger
        // the break.
        if (x + size.width * scale > width - kMargin) {
            rowTop -= rowHeight + 16.0f;
            rowHeight = 0.0f;
            x = kMargin;
        }
        button->setScale(scale);
        // With the top left corner as anchor, x and rowTop are the button's edges and a row is
        // aligned along its top.
        button->setAnchorPoint({0.0f, 1.0f});
        button->setPosition({x, rowTop});
        menu->addItem(button);
        x += size.width * scale + 20.0f;
        // The tallest scaled button sets how far the next row drops, so rows do not overlap.
        rowHeight = std::max(rowHeight, size.height * scale);
    }
}

void GalleryScene::buildDialog(engine::Node& root, int which) {
    // Three counts, to go with the three goal pairs of kGalleryLevel; another level may need lists
    // of another length here and in the failed dialog.
    const std::vector<int> collected = {5, 4, 33};
    switch (which) {
        case PAGE_COMPLETE: {
            auto dialog = LevelCompleteDialog::create();
            // 702 ranks the dialog only among the children of root, above the title at kZCaption.
            // The page button is outside root and so is not affected.
            root.addChild(dialog, 702);
            dialog->onShow(kGalleryLevel, 3, 36, collected);
            break;
        }
        case PAGE_FAILED: {
            auto dialog = LevelFailedDialog::create();
            root.addChild(dialog, 702);
            dialog->onShow(kGalleryLevel, {4, 1, 22});
            break;
        }
        case PAGE_OUT_OF_MOVES: {
            auto banner = OutOfMoveBanner::create();
            root.addChild(banner, 702);
            banner->onShow();
            break;
        }
        default:
            showGoalBannerAgain();
            break;
    }
}

// Shows one banner and books its own next call, so a single call from buildDialog keeps the cycle
// going. The wait runs on pageRoot, not on the gallery, which ties it to this page.
void GalleryScene::showGoalBannerAgain() {
    if (!pageRoot) return;
    auto banner = LevelGoalBanner::create();
    pageRoot->addChild(banner, 702, kTagGoalBanner);
    banner->onShow(kGalleryLevel);
    // The banner removes itself after 3.4 s; show it again while the page stays.
    pageRoot->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBannerCycle),
                                 engine::CallFunc::create([this] { showGoalBannerAgain(); })));
}
