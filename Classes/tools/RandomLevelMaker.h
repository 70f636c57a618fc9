#pragma once

#include <string>

// Makes random level lines that follow every rule of the built-in levels (the level line checker
// passes them): a board with a few holes, entries along the top row and exits along the bottom,
// random gems with now and then a special, a stone, a bird, a cookie block, a treasure, covers and
// ground tiles, and a goal the board can meet. Draws come from the run's one generator.
class RandomLevelMaker {
  public:
    // Most attempts at a sound line before giving up.
    static constexpr int kMaxTries = 50;

    // A new sound level line numbered `level`; empty when no attempt passed the checker.
    static std::string make(int level);
    // One attempt, not checked.
    static std::string draft(int level);
};
