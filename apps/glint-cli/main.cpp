// glint-cli: the game's command-line tool. Each command lives in its own source; add new ones to
// the table below.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "LevelCommands.h"
#include "ToolCommands.h"

namespace {

const CliCommand kCommands[] = {
    {"levels", "levels            print the built-in level lines, one a line", runLevelsCommand},
    {"level", "level N           print the built-in line of level N", runLevelCommand},
    {"check", "check FILE | --maps FILE [--level N]...   check level lines (one a line) or a level map",
     runCheckCommand},
    {"play",
     "play (--level N | --line-file FILE | --maps FILE [--level N]) [--seed S] [--swap ROW,COL,DIR]... "
     "[--host none|video]",
     runPlayCommand},
    {"autoplay",
     "autoplay (--level N... | --all | --line-file FILE | --maps FILE [--level N]...) [--games G] [--seed S] "
     "[--jobs J] [--moves M] [--json]",
     runAutoplayCommand},
    {"soak", "soak --games G --seed S [--jobs J]", runSoakCommand},
};

int usage() {
    std::fprintf(stderr, "usage: glint-cli COMMAND ...\n");
    for (const CliCommand& command : kCommands) std::fprintf(stderr, "  glint-cli %s\n", command.usage);
    return kExitBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const CliCommand& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "glint-cli: unknown command \"%s\"\n", argv[1]);
    return usage();
}
