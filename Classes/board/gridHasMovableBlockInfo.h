#pragma once

// What the refill knows of one cell while it works out where movable pieces can still come from.
struct gridHasMovableBlockInfo {
    bool available = false;  // the cell is a board cell
    bool resolved = false;   // a piece is headed for the cell, or the cell has been worked out
    bool movable = false;    // a piece that can move is, or can arrive, there
};
