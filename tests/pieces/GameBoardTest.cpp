// The cell frames under the board: which positions are board cells and how the outline is drawn
// around a full board, a hole inside it and an L-shaped board.

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "Common/FindUtils.h"
#include "PieceFixture.h"
#include "level/LevelData.h"
#include "pieces/BoardGrid.h"
#include "pieces/GameBoard.h"

namespace {

// A level line whose board is every cell except the holes.
std::unique_ptr<LevelData> levelWithout(const std::set<std::pair<int, int>>& holes, int type = 0,
                                        const std::string& dropTo = "0") {
    std::string cells;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // A hole is simply a cell the level line does not list; the board has to work out the
            // gap by itself.
            if (holes.count({row, col})) continue;
            // Cells are keyed by row * 9 + col, so row 4, column 4 is written as 40.
            cells += std::to_string(row * 9 + col) + "=0,1001_0_3001;";
        }
    }
    return LevelData::createFromLine("LEVEL:1<>MOVE:10<>GEM:5<>STONE:0<>TYPE:" + std::to_string(type) +
                                     "<>COLLECT:1,10<>POSITIONS:" + cells +
                                     "<>FILLFROM:72<>DROPTO:" + dropTo);
}

class GameBoardTest : public PieceFixture {
  protected:
    engine::Ref<GameBoard> build(const LevelData& level) {
        engine::Ref<GameBoard> board = GameBoard::create();
        // The board joins the running scene before it is built, so actions started by initBoard
        // advance with the clock in run.
        container->addChild(board);
        board->initBoard(level);
        return board;
    }

    // The border lines a frame node shows, as the frames of their sprites.
    static std::set<engine::SpriteFrame*> borders(BoardGrid* grid) {
        // A set ignores the order in which the lines were added and folds repeats, so it tells
        // which sides are drawn, not how many sprites draw them.
        std::set<engine::SpriteFrame*> frames;
        // The borders node has to exist even for a cell without lines, because it is used here
        // without a check.
        for (const auto& child : grid->childByTag(BoardGrid::kTagBorders)->children()) {
            frames.insert(dynamic_cast<engine::Sprite*>(child.get())->spriteFrame());
        }
        return frames;
    }
    static std::set<engine::SpriteFrame*> lines(std::initializer_list<int> directions) {
        std::set<engine::SpriteFrame*> frames;
        // The lookup goes through the fixture's frame, so a direction without a picture fails the
        // test instead of quietly comparing null pointers.
        for (int d : directions) frames.insert(frame(FrameNames::borderLine(d)));
        return frames;
    }
    static size_t cornerSprites(BoardGrid* grid) {
        // Counts the sprites really added, to be held against the corner list that getCorners
        // reports.
        return grid->childByTag(BoardGrid::kTagCorners)->childCount();
    }
};

