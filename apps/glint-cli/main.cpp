// glint-cli: the game's command-line tool. Each command lives in its own source; add new ones to
// the table below. CLI11 reads the command line: the command, --help (of the tool or of one
// command) and --version; each command then reads its own options.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "Common/GameInfo.h"
#include "LevelCommands.h"
#include "ToolCommands.h"

namespace {

// The one list behind the usage text, the check of the command name and the CLI11 subcommands, so
// an entry here is enough to make a command known to all three. The usage text follows its order.
const CliCommand kCommands[] = {
    {"levels", "print the built-in level lines",
     "levels            print the built-in level lines, one a line", runLevelsCommand},
    {"level", "print one built-in level line", "level N           print the built-in line of level N",
     runLevelCommand},
    {"check", "check level lines or a level map against the level rules",
     "check FILE | --maps FILE [--level N]...   check level lines (one a line) or a level map",
     runCheckCommand},
    {"play", "play swaps on a level headless and print the boards as JSON",
     "play (--level N | --line-file FILE | --maps FILE [--level N]) [--seed S] [--swap ROW,COL,DIR]... "
     "[--host none|video] [--core]",
     runPlayCommand},
    {"autoplay", "let the bot play whole levels and report how hard they are",
     "autoplay (--level N... | --all | --line-file FILE | --maps FILE [--level N]...) [--games G] [--seed S] "
     "[--jobs J] [--moves M] [--json]",
     runAutoplayCommand},
    {"soak", "random and bot moves over many levels, the board checked after every move",
     "soak --games G --seed S [--jobs J]", runSoakCommand},
    {"profile-writer", "write the player profile over and over, printing what is stored (for kill tests)",
     "profile-writer --rounds N [--copy 0|1] [--base B]", runProfileWriterCommand},
};

// Built from the table on each call; it serves both the refusals and the footer of the tool's own
// help.
std::string usageText() {
    std::string text = "usage: glint-cli COMMAND ...   (glint-cli COMMAND --help for one command)\n";
    for (const CliCommand& command : kCommands) text += "  glint-cli " + std::string(command.usage) + "\n";
    text += "  glint-cli --help | --version\n";
    return text;
}

// Bad arguments: one line naming what is wrong, then the usage; exit status 2.
int refuse(const std::string& what) {
    std::fprintf(stderr, "glint-cli: %s\n%s", what.c_str(), usageText().c_str());
    return kExitBadArguments;
}

// Matches the whole name, case included; no short forms are accepted.
bool isCommand(const std::string& name) {
    for (const CliCommand& command : kCommands) {
        if (name == command.name) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return refuse("no command given");
    const std::string first = argv[1];
    const bool toolOption = first == "-h" || first == "--help" || first == "--version";
    // The first word is judged before CLI11 sees it, so these refusals keep the tool's own wording
    // and status 2. A leading '-' must be one of the three options above, and anything else must
    // be a command. An empty word has no leading '-', so it is refused as an unknown command.
    if (first.rfind('-', 0) == 0 && !toolOption) return refuse("unknown option \"" + first + "\"");
    if (first.rfind('-', 0) != 0 && !isCommand(first)) return refuse("unknown command \"" + first + "\"");

    CLI::App app{std::string(GameInfo::kTitle) +
                     "'s command-line tool: level lines, headless play, the autoplay "
                     "bot and soak runs.",
                 "glint-cli"};
    app.set_version_flag("--version",
                         std::string("glint-cli (") + GameInfo::kTitle + ") " + GameInfo::version());
    app.footer(usageText());
    app.require_subcommand(1, 1);
    // Pairs each table entry with its subcommand for the dispatch below. The pointers stay valid
    // because kCommands is static and app, which owns the subcommands, lives until main returns.
    std::vector<std::pair<const CliCommand*, CLI::App*>> commands;
    for (const CliCommand& command : kCommands) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        // The command reads its own options (they are shared with the game's scripted runs).
        sub->allow_extras();
        sub->footer(std::string("usage: glint-cli ") + command.usage);
        commands.emplace_back(&command, sub);
    }
    try {
        // Help and version requests arrive as exceptions too. Their types derive from
        // CLI::ParseError, so they must be caught before it, or asking for help would end as a
        // refusal with status 2. app.exit prints the text asked for and gives the status.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    for (const auto& [command, sub] : commands) {
        // remaining() holds the words CLI11 didn't take itself, without the command's name:
        // "glint-cli level 12" runs runLevelCommand with just "12". The command's status becomes
        // the exit status of the process.
        if (sub->parsed()) return command->run(sub->remaining());
    }
    return refuse("no command given");
}
