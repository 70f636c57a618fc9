#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "pieces/BoardOutline.h"
#include "pieces/connerInfo.h"

// The frame of one position of the 11 x 11 area around the board (rows and columns -1..9): a board
// cell shows the chequered background; an outside position shows the border lines and corner
// pieces that outline the board. A node of 115 x 115 units, anchor at its centre, at the cell centre.
class BoardGrid : public engine::Node {
  public:
    static constexpr int kTagCorners = 10001;
    static constexpr int kZCorners = 2;
    static constexpr int kTagBorders = 10002;
    static constexpr int kZBorders = 1;
    static constexpr int kTagBackground = 10003;
    static constexpr int kZBackground = 0;
    static constexpr int kZBorderLine = 1;
    static constexpr int kZCorner = 100;
    static constexpr int kBackgroundOpacity = 192;

    // A ready frame node for the position; outside is true for the ring and for empty cells.
    static engine::Ref<BoardGrid> create(int row, int col, bool outside);

    // Hash of the position: row * 100 + col.
    int getHash() const { return row_ * 100 + col_; }
    int getRow() const { return row_; }
    int getCol() const { return col_; }
    bool isOutside() const { return outside_; }
    // The corner pieces added, in order.
    const std::vector<connerInfo>& getCorners() const { return corners_; }

    // Draws a border line on one side (a MoveDirection); other values draw nothing.
    void addBorder(int direction);
    // Adds a corner piece, outer or inner, facing the board quarter 1..4.
    void addCorner(bool outer, int index);

  protected:
    BoardGrid(int row, int col, bool outside);
    void setUp();

  private:
    std::vector<connerInfo> corners_;
    int row_ = 0;
    int col_ = 0;
    bool outside_ = false;
};
