/*
 * Turns a swap into text and back, and finds the cell it pushes towards. parse() counts the
 * commas, splits the text, then reads both cells and the direction; one bad field rejects the
 * whole swap. It accepts what text() writes for cells 0..8, so the two must change together.
 */
#include "tools/SwapMove.h"

#include "Common/Utils.h"

namespace {
// A row or column number 0..8 written in plain digits.
std::optional<int> readCell(const std::string& text) {
    // One character only, so "9", "-1", "08" and an empty field are refused.
    if (text.empty() || text.size() > 1 || text[0] < '0' || text[0] > '8') return std::nullopt;
    return text[0] - '0';
}
}  // namespace

// No range check here: Up from row 8 gives 9 and Down from row 0 gives -1.
int SwapMove::targetRow() const {
    switch (direction) {
        case SwapDirection::Up:
            return row + 1;
        case SwapDirection::Down:
            return row - 1;
        default:
            return row;
    }
}

int SwapMove::targetCol() const {
    switch (direction) {
        case SwapDirection::Left:
            return col - 1;
        case SwapDirection::Right:
            return col + 1;
        default:
            return col;
    }
}

const char* SwapMove::directionName() const {
    switch (direction) {
        case SwapDirection::Left:
            return "left";
        case SwapDirection::Right:
            return "right";
        case SwapDirection::Up:
            return "up";
        case SwapDirection::Down:
            return "down";
    }
    // Reached only by a value outside the four enumerators.
    return "right";
}

std::string SwapMove::text() const {
    return std::to_string(row) + "," + std::to_string(col) + "," + directionName();
}

// Compares with the exact lower-case words directionName() returns, without trimming.
std::optional<SwapDirection> SwapMove::parseDirection(const std::string& name) {
    if (name == "left") return SwapDirection::Left;
    if (name == "right") return SwapDirection::Right;
    if (name == "up") return SwapDirection::Up;
    if (name == "down") return SwapDirection::Down;
    return std::nullopt;
}

std::optional<SwapMove> SwapMove::parse(const std::string& text) {
    // Exactly three fields: the game's splitter drops empty pieces, so count the commas first.
    int commas = 0;
    for (const char c : text) commas += c == ',' ? 1 : 0;
    if (commas != 2) return std::nullopt;
    const std::vector<std::string> parts = Utils::split(text, ",");
    // "3,,up" has two commas but splits into two parts, so parts[2] must not be read before this
    // test.
    if (parts.size() != 3) return std::nullopt;
    const std::optional<int> row = readCell(parts[0]);
    const std::optional<int> col = readCell(parts[1]);
    const std::optional<SwapDirection> direction = parseDirection(parts[2]);
    if (!row || !col || !direction) return std::nullopt;
    return SwapMove{*row, *col, *direction};
}
