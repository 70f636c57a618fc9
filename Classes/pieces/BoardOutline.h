#pragma once

#include <functional>
#include <vector>

#include "pieces/connerInfo.h"

// Side of a cell frame a border line is drawn on.
enum MoveDirection : int {
    MOVE_NONE = 0,
    MOVE_LEFT = 1,
    MOVE_RIGHT = 2,
    MOVE_UP = 3,
    MOVE_DOWN = 4,
};

// The outline drawn on one position outside the board, where it meets board cells: the corner
// pieces and the border lines, in the order they are drawn. Plain rules over an availability test.
struct BoardOutline {
    std::vector<connerInfo> corners;
    std::vector<int> borders;  // MoveDirection values

    // Answers whether (row, col) is a board cell.
    using Availability = std::function<bool(int row, int col)>;

    // The outline of the position (row, col), a position that is not a board cell.
    static BoardOutline at(int row, int col, const Availability& available);
};
