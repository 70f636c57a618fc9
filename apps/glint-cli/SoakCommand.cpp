#include <cstdio>

#include "CliCommand.h"
#include "ToolCommands.h"

int runSoakCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "glint-cli soak: not built yet\n");
    return kExitBadArguments;
}
