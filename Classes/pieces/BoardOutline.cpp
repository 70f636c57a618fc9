#include "pieces/BoardOutline.h"

BoardOutline BoardOutline::at(int row, int col, const Availability& available) {
    const bool up = available(row + 1, col);
    const bool down = available(row - 1, col);
    const bool left = available(row, col - 1);
    const bool right = available(row, col + 1);
    const bool upLeft = available(row + 1, col - 1);
    const bool upRight = available(row + 1, col + 1);
    const bool downLeft = available(row - 1, col - 1);
    const bool downRight = available(row - 1, col + 1);

    BoardOutline outline;
    // Inner corners: two board sides meet around this position.
    if (up && left) outline.corners.push_back({false, 3});
    if (up && right) outline.corners.push_back({false, 4});
    if (down && left) outline.corners.push_back({false, 2});
    if (down && right) outline.corners.push_back({false, 1});
    // Outer corners: the board only touches this position diagonally.
    if (!up && !left && upLeft) outline.corners.push_back({true, 3});
    if (!up && !right && upRight) outline.corners.push_back({true, 4});
    if (!down && !left && downLeft) outline.corners.push_back({true, 2});
    if (!down && !right && downRight) outline.corners.push_back({true, 1});
    // Border lines on every side that faces a board cell.
    if (up) outline.borders.push_back(MOVE_UP);
    if (down) outline.borders.push_back(MOVE_DOWN);
    if (left) outline.borders.push_back(MOVE_LEFT);
    if (right) outline.borders.push_back(MOVE_RIGHT);
    return outline;
}
