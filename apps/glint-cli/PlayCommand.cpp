/*
 * Parses the arguments into ScenarioOptions, runs the scenario and prints its JSON to stdout,
 * while log lines and messages go to stderr so that stdout holds only the JSON.
 */
#include <cstdio>

#include "CliCommand.h"
#include "ToolCommands.h"
#include "tools/HeadlessStage.h"
#include "tools/ScenarioRunner.h"

int runPlayCommand(const std::vector<std::string>& args) {
    ScenarioOptions options;
    std::string error;
    if (!ScenarioOptions::parse(args, options, error)) {
        std::fprintf(stderr, "glint-cli play: %s\n", error.c_str());
        return kExitBadArguments;
    }
    HeadlessStage::setLogListener(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    std::string json;
    const int status = ScenarioRunner::run(options, json, error);
    // Error and JSON are each tested by content, not by status, so a run that fills both prints
    // both.
    if (!error.empty()) std::fprintf(stderr, "glint-cli play: %s\n", error.c_str());
    if (!json.empty()) std::printf("%s\n", json.c_str());
    if (status == ScenarioRunner::kNotSettled)
        std::fprintf(stderr, "glint-cli play: the board did not settle within %.0f s of game time\n",
                     options.settleLimit);
    return status;
}
