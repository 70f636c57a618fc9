#pragma once

#include <string>
#include <vector>

// glint-cli play: runs swaps on a level headless and prints the boards as JSON.
int runPlayCommand(const std::vector<std::string>& args);
// glint-cli autoplay: the bot plays whole levels and reports how hard they are.
int runAutoplayCommand(const std::vector<std::string>& args);
// glint-cli soak: random and bot moves over many levels, checking the board after every move.
int runSoakCommand(const std::vector<std::string>& args);
// glint-cli profile-writer: writes the player profile over and over, for kill tests.
int runProfileWriterCommand(const std::vector<std::string>& args);
