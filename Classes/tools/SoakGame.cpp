#include "tools/SoakGame.h"

#include "Common/Utils.h"
#include "level/BuiltinLevels.h"
#include "tools/AutoplayBot.h"
#include "tools/AutoplayGame.h"
#include "tools/CoreStage.h"
#include "tools/RandomLevelMaker.h"
#include "tools/SoakChecker.h"

namespace {
// Level numbers of the made lines, beyond the built-in ones.
constexpr int kMadeLevel = 100;
// Seed salt of the soak, so soak games differ from autoplay games of the same seed.
constexpr int kSoakSalt = 0x50AC;

// Moves the desktop host grants for a watched video.
constexpr int kGrantedMoves = 5;

// A swap anywhere on the board, a player's random finger: it may find no piece or be refused.
SwapMove randomSwap() {
    return SwapMove{Utils::randRange(0, 8), Utils::randRange(0, 8),
                    static_cast<SwapDirection>(Utils::randRange(0, 3))};
}
}  // namespace

SoakResult SoakGame::play(int game, uint32_t runSeed) {
    SoakResult result;
    const uint32_t seed = AutoplayGame::gameSeed(runSeed, kSoakSalt, game);
    // Every other game has a rewarded video ready, and watches it once when the moves run out.
    CoreStage stage(game % 4 < 2 ? ToolHost::None : ToolHost::Video);
    // The player's swaps come from the shared generator: seeded for every game, so a game plays the
    // same whatever a worker played before it (and a reported game can be played again alone).
    Utils::setRandomSeed(seed);
    if (game % 2 == 0) {
        const int level = (game / 2) % BuiltinLevels::kLevelCount + 1;
        result.level = "level " + std::to_string(level);
        stage.start(level, seed);
    } else {
        const std::string line = RandomLevelMaker::make(kMadeLevel);
        if (line.empty()) {
            result.level = "made level";
            result.problems.push_back("no random level line passed the checker");
            return result;
        }
        result.level = "made level " + line;
        stage.startWithLine(line, seed);
    }
    BoardCore& core = stage.core();
    auto offered = [&] { return core.ending() == BoardCore::Ending::OutOfMoves; };
    auto note = [&](const std::string& when, const std::vector<std::string>& problems) {
        for (const std::string& p : problems) result.problems.push_back(when + ": " + p);
    };
    if (!stage.waitForPlayer(false)) {
        result.problems.push_back("the board was not handed to the player at the start");
        return result;
    }
    note("at the start", SoakChecker::check(core));
    bool watched = false;
    std::vector<SwapMove> undone;
    while (result.moves < kMaxSwaps) {
        if (stage.hasEnded()) {
            if (!offered() || watched) break;
            // The player watches the video: the host grants moves and play goes on.
            watched = true;
            core.addMoves(kGrantedMoves);
            if (!stage.waitForPlayer(false)) {
                result.problems.push_back("the board was not handed back after a watched video");
                break;
            }
            note("after a watched video", SoakChecker::check(core));
            continue;
        }
        if (core.isGoalReached()) break;
        std::optional<SwapMove> move;
        if (Utils::randRange(0, 1) == 0) {
            move = randomSwap();
        } else {
            move = AutoplayBot::choose(core, undone);
            if (!move) move = randomSwap();
        }
        const SwapResult swap = stage.swap(*move, Utils::randRange(0, 3) == 0);
        ++result.moves;
        const std::string when = "after swap " + std::to_string(result.moves) + " (" + move->text() + ")";
        if (!swap.settled) {
            result.problems.push_back(when + ": the board did not settle");
            break;
        }
        if (swap.accepted) {
            ++result.accepted;
            undone.clear();
        } else {
            undone.push_back(*move);
        }
        note(when, SoakChecker::check(core));
    }
    if (core.isGoalReached() || (stage.hasEnded() && !offered())) {
        if (!stage.waitForEnd()) result.problems.push_back("the level did not come to its closing dialog");
        note("at the end", SoakChecker::check(core));
    }
    return result;
}
