#include "LevelCommands.h"

#include <cstdio>
#include <fstream>

#include "CliCommand.h"
#include "level/BuiltinLevels.h"
#include "level/LevelLineChecker.h"

int runLevelsCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "glint-cli levels: takes no arguments\n");
        return kExitBadArguments;
    }
    for (const newLevelInfo& info : BuiltinLevels::table()) std::printf("%s\n", info.text.c_str());
    return kExitOk;
}

int runLevelCommand(const std::vector<std::string>& args) {
    const bool digits = args.size() == 1 && !args[0].empty() && args[0].size() <= 3 &&
                        args[0].find_first_not_of("0123456789") == std::string::npos;
    const int level = digits ? std::stoi(args[0]) : 0;
    if (level < 1 || level > BuiltinLevels::kLevelCount) {
        std::fprintf(stderr, "glint-cli level: needs a level number 1..%d\n", BuiltinLevels::kLevelCount);
        return kExitBadArguments;
    }
    std::printf("%s\n", BuiltinLevels::table()[level - 1].text.c_str());
    return kExitOk;
}

int runCheckCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "glint-cli check: needs one FILE of level lines\n");
        return kExitBadArguments;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "glint-cli check: cannot read %s\n", args[0].c_str());
        return kExitBadArguments;
    }
    std::string line;
    int lineNumber = 0;
    int checked = 0;
    int failed = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        ++checked;
        const std::vector<std::string> problems = LevelLineChecker::check(line);
        if (problems.empty()) {
            std::printf("line %d: ok\n", lineNumber);
            continue;
        }
        ++failed;
        for (const std::string& problem : problems) std::printf("line %d: %s\n", lineNumber, problem.c_str());
    }
    std::printf("%d line(s) checked, %d with problems\n", checked, failed);
    return failed > 0 ? kExitProblems : kExitOk;
}
