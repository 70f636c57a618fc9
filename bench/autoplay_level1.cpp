// Bot games of level 1, from the goal banner to the level complete or failed dialog, headless on
// one core, side by side:
//   - BM_BotGameLevel1Core: the bot plays on the board core alone (what the tools run);
//   - BM_BotGameLevel1PlayField: the same game (the bot's swaps, same seed) on the whole play
//     field run headless, frame by frame through the scene graph;
//   - BM_ThousandBotGamesFifteenJobs: 1,000 bot games of level 1 over 15 worker processes, as
//     `glint-cli autoplay --level 1 --games 1000 --jobs 15` plays them.
// Each iteration plays the next game of a seeded series.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "tools/AutoplayBot.h"
#include "tools/AutoplayGame.h"
#include "tools/CoreStage.h"
#include "tools/HeadlessStage.h"
#include "tools/WorkerPool.h"

namespace {

constexpr uint32_t kRunSeed = 1;

void BM_BotGameLevel1Core(benchmark::State& state) {
    int game = 0;
    double frames = 0.0, wins = 0.0;
    for (auto _ : state) {
        const GameResult result = AutoplayGame::play(1, game++, kRunSeed);
        frames += result.gameSeconds * 60.0;
        wins += result.won ? 1.0 : 0.0;
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["frames/game"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["win rate"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotGameLevel1Core)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The swaps the bot makes in a game on the board core.
std::vector<SwapMove> botSwaps(uint32_t seed) {
    CoreStage stage;
    stage.start(1, seed);
    std::vector<SwapMove> swaps;
    std::vector<SwapMove> undone;
    if (!stage.waitForPlayer(false)) return swaps;
    while (!stage.hasEnded() && !stage.core().isGoalReached()) {
        std::optional<SwapMove> move = AutoplayBot::choose(stage.core(), undone);
        if (!move) break;
        swaps.push_back(*move);
        const SwapResult result = stage.swap(*move, false);
        if (!result.settled) break;
        if (result.accepted) {
            undone.clear();
        } else {
            undone.push_back(*move);
        }
    }
    return swaps;
}

void BM_BotGameLevel1PlayField(benchmark::State& state) {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    std::string error;
    if (!HeadlessStage::prepareProcess(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int game = 0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const uint32_t seed = AutoplayGame::gameSeed(kRunSeed, 1, game++);
        const std::vector<SwapMove> swaps = botSwaps(seed);
        state.ResumeTiming();
        HeadlessStage stage;
        stage.start(1, seed);
        stage.waitForPlayer(false);
        for (const SwapMove& move : swaps) stage.swap(move, false);
        stage.waitForEnd();
        frames += static_cast<double>(stage.frames());
    }
    state.counters["frames/game"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotGameLevel1PlayField)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ThousandBotGamesFifteenJobs(benchmark::State& state) {
    constexpr int kGames = 1000;
    constexpr int kJobs = 15;
    for (auto _ : state) {
        std::vector<std::string> failures;
        const std::vector<std::string> answers = WorkerPool::run(
            kJobs, kGames, [](int game) { return AutoplayGame::play(1, game, kRunSeed).toLine(); }, failures);
        benchmark::DoNotOptimize(answers.size());
        if (!failures.empty()) state.SkipWithError(failures.front().c_str());
    }
}
BENCHMARK(BM_ThousandBotGamesFifteenJobs)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
