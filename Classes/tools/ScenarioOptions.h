#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/HeadlessStage.h"
#include "tools/SwapMove.h"
#include "tools/ToolHosts.h"

// The arguments of `glint-cli play`:
//   play (--level N | --line-file FILE | --maps FILE [--level N]) [--seed S] [--swap ROW,COL,DIR]...
//        [--host none|video] [--core]
struct ScenarioOptions {
    // Seed when none is given: a fixed one, so a run without --seed repeats too.
    static constexpr uint32_t kDefaultSeed = 1;

    int level = 0;         // a built-in level, a level of the map file, or 0
    std::string lineFile;  // file whose first non-empty line is the level line
    std::string mapFile;   // a level map file; `level` picks the level (needed when it holds several)
    uint32_t seed = kDefaultSeed;
    std::vector<SwapMove> swaps;
    ToolHost host = ToolHost::None;
    // Plays on the board core alone instead of the whole play field run headless.
    bool core = false;
    // Longest wait for a board to settle, in seconds of game time (no argument sets it).
    double settleLimit = HeadlessStage::kSettleLimit;

    // Reads the arguments after "play"; false with a message naming the bad one.
    static bool parse(const std::vector<std::string>& args, ScenarioOptions& out, std::string& error);
};

// Reads a whole number in 0..max written in plain digits; false otherwise.
bool readToolNumber(const std::string& text, unsigned long long max, unsigned long long& out);
