/*
 * Plays many games through a worker pool and reports the problems found in them. Each game's
 * result is packed into one string by the job function, then unpacked here to add up the totals
 * and gather the problems. Games without a readable answer and failures reported by the pool join
 * the same list, so any of them turns the exit status into kExitProblems.
 */
#include <cstdio>
#include <set>

#include "CliCommand.h"
#include "ToolCommands.h"
#include "engine/Log.h"
#include "tools/ScenarioOptions.h"
#include "tools/SoakGame.h"
#include "tools/WorkerPool.h"

namespace {
constexpr unsigned long long kMaxGames = 100000000;
constexpr unsigned long long kMaxJobs = 256;
// Problems printed in full; the rest are counted.
constexpr size_t kShownProblems = 40;
}  // namespace

int runSoakCommand(const std::vector<std::string>& args) {
    // -1 marks a value that wasn't given; 0 can't do so for the seed, because 0 is a valid seed.
    int games = -1;
    long long seed = -1;
    int jobs = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if ((name != "--games" && name != "--seed" && name != "--jobs") || i + 1 >= args.size()) {
            // A known option in last place lacks its value; whatever else lands here is an unknown
            // name.
            std::fprintf(stderr, "glint-cli soak: %s\n",
                         i + 1 >= args.size() && (name == "--games" || name == "--seed" || name == "--jobs")
                             ? (name + " needs a value").c_str()
                             : ("unknown argument \"" + name + "\"").c_str());
            return kExitBadArguments;
        }
        const std::string& value = args[++i];
        unsigned long long n = 0;
        // The limits keep the later casts in range: games and jobs fit an int, and the seed fits
        // the uint32_t handed to SoakGame::play.
        const unsigned long long max = name == "--games"  ? kMaxGames
                                       : name == "--jobs" ? kMaxJobs
                                                          : 0xFFFFFFFFull;
        if (!readToolNumber(value, max, n) || (name != "--seed" && n < 1)) {
            std::fprintf(stderr, "glint-cli soak: %s needs a number%s, not \"%s\"\n", name.c_str(),
                         name == "--seed" ? " 0..4294967295" : " from 1", value.c_str());
            return kExitBadArguments;
        }
        if (name == "--games") games = static_cast<int>(n);
        if (name == "--seed") seed = static_cast<long long>(n);
        if (name == "--jobs") jobs = static_cast<int>(n);
    }
    if (games < 0 || seed < 0) {
        std::fprintf(stderr, "glint-cli soak: needs --games G and --seed S\n");
        return kExitBadArguments;
    }
    // Log lines are shown once per worker: the soak's own report is what counts.
    std::set<std::string> seen;
    // Set before the pool starts so that it is in place for the games. It holds seen by reference,
    // so seen must live as long as the sink can be called. The rfind(text, 0) == 0 tests match
    // only at the start of a line.
    engine::setLogSink([&seen](const std::string& line) {
        if (line.rfind("INIT GAME STAGE", 0) == 0 || line == "LEVEL COMPLETE!" ||
            line == "LOAD INTERSTITIAL" || line.find("JNI CALL") != std::string::npos ||
            line.rfind("ON REWARDED VIDEO", 0) == 0)
            return;
        // The play field's double-crush diagnostic names every covered piece hit more than once,
        // which covered pieces are on every level: not a finding of these tools.
        if (line.rfind("CRUSH MORE THAN ONE TIME", 0) == 0) return;
        if (seen.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::vector<std::string> failures;
    const std::vector<std::string> answers = WorkerPool::run(
        jobs, games,
        [seed](int game) {
            const SoakResult r = SoakGame::play(game, static_cast<uint32_t>(seed));
            // The answer is three numbers, then a '\x1f' before each problem. Twelve moves, nine
            // accepted and one problem give "12 9 1", the separator, then the level and the
            // problem's text. The unpacking loop below relies on this layout.
            std::string answer = std::to_string(r.moves) + " " + std::to_string(r.accepted) + " " +
                                 std::to_string(r.problems.size());
            for (const std::string& p : r.problems) answer += "\x1f" + r.level + ": " + p;
            return answer;
        },
        failures);

    long long moves = 0, accepted = 0;
    int finished = 0;
    std::vector<std::string> problems;
    for (size_t game = 0; game < answers.size(); ++game) {
        const std::string& answer = answers[game];
        long long m = 0, a = 0, p = 0;
        // A game whose answer lacks the three leading numbers counts as a problem, not as a
        // finished game. The third number is read just for this test; the problems themselves are
        // found by their separators.
        if (answer.empty() || std::sscanf(answer.c_str(), "%lld %lld %lld", &m, &a, &p) != 3) {
            problems.push_back("game " + std::to_string(game) + ": no report (its worker broke off)");
            continue;
        }
        ++finished;
        moves += m;
        accepted += a;
        size_t at = answer.find('\x1f');
        while (at != std::string::npos) {
            // For the last problem next is npos, which makes the length below huge, and substr
            // cuts it at the end of the string. In "5 4 1\x1fA: b" the separator is at 5, so the
            // piece from 6 to the end, "A: b", is taken and the loop stops.
            const size_t next = answer.find('\x1f', at + 1);
            problems.push_back("game " + std::to_string(game) + ", " + answer.substr(at + 1, next - at - 1));
            at = next;
        }
    }
    for (const std::string& f : failures) problems.push_back("worker: " + f);
    // The limit affects only what is printed: 45 problems show 40 and "... and 5 more", and the
    // total below still says 45.
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
        std::printf("%s\n", problems[i].c_str());
    if (problems.size() > kShownProblems) std::printf("... and %zu more\n", problems.size() - kShownProblems);
    std::printf("soak: %d of %d games played, %lld swaps (%lld spent a move), %zu problem(s)\n", finished,
                games, moves, accepted, problems.size());
    return problems.empty() ? kExitOk : kExitProblems;
}
