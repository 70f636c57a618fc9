/*
 * Serves three commands on level lines: printing the built-in table, printing one entry of it, and
 * checking lines from a plain file or a map file. Both kinds of check hand each line to
 * LevelLineChecker::check, whose empty answer means the line is ok, print the outcome as they go
 * and count the lines with problems. That count picks between kExitOk and kExitProblems, while
 * wrong arguments and input that can't be read answer kExitBadArguments.
 */
#include "LevelCommands.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "CliCommand.h"
#include "engine/LocalFile.h"
#include "level/BuiltinLevels.h"
#include "level/LevelLineChecker.h"
#include "level/LevelMap.h"
#include "tools/ScenarioOptions.h"

int runLevelsCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "glint-cli levels: takes no arguments\n");
        return kExitBadArguments;
    }
    for (const newLevelInfo& info : BuiltinLevels::table()) std::printf("%s\n", info.text.c_str());
    return kExitOk;
}

int runLevelCommand(const std::vector<std::string>& args) {
    // At most three digits and nothing else: std::stoi then can't throw on text or overflow, and
    // signs or spaces are refused. "007" passes as 7, while "-1" and "1000" become 0, which the
    // range check below turns down.
    const bool digits = args.size() == 1 && !args[0].empty() && args[0].size() <= 3 &&
                        args[0].find_first_not_of("0123456789") == std::string::npos;
    const int level = digits ? std::stoi(args[0]) : 0;
    if (level < 1 || level > BuiltinLevels::kLevelCount) {
        std::fprintf(stderr, "glint-cli level: needs a level number 1..%d\n", BuiltinLevels::kLevelCount);
        return kExitBadArguments;
    }
    // The table counts from 0, so level 1 is entry 0.
    std::printf("%s\n", BuiltinLevels::table()[level - 1].text.c_str());
    return kExitOk;
}

namespace {

// check --maps FILE [--level N]...: every problem names the map file's line of the cell it is about
// (the level's header line for a problem of the whole level).
int checkMap(const std::string& path, const std::vector<int>& wanted) {
    LevelMap map;
    std::string error;
    if (!LevelMap::readFile(path, map, error)) {
        std::fprintf(stderr, "glint-cli check: %s\n", error.c_str());
        return kExitBadArguments;
    }
    int checked = 0;
    int failed = 0;
    for (const LevelMap::Level& level : map.levels()) {
        // An empty wanted list selects all levels of the map.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), level.number) == wanted.end())
            continue;
        ++checked;
        const std::vector<std::string> problems = LevelLineChecker::check(level.line);
        if (problems.empty()) {
            std::printf("%s:%d: level %d: ok\n", path.c_str(), level.headerLine, level.number);
            continue;
        }
        ++failed;
        for (const std::string& problem : problems) {
            const std::vector<int> cells = LevelLineChecker::cellsNamedIn(problem);
            // A problem may name several cells; the first one decides the line printed. With no
            // cell named, -1 is passed instead.
            const int line = level.lineOfCell(cells.empty() ? -1 : cells.front());
            std::printf("%s:%d: level %d: %s\n", path.c_str(), line, level.number, problem.c_str());
        }
    }
    // Runs after the checks, so results for the levels that do exist are already printed. A
    // missing level outranks any problems found: the status is then 2 and the closing count is
    // left out.
    for (int number : wanted) {
        if (!map.find(number)) {
            std::fprintf(stderr, "glint-cli check: %s holds no level %d\n", path.c_str(), number);
            return kExitBadArguments;
        }
    }
    std::printf("%d level(s) checked, %d with problems\n", checked, failed);
    return failed > 0 ? kExitProblems : kExitOk;
}

}  // namespace

int runCheckCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "--maps") {
        std::vector<int> wanted;
        // Options start after "--maps FILE" and come in pairs: with --maps FILE --level 3 --level
        // 5, i is 2 and then 4, and wanted becomes 3, 5. With "--maps" alone the loop doesn't run
        // and the size test after it refuses.
        for (size_t i = 2; i < args.size(); i += 2) {
            unsigned long long number = 0;
            // The bound on i + 1 has to be tested before args[i + 1] is read.
            if (args[i] != "--level" || i + 1 >= args.size() ||
                !readToolNumber(args[i + 1], 999999, number) || number < 1) {
                std::fprintf(stderr, "glint-cli check: --maps FILE takes only --level N (a level number)\n");
                return kExitBadArguments;
            }
            wanted.push_back(static_cast<int>(number));
        }
        if (args.size() < 2 || args[1].empty()) {
            std::fprintf(stderr, "glint-cli check: --maps needs a map FILE\n");
            return kExitBadArguments;
        }
        return checkMap(args[1], wanted);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "glint-cli check: needs one FILE of level lines, or --maps FILE [--level N]\n");
        return kExitBadArguments;
    }
    // A file of level lines, the built-in set many times over at most; a FIFO or a device is no
    // such file (it would hang the check or feed it without end).
    constexpr size_t kMaxLevelFileBytes = size_t{16} << 20;
    const engine::LocalFile::Result file = engine::LocalFile::read(args[0], kMaxLevelFileBytes);
    if (file.outcome != engine::LocalFile::Outcome::Read) {
        std::fprintf(stderr, "glint-cli check: %s %s\n", args[0].c_str(), file.problem.c_str());
        return kExitBadArguments;
    }
    std::istringstream in(file.text);
    std::string line;
    int lineNumber = 0;
    int checked = 0;
    int failed = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted here but not in checked, so the number printed matches the line
        // in the file.
        ++lineNumber;
        // std::getline leaves the '\r' of a CRLF ending in place. It is dropped before the empty
        // test, so a blank CRLF line is skipped too.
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
