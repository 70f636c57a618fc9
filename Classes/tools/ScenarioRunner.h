#pragma once

#include <string>

#include "tools/ScenarioOptions.h"

// The scenario runner behind `glint-cli play`: starts the level on the real play field headless,
// waits for the board to be handed to the player, makes each swap with a touch and reports the
// board before and after every swap as one JSON object.
class ScenarioRunner {
  public:
    // Exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kBadInput = 2;
    static constexpr int kNotSettled = 3;

    // Runs the scenario; `json` gets the report (also what was gathered before a board failed to
    // settle), `error` a message for a bad input. Answers the exit status.
    static int run(const ScenarioOptions& options, std::string& json, std::string& error);

    // The level line of a line file: its first non-empty line; false with a message naming the
    // file and what is wrong with it.
    static bool readLineFile(const std::string& path, std::string& line, std::string& error);
    // The level line of one level of a map file (`level` 0: the map's only level); false with a
    // message naming the file, its line and the problem.
    static bool readMapLine(const std::string& path, int level, std::string& line, std::string& error);
};
