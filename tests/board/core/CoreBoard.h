#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../LevelRecipe.h"
#include "board/core/BoardCore.h"

namespace coretest {

using boardtest::LevelRecipe;

// The board core of a level recipe, run on its own (no director, no scene, no sprite): stepped at
// 1/60 s by hand, every event of every step kept, and the log lines captured.
class CoreBoard {
  public:
    static constexpr float kFrame = BoardCore::kFrame;

    // Starts the level with the core's generator seeded; with `waitForBanner` steps until the
    // board is the player's.
    explicit CoreBoard(const LevelRecipe& recipe, uint32_t seed = 1, bool waitForBanner = true);
    ~CoreBoard();
    CoreBoard(const CoreBoard&) = delete;
    CoreBoard& operator=(const CoreBoard&) = delete;

    // One frame; the events of it are added to `events`.
    void frame();
    // Steps `seconds` of game time.
    void step(float seconds);
    // Steps until the board is the player's or the level ended; false after `limit` seconds.
    bool settle(float limit = 30.0f);
    // A player's swap, then the board settles; false when the swap was not even started.
    bool swipe(int rowA, int colA, int rowB, int colB);
    // After a swap: steps to the frame of the swap check (0.15 s), where the swap spends its move
    // and the hits it makes at once land (a sweep marks its pieces dead at once too).
    void stepToTheSwapCheck();

    // The live piece resting in a cell, or -1.
    int at(int row, int col) const { return core.getBlock(row, col); }
    int colourAt(int row, int col) const;
    int magicAt(int row, int col) const;
    // Live pieces on the board.
    int liveCount() const;
    // The live gems carrying a special.
    std::vector<int> liveSpecials() const;
    // Events of one kind kept so far.
    std::vector<BoardEvent> eventsOf(BoardEventKind kind) const;
    int logCount(const std::string& needle) const;
    // The board as rows of tokens, top row first, for failure messages.
    std::string dump() const;

    BoardCore core;
    std::vector<BoardEvent> events;
    std::vector<std::string> logs;
};

}  // namespace coretest
