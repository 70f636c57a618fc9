#pragma once

#include <cstdint>
#include <string>

#include "board/core/BoardCore.h"
#include "tools/BoardSnapshot.h"
#include "tools/PlayState.h"
#include "tools/SwapMove.h"
#include "tools/SwapResult.h"
#include "tools/ToolHosts.h"

// The board core run for the tools, with no scene: a level started from its record with the core's
// generator seeded, stepped at 1/60 s of game time, swaps made as a player's finger makes them and
// the same waits as the play field run headless (HeadlessStage), so both report the same game.
class CoreStage {
  public:
    static constexpr double kSettleLimit = 600.0;

    explicit CoreStage(ToolHost host = ToolHost::None) : host_(host) {}

    // Starts a built-in level.
    void start(int level, uint32_t seed);
    // Starts a level line.
    void startWithLine(const std::string& line, uint32_t seed);
    // Starts a level already read (a tool playing one level many times reads it once).
    void startWithSetup(const BoardSetup& setup, uint32_t seed) { begin(setup, seed); }
    // Steps until the board is the player's or the level has ended; false after `limit`.
    bool waitForPlayer(bool icons, double limit = kSettleLimit);
    // Makes a swap and lets the board settle as waitForPlayer does.
    SwapResult swap(const SwapMove& move, bool icons, double limit = kSettleLimit);
    // Steps until the level's end (its closing dialog or banner); false after `limit`.
    bool waitForEnd(double limit = kSettleLimit);
    bool hasEnded() const { return core_.ending() != BoardCore::Ending::None; }
    // Moves left when the goal was first met; -1 while it is not.
    int movesLeftAtGoal() const { return movesLeftAtGoal_; }
    PlayState state() const { return BoardSnapshot::stateOf(core_); }
    BoardSnapshot snapshot() const { return BoardSnapshot::take(core_); }

    BoardCore& core() { return core_; }
    const BoardCore& core() const { return core_; }

  private:
    void begin(const BoardSetup& setup, uint32_t seed);
    // One frame of 1/60 s.
    void step();
    // Steps until `done` answers true; false when `limit` seconds passed first.
    template <class Done>
    bool runUntil(Done done, double limit);

    ToolHost host_;
    BoardCore core_;
    int movesLeftAtGoal_ = -1;
};
