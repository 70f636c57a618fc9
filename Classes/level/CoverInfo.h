#pragma once

// One cover on a cell's piece: kind (2001..2005) and strength, with the cell it sits in.
struct CoverInfo {
    int type = 0;
    int level = 0;
    int row = 0;
    int col = 0;

    // Covers are ordered by kind alone, smaller code first (the piece keeps them sorted so).
    bool operator<(const CoverInfo& other) const { return type < other.type; }
    bool operator==(const CoverInfo&) const = default;
};
