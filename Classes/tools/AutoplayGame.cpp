#include "tools/AutoplayGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "board/BoardSetupReader.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "tools/AutoplayBot.h"
#include "tools/CoreStage.h"

namespace {
// splitmix64: spreads nearby inputs over the whole range.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A built-in level as the core starts it (with `moves` when above 0), read once per thread: a
// worker plays the same level game after game.
const BoardSetup& setupOf(int level, int moves) {
    thread_local std::map<std::pair<int, int>, BoardSetup> read;
    auto [at, fresh] = read.try_emplace({level, moves});
    if (fresh) {
        at->second = BoardSetupReader::read(
            moves > 0 ? *LevelData::createFromLine(AutoplayGame::lineWithMoves(level, moves))
                      : *LevelData::createLevelData(level, true));
    }
    return at->second;
}
}  // namespace

std::string GameResult::toLine() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%d %d %u %d %d %d %d %d %d %d %d %.3f %.3f", level, game, seed,
                  won ? 1 : 0, settled ? 1 : 0, stars, score, movesLeftAtWin, rearrangements, swaps, refused,
                  millis, gameSeconds);
    return buffer;
}

bool GameResult::fromLine(const std::string& line, GameResult& out) {
    std::istringstream in(line);
    int won = 0, settled = 0;
    GameResult r;
    if (!(in >> r.level >> r.game >> r.seed >> won >> settled >> r.stars >> r.score >> r.movesLeftAtWin >>
          r.rearrangements >> r.swaps >> r.refused >> r.millis >> r.gameSeconds)) {
        return false;
    }
    r.won = won != 0;
    r.settled = settled != 0;
    out = r;
    return true;
}

uint32_t AutoplayGame::gameSeed(uint32_t runSeed, int level, int game) {
    const uint64_t key = (static_cast<uint64_t>(runSeed) << 32) ^ (static_cast<uint64_t>(level) << 20) ^
                         static_cast<uint64_t>(game);
    return static_cast<uint32_t>(mix(key));
}

std::string AutoplayGame::lineWithMoves(int level, int moves) {
    return withMoves(BuiltinLevels::lineFor(level), moves);
}

std::string AutoplayGame::withMoves(std::string line, int moves) {
    const size_t at = line.find("<>MOVE:");
    if (at == std::string::npos) return line;
    const size_t from = at + 7;
    const size_t to = std::min(line.find("<>", from), line.size());
    return line.replace(from, to - from, std::to_string(moves));
}

namespace {
// Plays the started level to its end; `began` is when the game began.
void playToEnd(CoreStage& stage, GameResult& result, std::chrono::steady_clock::time_point began);
}  // namespace

GameResult AutoplayGame::play(int level, int game, uint32_t runSeed, int moves) {
    const auto began = std::chrono::steady_clock::now();
    GameResult result;
    result.level = level;
    result.game = game;
    result.seed = gameSeed(runSeed, level, game);

    CoreStage stage;
    stage.startWithSetup(setupOf(level, moves), result.seed);
    playToEnd(stage, result, began);
    return result;
}

GameResult AutoplayGame::playLine(const std::string& line, int game, uint32_t runSeed) {
    const auto began = std::chrono::steady_clock::now();
    CoreStage stage;
    GameResult result;
    result.game = game;
    // The seed follows the line's own level number, read before the start.
    LevelData record;
    record.parseLineQuietly(line);
    result.level = record.getLevel();
    result.seed = gameSeed(runSeed, result.level, game);
    stage.startWithLine(line, result.seed);
    playToEnd(stage, result, began);
    return result;
}

namespace {
void playToEnd(CoreStage& stage, GameResult& result, std::chrono::steady_clock::time_point began) {
    const BoardCore& core = stage.core();
    result.settled = stage.waitForPlayer(false);
    // Swaps the game undid since the last accepted one: never tried twice on the same board.
    std::vector<SwapMove> undone;
    while (result.settled && !stage.hasEnded() && !core.isGoalReached()) {
        std::optional<SwapMove> move = AutoplayBot::choose(core, undone);
        if (!move) {
            // Nothing the bot believes in: a player would try the swaps that are left.
            for (const SwapMove& candidate : AutoplayBot::candidateSwaps(core)) {
                if (std::find(undone.begin(), undone.end(), candidate) == undone.end()) {
                    move = candidate;
                    break;
                }
            }
        }
        if (!move) {
            result.settled = false;  // the board was handed over without a move to make
            break;
        }
        const SwapResult swap = stage.swap(*move, false);
        result.settled = swap.settled;
        if (swap.accepted) {
            ++result.swaps;
            undone.clear();
        } else {
            ++result.refused;
            undone.push_back(*move);
        }
    }
    if (result.settled) result.settled = stage.waitForEnd();
    result.won = core.ending() == BoardCore::Ending::Complete;
    result.score = core.getScore();
    result.stars = result.won ? core.getStarCount() : 0;
    result.movesLeftAtWin = result.won ? stage.movesLeftAtGoal() : -1;
    result.rearrangements = core.rearrangements();
    result.gameSeconds = core.now();
    result.millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}
}  // namespace
