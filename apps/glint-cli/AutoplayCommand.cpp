#include <cstdio>

#include "CliCommand.h"
#include "ToolCommands.h"

int runAutoplayCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "glint-cli autoplay: not built yet\n");
    return kExitBadArguments;
}

int runSoakCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "glint-cli soak: not built yet\n");
    return kExitBadArguments;
}
