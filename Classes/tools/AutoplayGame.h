#pragma once

#include <cstdint>
#include <string>

// One whole game of a level played by the autoplay bot, start banner to the closing dialog.
struct GameResult {
    int level = 0;
    int game = 0;  // index of the game within its level's series
    uint32_t seed = 0;
    bool won = false;
    bool settled = true;  // every board settled within the limit and a move was always found
    int stars = 0;        // 0 for a lost game
    int score = 0;
    int movesLeftAtWin = -1;  // moves left when the goal was met; -1 for a lost game
    int rearrangements = 0;
    int swaps = 0;             // swaps that spent a move
    int refused = 0;           // swaps the game undid
    double millis = 0.0;       // wall-clock time of the game
    double gameSeconds = 0.0;  // game time of the game

    // One line of text: the fields in order, separated by spaces (for the workers of --jobs).
    std::string toLine() const;
    // Reads toLine's text; false when it does not fit.
    static bool fromLine(const std::string& line, GameResult& out);
};

class AutoplayGame {
  public:
    // The seed of game `game` of `level` in a run seeded with `runSeed`: the same whatever
    // process plays it.
    static uint32_t gameSeed(uint32_t runSeed, int level, int game);
    // Plays a built-in level to its end with the bot, on the board core;
    // with `moves` above 0 the level gets that move budget instead of its own.
    static GameResult play(int level, int game, uint32_t runSeed, int moves = 0);
    // Plays a level line to its end with the bot, seeded as game `game` of its level in the run.
    static GameResult playLine(const std::string& line, int game, uint32_t runSeed);
    // The built-in line of a level with another move budget.
    static std::string lineWithMoves(int level, int moves);
    // A level line with another move budget.
    static std::string withMoves(std::string line, int moves);
};
