#pragma once

// A board cell held as a 2-D point: x is the row (0 at the bottom), y the column (0 at the left).
struct CellPoint {
    int x = 0;
    int y = 0;

    bool operator==(const CellPoint&) const = default;
};
