#include <cstdio>

#include "CliCommand.h"
#include "ToolCommands.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "shell/UserData.h"
#include "tools/ScenarioOptions.h"

namespace {
constexpr unsigned long long kMaxRounds = 100000000;
constexpr unsigned long long kMaxCopy = 1;
// Scores are base + round: they stay within a score's range.
constexpr unsigned long long kMaxBase = 2000000000;
const char* const kUsage = "needs --rounds N [--copy 0|1] [--base B] (base + rounds at most 2000000000)";
// Stars given in turn, 1 to 3: every result opens its level.
constexpr int kStarKinds = 3;
}  // namespace

// Writes the player profile in the data folder over and over, as the game does at level starts and
// level ends; prints each change once it is stored ("start P" with the play count, "result L S T"),
// so a test that kills it can tell what must have survived. Copy 0 plays the odd levels, copy 1
// the even ones, so two copies on one profile never share a level; scores are base + round, so
// runs with rising bases always better the stored score.
int runProfileWriterCommand(const std::vector<std::string>& args) {
    unsigned long long copy = 0;
    unsigned long long base = 0;
    unsigned long long rounds = 0;
    bool seenRounds = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const bool known = name == "--copy" || name == "--rounds" || name == "--base";
        unsigned long long value = 0;
        const unsigned long long max = name == "--copy" ? kMaxCopy : name == "--base" ? kMaxBase : kMaxRounds;
        if (!known || i + 1 >= args.size() || !readToolNumber(args[i + 1], max, value)) {
            std::fprintf(stderr, "glint-cli profile-writer: %s\n", kUsage);
            return kExitBadArguments;
        }
        ++i;
        if (name == "--copy") copy = value;
        if (name == "--base") base = value;
        if (name == "--rounds") {
            rounds = value;
            seenRounds = true;
        }
    }
    if (!seenRounds || base + rounds > kMaxBase) {
        std::fprintf(stderr, "glint-cli profile-writer: %s\n", kUsage);
        return kExitBadArguments;
    }
    int problems = 0;
    engine::setLogSink([&problems](const std::string& line) {
        ++problems;
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    UserData profile(engine::Settings::shared());
    profile.init();
    LevelData::synConfig();  // as the game's title does: the store then holds the level lines too
    const int levelsEach = BuiltinLevels::kLevelCount / 2;
    for (unsigned long long round = 1; round <= rounds; ++round) {
        profile.addPlayTime();
        std::printf("start %d\n", profile.getPlayTime());
        std::fflush(stdout);
        const int level = static_cast<int>(round % levelsEach) * 2 + 1 + static_cast<int>(copy);
        const int score = static_cast<int>(base + round);
        const int stars = static_cast<int>(round % kStarKinds) + 1;
        profile.setRatingForLevel(level, score, stars);
        std::printf("result %d %d %d\n", level, score, stars);
        std::fflush(stdout);
    }
    return problems == 0 ? kExitOk : kExitProblems;
}
