#pragma once

#include <optional>
#include <string>

// Which neighbour a swap goes to: left (col - 1), right (col + 1), up (row + 1), down (row - 1).
enum class SwapDirection { Left, Right, Up, Down };

// One swap as a player makes it: the piece in (row, col) is pushed one cell towards `direction`.
struct SwapMove {
    int row = 0;
    int col = 0;
    SwapDirection direction = SwapDirection::Right;

    // The neighbour's row and column.
    int targetRow() const;
    int targetCol() const;
    // The direction's name: "left", "right", "up" or "down".
    const char* directionName() const;
    // "ROW,COL,DIR", the form the scenario runner reads.
    std::string text() const;

    // Reads "ROW,COL,DIR" (rows and columns 0..8); nothing when the text does not fit.
    static std::optional<SwapMove> parse(const std::string& text);
    // Reads a direction name; nothing for an unknown one.
    static std::optional<SwapDirection> parseDirection(const std::string& name);

    bool operator==(const SwapMove&) const = default;
};
