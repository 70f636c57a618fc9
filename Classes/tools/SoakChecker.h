#pragma once

#include <string>
#include <vector>

class BoardCore;

// The rules a still board must keep, whatever was played on it: at most one live piece per cell,
// live pieces only in board cells and at rest, moves and goal counts never below zero, and every
// piece the board still names (the hint) on the board.
class SoakChecker {
  public:
    // Every broken rule, one sentence each; empty when the board is sound.
    static std::vector<std::string> check(const BoardCore& board);
};
