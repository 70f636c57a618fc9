#pragma once

#include <string>

// What one touch of the palette paints into a board cell.
struct EditorBrush {
    enum class Kind {
        HOLE,    // the cell leaves the board
        PIECE,   // the piece: `code` is the piece kind; a gem also takes `colour` (-1 keeps the gem's) and
                 // `magic`
        COVER,   // a cover of kind `code` with `strength` (0 takes that kind off; kind 0 takes every cover
                 // off)
        GROUND,  // the ground tile: `code` 0, 4002 ice or 4003 bubble, with `strength`
        ENTRY,   // adds the cell to the entry cells, or takes it off (decided by the stroke's first cell)
        EXIT,    // the same for the exit cells
        BELT,    // a conveyor belt running `direction` (L, R, U, D), or none for 0
    };

    Kind kind = Kind::PIECE;
    int code = 1001;
    int colour = 0;
    int magic = 3001;
    int strength = 1;
    char direction = 0;

    // A short name for the palette and the log ("gem 3 cross", "wood 2", "ice 1", ...).
    std::string name() const;
};
