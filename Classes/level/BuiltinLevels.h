#pragma once

#include <string>
#include <vector>

#include "level/newLevelInfo.h"

// The seventy levels shipped with the game, compiled into the program from tools/levels/.
class BuiltinLevels {
  public:
    // Number of built-in levels.
    static constexpr int kLevelCount = 70;

    // The table: entry n - 1 holds level n.
    static const std::vector<newLevelInfo>& table();
    // The built-in line of a level; a number outside 1..70 is logged and gives level 70's line.
    static const std::string& lineFor(int level);
};
