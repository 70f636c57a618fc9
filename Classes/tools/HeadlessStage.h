#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "tools/PlayState.h"
#include "tools/SwapMove.h"
#include "tools/SwapResult.h"
#include "tools/ToolHosts.h"

namespace engine {
class Scene;
}
class ColorBlock;
class PopStagePanel;

// The real play field run headless for the tools: a play scene stepped by hand at 1/60 s on the
// director's virtual clock, touches sent as a player's finger would, and the run's one generator
// seeded per level start. Nothing is drawn and no sound device is opened.
//
// One stage exists at a time (it drives the shared director). prepareProcess() must run once per
// process first; it gives the process a private settings folder so no player profile is touched.
class HeadlessStage {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Longest a board may take to settle after a swap or at the start, in seconds of game time.
    static constexpr double kSettleLimit = 600.0;

    using SwapResult = ::SwapResult;

    // Once per process: a private data folder (removed at exit), the resources and the atlases.
    // False with a message when the resources cannot be found.
    static bool prepareProcess(std::string& error);
    // Removes the private data folder now (a worker process that ends without running exit handlers).
    static void finishProcess();
    // Receives the engine's log lines while a stage runs (none: they are dropped).
    static void setLogListener(std::function<void(const std::string&)> listener);

    explicit HeadlessStage(ToolHost host = ToolHost::None);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    // Starts a built-in level on a fresh play scene with the run's generators seeded.
    void start(int level, uint32_t seed);
    // Starts a level line on a fresh play scene.
    void startWithLine(const std::string& line, uint32_t seed);

    // Runs one frame of 1/60 s.
    void stepFrame();
    // Steps until `done` answers true; false when `limit` seconds passed first.
    bool runUntil(const std::function<bool()>& done, double limit = kSettleLimit);
    // Steps until the board is the player's (input on, nothing resolving, no goal banner; with
    // `icons` also no goal icon flying) or the level has ended.
    bool waitForPlayer(bool icons, double limit = kSettleLimit);
    // Steps until the level's closing dialog or banner is up; false after `limit`.
    bool waitForEnd(double limit = kSettleLimit);

    // Makes a swap with a touch that begins at the centre of the cell, moves one cell towards the
    // direction and ends, then lets the board settle as waitForPlayer does.
    SwapResult swap(const SwapMove& move, bool icons, double limit = kSettleLimit);

    // True when input is on, nothing is resolving and the goal banner is gone (and, with `icons`,
    // no goal icon is flying).
    bool isWaitingForPlayer(bool icons) const;
    // True once the level complete dialog, the level failed dialog or the out-of-moves banner is up.
    bool hasEnded() const;
    PlayState state() const;

    PopStagePanel& panel() const { return *panel_; }
    // Seconds of game time since the level started.
    double gameTime() const;
    // Rearrangements of the board seen since the level started (boards that offered no move).
    int rearrangements() const { return rearrangements_; }
    // Moves left when the goal was first met; -1 while it is not.
    int movesLeftAtGoal() const { return movesLeftAtGoal_; }
    // Frames run since the level started.
    long frames() const { return frames_; }

  private:
    void begin(uint32_t seed);
    void watchBoard();
    bool hasGoalBanner() const;

    ToolHost host_;
    engine::Ref<engine::Scene> scene_;
    engine::Ref<PopStagePanel> panel_;
    double startTime_ = 0.0;
    long frames_ = 0;
    int rearrangements_ = 0;
    int movesLeftAtGoal_ = -1;
    // Where each piece at rest stood after the last frame, to see a rearrangement happen.
    std::vector<engine::Weak<ColorBlock>> restingPieces_;
    std::vector<int> restingCells_;
};