TEST_F(GameBoardTest, AFullBoardIsOutlinedByItsRing) {
    std::unique_ptr<LevelData> level = levelWithout({});
    engine::Ref<GameBoard> board = GameBoard::create();
    container->addChild(board);
    board->initBoard(*level);
    board->initBoard(*level);  // building again starts from a clear board
    // Frames cover rows and columns -1 to 9, 11 * 11 = 121, and 121 - 81 = 40 of them form the
    // ring. A second build that kept the old nodes would give 242.
    EXPECT_EQ(board->childCount(), 121u);
    EXPECT_EQ(board->getOutsidePositions().size(), 40u);

    int edges = 0;
    for (int row = -1; row <= 9; ++row) {
        for (int col = -1; col <= 9; ++col) {
            BoardGrid* grid = board->getGrid(row, col);
            ASSERT_NE(grid, nullptr);
            // The base of 10000 keeps tags positive on the ring, from 9899 at (-1, -1) to 10909 at
            // (9, 9), and the factor of 100 keeps rows from overlapping.
            EXPECT_EQ(grid->tag(), 10000 + row * 100 + col);
            EXPECT_EQ(grid->position(), FindUtils::getBlockPosition(row, col));
            const bool ring = row == -1 || row == 9 || col == -1 || col == 9;
            EXPECT_EQ(grid->isOutside(), ring);
            if (!ring) {
                SCOPED_TRACE(row * 100 + col);
                EXPECT_EQ(grid->localZOrder(), 0);
                auto* background = grid->childByTag<engine::Sprite>(BoardGrid::kTagBackground);
                ASSERT_NE(background, nullptr);
                // The two backgrounds alternate like a chessboard, starting with grid_1 at (0, 0).
                EXPECT_EQ(background->spriteFrame(), frame((row + col) % 2 ? "grid_2.png" : "grid_1.png"));
                EXPECT_EQ(background->opacity(), 192);
                EXPECT_TRUE(borders(grid).empty());
                EXPECT_TRUE(grid->getCorners().empty());
                continue;
            }
            EXPECT_EQ(grid->childByTag(BoardGrid::kTagBackground), nullptr);
            // On the ring the sum can be -1, whose remainder is -1 in C++; testing for nonzero
            // rather than for 1 still counts it as odd.
            EXPECT_EQ(grid->localZOrder(), (row + col) % 2 ? 1 : 2);
            const bool corner = (row == -1 || row == 9) && (col == -1 || col == 9);
            if (corner) {
                EXPECT_TRUE(borders(grid).empty());
                continue;
            }
            ++edges;
            EXPECT_EQ(borders(grid).size(), 1u);
            EXPECT_TRUE(grid->getCorners().empty());
        }
    }
    // Four sides of nine cells; the four ring corners touch the board only diagonally and carry a
    // corner instead of a line.
    EXPECT_EQ(edges, 36);
    // A line is named by the direction from the outside cell towards the board. Row -1 lies below
    // the board, so its line is the upward one.
    EXPECT_EQ(borders(board->getGrid(-1, 4)), lines({MOVE_UP}));
    EXPECT_EQ(borders(board->getGrid(9, 4)), lines({MOVE_DOWN}));
    EXPECT_EQ(borders(board->getGrid(4, -1)), lines({MOVE_RIGHT}));
    EXPECT_EQ(borders(board->getGrid(4, 9)), lines({MOVE_LEFT}));

    using Corners = std::vector<connerInfo>;
    // True marks an outer corner, where only the diagonal neighbour is a board cell. The number
    // tells which diagonal: 4 is up right, 3 up left, 1 down right and 2 down left.
    EXPECT_EQ(board->getGrid(-1, -1)->getCorners(), (Corners{{true, 4}}));
    EXPECT_EQ(board->getGrid(-1, 9)->getCorners(), (Corners{{true, 3}}));
    EXPECT_EQ(board->getGrid(9, -1)->getCorners(), (Corners{{true, 1}}));
    EXPECT_EQ(board->getGrid(9, 9)->getCorners(), (Corners{{true, 2}}));
    auto* outer = board->getGrid(-1, -1)->childByTag(BoardGrid::kTagCorners)->children()[0].get();
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(outer)->spriteFrame(), frame("outer_corner_4.png"));
    EXPECT_EQ(outer->localZOrder(), BoardGrid::kZCorner);

    EXPECT_TRUE(board->isPositionAvailable(0, 0));
    EXPECT_TRUE(board->isPositionAvailable(8, 8));
    EXPECT_FALSE(board->isPositionAvailable(9, 0));
    EXPECT_FALSE(board->isPositionAvailable(-1, 4));
    EXPECT_FALSE(board->isPositionAvailable(4, 9));
}

TEST_F(GameBoardTest, AHoleInsideTheBoardIsFramedOnEverySide) {
    std::unique_ptr<LevelData> level = levelWithout({{4, 4}});
    engine::Ref<GameBoard> board = build(*level);
    ASSERT_EQ(board->getOutsidePositions().size(), 41u);
    // Holes inside the nine by nine area are listed after the 40 ring positions, so the single
    // hole comes last.
    EXPECT_EQ(board->getOutsidePositions().back(), (CellPoint{4, 4}));
    EXPECT_FALSE(board->isPositionAvailable(4, 4));

    BoardGrid* hole = board->getGrid(4, 4);
    EXPECT_TRUE(hole->isOutside());
    EXPECT_EQ(hole->childByTag(BoardGrid::kTagBackground), nullptr);
    EXPECT_EQ(borders(hole), lines({MOVE_LEFT, MOVE_RIGHT, MOVE_UP, MOVE_DOWN}));
    // False marks an inner corner, where two lines of the same outside cell meet. The lists are
    // compared as vectors, so their order counts too.
    EXPECT_EQ(hole->getCorners(), (std::vector<connerInfo>{{false, 3}, {false, 4}, {false, 2}, {false, 1}}));
    EXPECT_EQ(cornerSprites(hole), 4u);
    EXPECT_EQ(hole->localZOrder(), 2);

    // The outline belongs to the outside cell alone; board cells next to the hole draw nothing, or
    // each edge would appear twice.
    EXPECT_TRUE(borders(board->getGrid(4, 3)).empty());
    EXPECT_TRUE(borders(board->getGrid(5, 5)).empty());
}

