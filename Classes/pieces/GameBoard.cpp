/*
 * Builds the board's background from a level. It collects the positions outside the board, creates
 * one frame for each position of the 11 x 11 area, and then adds corners and borders to the
 * outside frames. That last step finds frames by tag and reads the cell states, so both must be
 * filled in first. Rows and columns run from -1 to 9 here, while the cell states cover only 0 to
 * 8.
 */
#include "pieces/GameBoard.h"

#include <algorithm>

#include "Common/FindUtils.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "level/LevelData.h"
#include "pieces/BoardGrid.h"
#include "pieces/BoardOutline.h"

namespace {
constexpr int kBoardSize = 9;
constexpr int kRingFirst = -1;
constexpr int kRingLast = 9;
constexpr float kBoardSide = 1035.0f;

bool onBoard(int row, int col) {
    return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize;
}
}  // namespace

GameBoard::GameBoard() {
    cellState_.fill(1);
}

engine::Ref<GameBoard> GameBoard::create() {
    engine::Ref<GameBoard> board(new GameBoard());
    board->autorelease();
    board->setContentSize(engine::Size{kBoardSide, kBoardSide});
    board->setAnchorIgnored(false);
    return board;
}

void GameBoard::clearBoard() {
    outsidePositions_.clear();
    cellState_.fill(1);
    removeAllChildren();
}

bool GameBoard::isPositionAvailable(int row, int col) const {
    // The bounds test must come first: row 0, column 9 would otherwise read index 9, which is the
    // cell at row 1, column 0.
    return onBoard(row, col) && cellState_[row * kBoardSize + col] == 1;
}

bool GameBoard::isOutside(int row, int col) const {
    return std::find(outsidePositions_.begin(), outsidePositions_.end(), CellPoint{row, col}) !=
           outsidePositions_.end();
}

BoardGrid* GameBoard::getGrid(int row, int col) const {
    // Tags stay distinct even with ring indices of -1: (-1, 9) gives 9909 and (0, -1) gives 9999.
    return childByTag<BoardGrid>(kGridTagBase + row * 100 + col);
}

void GameBoard::initBoard(const LevelData& level) {
    clearBoard();
    for (int row = kRingFirst; row <= kRingLast; ++row) {
        for (int col = kRingFirst; col <= kRingLast; ++col) {
            if (row == kRingFirst || row == kRingLast || col == kRingFirst || col == kRingLast) {
                outsidePositions_.push_back(CellPoint{row, col});
            }
        }
    }
    for (const auto& grid : level.getGridInfo()) {
        if (!grid || !grid->isEmpty() || !grid->onBoard()) continue;
        outsidePositions_.push_back(CellPoint{grid->getRow(), grid->getCol()});
        cellState_[grid->getGridHash()] = 0;
    }
    for (int row = kRingFirst; row <= kRingLast; ++row) {
        for (int col = kRingFirst; col <= kRingLast; ++col) {
            const bool outside = isOutside(row, col);
            int z = 0;
            // Outside frames lie above the board cells, and side neighbours alternate between 1
            // and 2. The test is against 0 because the remainder of a negative odd sum is -1: (-1,
            // 0) gets 1 and (-1, 1) gets 2.
            if (outside) z = (row + col) % 2 != 0 ? 1 : 2;
            addChild(BoardGrid::create(row, col, outside), z, kGridTagBase + row * 100 + col);
        }
    }
    drawOutline();
    if (level.getLevelType() == LEVEL_TYPE_BRING_DOWN) addDropArrows(level);
}

void GameBoard::drawOutline() {
    const BoardOutline::Availability available = [this](int row, int col) {
        return isPositionAvailable(row, col);
    };
    for (const CellPoint& position : outsidePositions_) {
        BoardGrid* grid = getGrid(position.x, position.y);
        if (!grid) continue;
        const BoardOutline outline = BoardOutline::at(position.x, position.y, available);
        for (const connerInfo& corner : outline.corners) grid->addCorner(corner.outer, corner.index);
        for (int direction : outline.borders) grid->addBorder(direction);
    }
}

void GameBoard::addDropArrows(const LevelData& level) {
    for (const CellPoint& drop : level.getDropPositions()) {
        engine::Ref<engine::Sprite> arrow = FindUtils::getArrowDown();
        arrow->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
        // The arrow sits one row index lower than its drop cell, so a drop cell in row 0 has its
        // arrow in ring row -1.
        arrow->setPosition(FindUtils::getBlockPosition(drop.x - 1, drop.y));
        addChild(arrow, kZArrow);
        // Equal moves up and down bring the arrow back to its start after each one-second cycle,
        // so it does not drift.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kArrowHalfPeriod, engine::Vec2{0.0f, kArrowRise}),
            engine::MoveBy::create(kArrowHalfPeriod, engine::Vec2{0.0f, -kArrowRise}))));
    }
}
