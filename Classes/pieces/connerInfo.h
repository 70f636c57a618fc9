#pragma once

// A corner piece drawn on a cell frame: outer (true) or inner corner, and the quarter of the frame
// that faces the board (1 lower right, 2 lower left, 3 upper left, 4 upper right).
struct connerInfo {
    bool outer = false;
    int index = 0;

    bool operator==(const connerInfo&) const = default;
};
