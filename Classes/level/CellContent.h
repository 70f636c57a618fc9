#pragma once

#include <string>
#include <utility>
#include <vector>

// What one board cell holds, as a designer writes it: the ground tile, the piece and its covers.
// Converts between the cell string of a level line ("4003_1,1001_0_3001,2004_2") and the cell
// token of a level map ("~ow2").
struct CellContent {
    int ground = 0;       // 0 none, 4002 ice, 4003 bubble
    int groundLevel = 0;  // strength of the ground tile (0 without one)
    int baseType = 1001;  // 1000 no piece, 1001 gem, 1002 treasure, 1003 stone, 1004 bird, 1005 cookie
    int colour = 0;       // gem colour 1..6, 0 for a colour drawn at random
    int magic = 3001;     // special kind of a gem, 3001 plain
    std::vector<std::pair<int, int>> covers;  // (cover kind, strength) in the order written

    bool operator==(const CellContent& other) const;
    bool operator!=(const CellContent& other) const { return !(*this == other); }

    // The cell string in the form the built-in lines use.
    std::string toConfigString() const;
    // Reads a cell string; false (with `out` untouched) when it does not read as one.
    static bool fromConfigString(const std::string& text, CellContent& out);

    // The map token of the cell, or "" when no token says it (the map legend has no word for it).
    std::string toToken() const;
    // Reads a map token; false when it is not in the legend.
    static bool fromToken(const std::string& token, CellContent& out);
};
