#pragma once

#include <string>
#include <vector>

namespace boardtest {

// A board written as rows of cell tokens, top row first, separated by spaces:
//   1..6   a gem of that colour; a letter after it makes a special: r row, c column, x cross
//   W      a wild card          S stone    T treasure    B bird    C cookie block
//   _      a board cell without a piece     .  a hole      ?  a random gem
// and around the piece: a prefix '+' per strength of ice under it, 'o' for a bubble; a suffix
// i<n>, w<n> or k<n> for an iron lock, a wooden box or cookie layers of strength n.
struct LevelRecipe {
    int moves = 10;
    int colours = 5;
    int type = 0;
    bool stones = false;
    std::string collect = "1,10";
    std::vector<std::string> rows;  // top row first; fewer than 9 rows fill the bottom rows
    bool refill = false;            // entry cells above every column's top cell
    std::vector<int> drops;         // treasure exit cells (hashes)

    std::string line() const;
};

}  // namespace boardtest
