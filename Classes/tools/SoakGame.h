#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One soak game: a built-in level or a random level line, played on the board core with a mix of
// random swaps (refused ones included) and bot swaps, the board checked after every move.
struct SoakResult {
    std::string level;                  // "level N" or "made level" with its line
    int moves = 0;                      // swaps tried
    int accepted = 0;                   // swaps that spent a move
    std::vector<std::string> problems;  // what broke, with the move it broke after
};

class SoakGame {
  public:
    // Most swaps tried in one game; a game that runs this long is ended there.
    static constexpr int kMaxSwaps = 300;

    // Plays soak game `game` of a run seeded with `runSeed` on the board core. Even games take the
    // built-in levels in turn, odd ones a random level line.
    static SoakResult play(int game, uint32_t runSeed);
};
