#pragma once

#include <array>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "level/CellPoint.h"

class LevelData;
class BoardGrid;

// The board background under the pieces: knows which of the 81 positions are board cells and
// draws a cell frame for every position of the 11 x 11 area around the board, with the board's
// outline, plus the bobbing arrows under the drop cells of bring-down levels. 1035 x 1035 units.
class GameBoard : public engine::Node {
  public:
    static constexpr int kGridTagBase = 10000;
    static constexpr int kZArrow = 200;
    static constexpr float kArrowRise = 20.0f;
    static constexpr float kArrowHalfPeriod = 0.5f;

    // An empty board layer.
    static engine::Ref<GameBoard> create();

    // Builds the frames, the outline and the drop arrows for a level.
    void initBoard(const LevelData& level);
    // True when (row, col) lies on the 9 x 9 board and is a board cell.
    bool isPositionAvailable(int row, int col) const;
    // Forgets the cells and removes every child.
    void clearBoard();

    // The 40 ring positions, then the level's empty cells (x is the row, y the column).
    const std::vector<CellPoint>& getOutsidePositions() const { return outsidePositions_; }
    // The frame node of a position, or nullptr.
    BoardGrid* getGrid(int row, int col) const;

  protected:
    GameBoard();

  private:
    bool isOutside(int row, int col) const;
    void drawOutline();
    void addDropArrows(const LevelData& level);

    std::vector<CellPoint> outsidePositions_;
    std::array<int, 81> cellState_{};
};
