#pragma once

#include <string>

// One row of the built-in level table: a level number and its level line.
struct newLevelInfo {
    int level = 0;
    std::string text;
};
