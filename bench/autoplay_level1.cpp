// One autoplay game of level 1, from the goal banner to the level complete or failed dialog,
// headless on one core. Each iteration plays the next game of a seeded series.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "tools/AutoplayGame.h"
#include "tools/HeadlessStage.h"

namespace {

void BM_AutoplayLevel1(benchmark::State& state) {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    std::string error;
    if (!HeadlessStage::prepareProcess(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int game = 0;
    double frames = 0.0, wins = 0.0;
    for (auto _ : state) {
        const GameResult result = AutoplayGame::play(1, game++, 1);
        frames += result.gameSeconds * 60.0;
        wins += result.won ? 1.0 : 0.0;
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["frames/game"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["win rate"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayLevel1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
