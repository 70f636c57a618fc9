/*
 * Plays many automatic games per level and reports wins, stars and scores as a table or as JSON.
 * parse() turns the arguments into either built-in level numbers or level lines.
 * runAutoplayCommand() then numbers all games of all subjects in one sequence, lets a worker pool
 * play them, and sorts the text answers back to their subjects by the same numbering before
 * LevelStats sums them up. The report goes to standard output and diagnostics to standard error,
 * so JSON output can be piped.
 */
#include <algorithm>
#include <cstdio>
#include <set>

#include "CliCommand.h"
#include "ToolCommands.h"
#include "engine/Log.h"
#include "level/BuiltinLevels.h"
#include "tools/AutoplayGame.h"
#include "tools/JsonWriter.h"
#include "tools/LevelStats.h"
#include "tools/MapLevels.h"
#include "tools/ScenarioOptions.h"
#include "tools/ScenarioRunner.h"
#include "tools/WorkerPool.h"

namespace {

constexpr int kDefaultGames = 100;
constexpr unsigned long long kMaxGames = 1000000;
constexpr unsigned long long kMaxJobs = 256;
constexpr unsigned long long kMaxMoves = 99;
// The bound for --level while reading arguments, when it is not yet known whether a --maps option
// follows. The tighter built-in bound is checked after the loop.
constexpr unsigned long long kMaxMapLevel = 999999;

struct AutoplayOptions {
    std::vector<int> levels;  // built-in levels, or with a map file the levels picked from it
    std::string lineFile;
    std::string mapFile;
    // The level lines played when a line or map file is given (else the built-in levels are).
    std::vector<std::string> lines;
    int games = kDefaultGames;
    uint32_t seed = ScenarioOptions::kDefaultSeed;
    int jobs = 1;
    bool json = false;
    // 0 leaves each level its own budget.
    int moves = 0;  // a move budget for every level instead of its own
};

// On false, `error` holds the message and `out` may be partly filled, so it must not be used.
bool parse(const std::vector<std::string>& args, AutoplayOptions& out, std::string& error) {
    bool all = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--all") {
            all = true;
            continue;
        }
        if (name == "--json") {
            out.json = true;
            continue;
        }
        // Lets through just the options that take a value, so an unknown name is reported as such
        // and not as lacking a value. A new option of this kind needs an entry here and a branch
        // below, or it would land in the last branch, which reads --jobs.
        if (name != "--level" && name != "--games" && name != "--seed" && name != "--jobs" &&
            name != "--moves" && name != "--line-file" && name != "--maps") {
            error = "unknown argument \"" + name + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // Advancing the index here consumes the value, so the loop does not take it for an option.
        const std::string& value = args[++i];
        unsigned long long n = 0;
        if (name == "--line-file" || name == "--maps") {
            std::string& file = name == "--maps" ? out.mapFile : out.lineFile;
            // A name already stored means the option was given twice, which is refused just like
            // an empty value.
            if (!file.empty() || value.empty()) {
                error = name + " needs one file name";
                return false;
            }
            file = value;
        } else if (name == "--level") {
            if (!readToolNumber(value, kMaxMapLevel, n) || n < 1) {
                error = "--level needs a level number, not \"" + value + "\"";
                return false;
            }
            // Repeated levels are dropped and the first mention keeps its place: 3, 1, 3 gives 3,
            // 1.
            if (std::find(out.levels.begin(), out.levels.end(), static_cast<int>(n)) == out.levels.end())
                out.levels.push_back(static_cast<int>(n));
        } else if (name == "--games") {
            if (!readToolNumber(value, kMaxGames, n) || n < 1) {
                error = "--games needs a number 1.." + std::to_string(kMaxGames);
                return false;
            }
            out.games = static_cast<int>(n);
        } else if (name == "--seed") {
            // The bound is the largest 32-bit value, so the cast below loses nothing. Unlike the
            // other numbers, 0 is allowed.
            if (!readToolNumber(value, 0xFFFFFFFFull, n)) {
                error = "--seed needs a number 0..4294967295";
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (name == "--moves") {
            if (!readToolNumber(value, kMaxMoves, n) || n < 1) {
                error = "--moves needs a number 1.." + std::to_string(kMaxMoves);
                return false;
            }
            out.moves = static_cast<int>(n);
        } else {
            if (!readToolNumber(value, kMaxJobs, n) || n < 1) {
                error = "--jobs needs a number 1.." + std::to_string(kMaxJobs);
                return false;
            }
            out.jobs = static_cast<int>(n);
        }
    }
    // The three sources exclude each other and are settled in turn: a single line, a map file,
    // then built-in levels. The first two return from here, so the built-in range check below does
    // not touch them.
    if (!out.lineFile.empty()) {
        if (all || !out.levels.empty() || !out.mapFile.empty()) {
            error = "--line-file FILE plays that line alone: no --level, --all or --maps with it";
            return false;
        }
        std::string line;
        if (!ScenarioRunner::readLineFile(out.lineFile, line, error)) return false;
        out.lines.push_back(line);
        return true;
    }
    if (!out.mapFile.empty()) {
        if (all) {
            error = "--maps FILE plays every level of the map without --all; pick levels with --level N";
            return false;
        }
        // Levels picked with --level are handed over as the selection; with none picked, the whole
        // map is played.
        return MapLevels::read(out.mapFile, out.levels, out.lines, error);
    }
    // True when both or neither of --all and --level were given. With neither, `all` is false and
    // so is the right side, they are equal, and the error is raised; exactly one of them passes.
    if (all == !out.levels.empty()) {
        error = "needs --level N (may be repeated), --all, --line-file FILE or --maps FILE";
        return false;
    }
    for (int level : out.levels) {
        if (level > BuiltinLevels::kLevelCount) {
            error = "--level needs a built-in level number 1.." + std::to_string(BuiltinLevels::kLevelCount) +
                    " (or --maps FILE)";
            return false;
        }
    }
    if (all) {
        for (int level = 1; level <= BuiltinLevels::kLevelCount; ++level) out.levels.push_back(level);
    }
    return true;
}

// Rates arrive as fractions and are printed as percentages: 0.425 becomes 42.5. The column widths
// in the heading and in the row format have to be changed together.
void printTable(const std::vector<LevelStats>& stats) {
    std::printf("%5s %6s %5s %6s %15s %19s %10s %10s %10s %8s\n", "level", "games", "wins", "win%",
                "95% interval", "stars 0/1/2/3", "mean score", "best5% ml", "shuffles", "ms/game");
    for (const LevelStats& s : stats) {
        // Both composite columns are first put into text, so that each can be right-aligned as one
        // field.
        char interval[32], stars[40];
        std::snprintf(interval, sizeof interval, "%5.1f-%5.1f", s.winLow * 100, s.winHigh * 100);
        std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", s.stars[0], s.stars[1], s.stars[2], s.stars[3]);
        std::printf("%5d %6d %5d %6.1f %15s %19s %10.1f %10d %10.3f %8.2f\n", s.level, s.games, s.wins,
                    s.winRate * 100, interval, stars, s.meanScore, s.bestMovesLeft, s.rearrangementsPerGame,
                    s.msPerGame);
        if (s.unsettled > 0)
            std::printf("      %d game(s) of level %d did not settle\n", s.unsettled, s.level);
    }
}

}  // namespace

int runAutoplayCommand(const std::vector<std::string>& args) {
    AutoplayOptions options;
    std::string error;
    if (!parse(args, options, error)) {
        std::fprintf(stderr, "glint-cli autoplay: %s\n", error.c_str());
        return kExitBadArguments;
    }
    // Each line once per process: a level's problems would otherwise repeat for every game.
    std::set<std::string> seen;
    engine::setLogSink([&seen](const std::string& line) {
        // A search from the end limited to position 0 is a "starts with" test. These messages
        // belong to normal play and are dropped.
        if (line.rfind("INIT GAME STAGE", 0) == 0 || line == "LEVEL COMPLETE!" || line == "LOAD INTERSTITIAL")
            return;
        // The play field's double-crush diagnostic names every covered piece hit more than once,
        // which covered pieces are on every level: not a finding of these tools.
        if (line.rfind("CRUSH MORE THAN ONE TIME", 0) == 0) return;
        // insert() reports true only for a line not seen before, so repeats stay silent.
        if (seen.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
    });
    const int perLevel = options.games;
    // Lines with the same level number would mix their games: each line is played on its own.
    const bool byLine = !options.lines.empty();
    std::vector<std::string> lines = options.lines;
    if (byLine && options.moves > 0) {
        // A level line carries its own budget, so the override is written into the text; built-in
        // levels get it as an argument of play() instead.
        for (std::string& line : lines) line = AutoplayGame::withMoves(line, options.moves);
    }
    const int subjects = static_cast<int>(byLine ? lines.size() : options.levels.size());
    // Item numbers run through all games of the first subject, then the next. With 100 games each,
    // item 250 is game 50 of subject 2, counting from 0.
    const int count = subjects * perLevel;
    std::vector<std::string> failures;
    const std::vector<std::string> answers = WorkerPool::run(
        options.jobs, count,
        [&](int item) {
            if (byLine)
                return AutoplayGame::playLine(lines[item / perLevel], item % perLevel, options.seed).toLine();
            const int level = options.levels[item / perLevel];
            return AutoplayGame::play(level, item % perLevel, options.seed, options.moves).toLine();
        },
        failures);
    // Sized up front, so a subject without a single result still has its own, empty entry.
    std::vector<std::vector<GameResult>> bySubject(static_cast<size_t>(subjects));
    int missing = 0;
    for (size_t item = 0; item < answers.size(); ++item) {
        GameResult result;
        // An answer that cannot be read is counted and left out, so a subject may end up with
        // fewer games than asked for.
        if (!GameResult::fromLine(answers[item], result)) {
            ++missing;
            continue;
        }
        // The same division as in the worker; it relies on answers standing at their item's index.
        bySubject[item / static_cast<size_t>(perLevel)].push_back(result);
    }
    for (const std::string& failure : failures)
        std::fprintf(stderr, "glint-cli autoplay: %s\n", failure.c_str());
    if (missing > 0) std::fprintf(stderr, "glint-cli autoplay: %d game(s) gave no result\n", missing);

    std::vector<LevelStats> stats;
    for (int subject = 0; subject < subjects; ++subject) {
        const std::vector<GameResult>& games = bySubject[static_cast<size_t>(subject)];
        // For a line, the level number comes from its first result, or is 0 when no game gave one.
        int level = byLine ? (games.empty() ? 0 : games.front().level) : options.levels[subject];
        stats.push_back(LevelStats::of(level, games));
        stats.back().moves = options.moves;
        // The line as played, with any --moves override already in it.
        if (byLine) stats.back().line = lines[static_cast<size_t>(subject)];
    }
    if (options.json) {
        JsonWriter out;
        out.beginObject();
        out.key("seed").value(static_cast<long long>(options.seed));
        // The number asked for, not the number of results received.
        out.key("gamesPerLevel").value(perLevel);
        out.key("levels").beginArray();
        for (const LevelStats& s : stats) s.write(out);
        out.endArray();
        out.endObject();
        std::printf("%s\n", out.text().c_str());
    } else {
        printTable(stats);
    }
    // The report is printed even after failures; the exit code is what tells a script that games
    // are lacking.
    return failures.empty() && missing == 0 ? kExitOk : kExitProblems;
}
