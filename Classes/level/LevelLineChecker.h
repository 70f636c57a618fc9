#pragma once

#include <string>
#include <vector>

// Checks a level line against the grammar and the rules every built-in level follows: keys in
// order, codes and strengths the game knows, entry and exit cells, goals the board can meet,
// cells that can be refilled and treasures that can reach an exit.
class LevelLineChecker {
  public:
    // Every problem of the line, one sentence each; empty when the line is sound.
    static std::vector<std::string> check(const std::string& line);
    // The problem of one header number (LEVEL, MOVE, GEM, STONE, TYPE) given as `value`: not a plain
    // number within the key's bounds. Empty when it is sound or the key is no header number. Play
    // takes lines through this too, so it never plays a header that check refuses.
    static std::string headerProblem(const std::string& key, const std::string& value);
    // Every problem of one cell string (for a level with the given number of gem colours).
    static std::vector<std::string> checkCell(const std::string& config, int gemColors);
    // The position hashes of the cells a problem sentence names (empty for a problem of the whole line).
    static std::vector<int> cellsNamedIn(const std::string& problem);
};