TEST_F(GameBoardTest, AnLShapedBoardGetsInnerAndOuterCornersAtItsNotch) {
    // Columns 0..3 are full; columns 4..8 only up to row 3.
    std::set<std::pair<int, int>> holes;
    // The holes take rows and columns 4 to 8, 25 cells that join the 40 of the ring as outside
    // positions.
    for (int row = 4; row < 9; ++row) {
        for (int col = 4; col < 9; ++col) holes.insert({row, col});
    }
    std::unique_ptr<LevelData> level = levelWithout(holes);
    engine::Ref<GameBoard> board = build(*level);
    EXPECT_EQ(board->getOutsidePositions().size(), 40u + 25u);

    struct Case {
        int row, col;
        std::vector<connerInfo> corners;
        std::set<engine::SpriteFrame*> borders;
    };
    // Only the cell's own neighbours matter. (4, 4) has board cells below and to the left, so it
    // gets both lines and an inner corner. (4, 5) has one below only, and its diagonal board cell
    // adds no corner beside that line. (6, 6) touches none, and (9, 4) meets the board only at (8,
    // 3), diagonally, which makes an outer corner.
    const Case cases[] = {
        {4, 4, {{false, 2}}, lines({MOVE_DOWN, MOVE_LEFT})},  // the notch
        {4, 5, {}, lines({MOVE_DOWN})},
        {5, 4, {}, lines({MOVE_LEFT})},
        {8, 4, {}, lines({MOVE_LEFT})},
        {6, 6, {}, {}},
        {9, 4, {{true, 2}}, {}},  // ring above the inner step
        {4, 9, {{true, 2}}, {}},
        {3, 9, {}, lines({MOVE_LEFT})},
        {9, 3, {}, lines({MOVE_DOWN})},
        {-1, 8, {}, lines({MOVE_UP})},
        {-1, 9, {{true, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.col);
        BoardGrid* grid = board->getGrid(c.row, c.col);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isOutside());
        EXPECT_EQ(grid->getCorners(), c.corners);
        EXPECT_EQ(cornerSprites(grid), c.corners.size());
        EXPECT_EQ(borders(grid), c.borders);
    }
    // These are the far ends of the two arms: the top of the last full column and the right end of
    // the last full row.
    EXPECT_TRUE(board->isPositionAvailable(8, 3));
    EXPECT_TRUE(board->isPositionAvailable(3, 8));
    EXPECT_FALSE(board->isPositionAvailable(4, 4));
}

TEST_F(GameBoardTest, DropCellsOfABringDownLevelGetBobbingArrows) {
    // Drop cells 0 and 1 are columns 0 and 1 of the bottom row, so two arrows are expected.
    std::unique_ptr<LevelData> level = levelWithout({}, LEVEL_TYPE_BRING_DOWN, "0,1");
    engine::Ref<GameBoard> board = build(*level);
    std::vector<engine::Node*> arrows;
    for (const auto& child : board->children()) {
        // Arrows are told from the cell frames by their z order alone, as both are direct children
        // of the board.
        if (child->localZOrder() == GameBoard::kZArrow) arrows.push_back(child.get());
    }
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(arrows[0])->spriteFrame(), frame("down_arrow.png"));
    // Each arrow rests one row below its drop cell, on the ring.
    const engine::Vec2 below = FindUtils::getBlockPosition(-1, 0);
    EXPECT_EQ(arrows[0]->position(), below);
    run(0.5f);
    // One bob takes a second: 20 units up in the first half and back down in the second.
    EXPECT_NEAR(arrows[0]->positionY(), below.y + 20.0f, 0.5f);
    run(0.5f);
    EXPECT_NEAR(arrows[0]->positionY(), below.y, 0.5f);

    std::unique_ptr<LevelData> collect = levelWithout({}, LEVEL_TYPE_COLLECT, "0,1");
    // The same drop cells in a collecting level give no arrows, and rebuilding also clears the two
    // from before, leaving just the 121 frames.
    board->initBoard(*collect);
    EXPECT_EQ(board->childCount(), 121u);
}

}  // namespace
