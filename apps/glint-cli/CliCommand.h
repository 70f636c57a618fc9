#pragma once

#include <string>
#include <vector>

// One command of glint-cli: its name, what it does, a line of usage and the function that runs it.
// A command answers the process exit status: 0 done, 1 the work found problems, 2 bad arguments.
struct CliCommand {
    const char* name;
    const char* summary;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// Exit statuses shared by the commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitBadArguments = 2;
