#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/AutoplayGame.h"

class JsonWriter;

// The figures of one level over a series of bot games.
struct LevelStats {
    int level = 0;
    int games = 0;
    int wins = 0;
    int unsettled = 0;  // games in which a board did not settle or offered no move
    double winRate = 0.0;
    double winLow = 0.0;  // 95 % interval of the win rate (Wilson score interval)
    double winHigh = 0.0;
    std::array<int, 4> stars{};  // games ending with 0, 1, 2 and 3 stars (a loss has 0)
    double meanScore = 0.0;
    // Fewest moves left among the best 5 % of wins (at least one win): the slack of the bot's
    // best games; -1 without a win.
    int bestMovesLeft = -1;
    double rearrangementsPerGame = 0.0;
    double msPerGame = 0.0;
    double gameSecondsPerGame = 0.0;
    // Wins by the moves they spent: entry n counts the wins that took n moves.
    std::vector<int> winsByMovesSpent;
    // The move budget the games had (the level's own unless it was overridden).
    int moves = 0;
    // The level line played when it is not the built-in line of `level` (empty for a built-in level).
    std::string line;

    // Sums up the games of one level.
    static LevelStats of(int level, const std::vector<GameResult>& games);
    // The Wilson score interval of `wins` in `games` at 95 %.
    static void wilson(int wins, int games, double& low, double& high);
    // Writes the figures as one JSON object (also the level's moves and goal).
    void write(JsonWriter& out) const;
};
