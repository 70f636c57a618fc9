#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level/CellContent.h"

// A level as the level editor holds it: the header values, the 81 cells (a hole is no cell), the
// entry and exit cells where they are not the top and bottom rows, and the conveyor belts.
// Reads and writes level lines and level maps; a built-in line read and written again is the same,
// byte for byte.
struct EditedLevel {
    static constexpr int kCells = 81;

    int level = 1;
    int moves = 20;
    int gems = 5;
    int stone = 0;
    int type = 0;                                       // goal type (LevelType)
    std::vector<int> collect;                           // goal list, (code, count) pairs
    std::array<std::optional<CellContent>, kCells> cells;  // by position hash; empty for a hole
    // Entry and exit cells when they are given by hand (else the board cells of the top and bottom rows).
    std::optional<std::vector<int>> fill;
    std::optional<std::vector<int>> drop;
    std::map<int, char> belts;  // position hash -> direction 'L', 'R', 'U' or 'D'

    bool operator==(const EditedLevel& other) const;
    bool operator!=(const EditedLevel& other) const { return !(*this == other); }

    // An empty 9 x 9 board of random gems, 20 moves, 5 colours, a goal of 20 gems of colour 1.
    static EditedLevel blank(int level);

    // The entry cells: the ones given, else the board cells of the top row, in column order.
    std::vector<int> fillCells() const;
    // The exit cells: the ones given, else the board cells of the bottom row, in column order.
    std::vector<int> dropCells() const;

    // The level line, keys in the order of the built-in lines (BELTS last, when there are belts).
    std::string toLine() const;
    // Reads a level line; false with a message naming what does not read (`out` untouched).
    static bool fromLine(const std::string& line, EditedLevel& out, std::string& error);
    // The level as a map in the form of tools/levels/levels.txt (header line and nine rows, top
    // row first); false with a message when a cell has no map token.
    bool toMap(std::string& map, std::string& error) const;
};
