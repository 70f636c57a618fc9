#pragma once

#include <string>
#include <vector>

// glint-cli levels: prints the built-in level lines in order, one a line.
int runLevelsCommand(const std::vector<std::string>& args);
// glint-cli level N: prints the built-in line of level N.
int runLevelCommand(const std::vector<std::string>& args);
// glint-cli check FILE: reports what breaks the level rules in each line of FILE.
int runCheckCommand(const std::vector<std::string>& args);
