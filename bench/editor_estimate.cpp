// The level editor's difficulty estimate: from an edit of a level to its refreshed figures, the bot's
// games run by glint-cli over every core (the tool must sit beside this program, as in build/).
// Each iteration paints another cell, so every estimate is of a new line. The editor waits 0.3 s
// after the last edit before it starts one; the "edit to figures" counter includes that wait.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor/DifficultyEstimate.h"
#include "editor/EditorModel.h"
#include "level/BuiltinLevels.h"

namespace {

constexpr double kSettleWait = 0.3;

void BM_EstimateAfterAnEdit(benchmark::State& state) {
    ::setenv("GLINT_RESOURCES", GLINT_RESOURCES_DIR, 1);
    const int level = static_cast<int>(state.range(0));
    EditedLevel start;
    std::string error;
    if (!EditedLevel::fromLine(BuiltinLevels::lineFor(level), start, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EditorModel model(start);
    EditorBrush gem;
    gem.colour = 1;
    DifficultyEstimate estimate;
    int cell = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // A colour-1 gem on the next board cell that holds a gem of a random colour.
        for (int tries = 0; tries < EditedLevel::kCells; ++tries) {
            cell = (cell + 1) % EditedLevel::kCells;
            const auto& content = model.level().cells[cell];
            if (content && content->baseType == 1001 && content->colour == 0) break;
        }
        model.paintCell(gem, cell);
        estimate.start(model.level().toLine());
        estimate.poll(true);
        if (estimate.state() != DifficultyEstimate::State::READY) {
            state.SkipWithError(estimate.problem().c_str());
            return;
        }
        seconds += estimate.figures().seconds;
        benchmark::DoNotOptimize(estimate.figures().wins);
    }
    state.counters["games"] = DifficultyEstimate::kGames;
    state.counters["edit to figures s"] = benchmark::Counter(
        seconds + kSettleWait * static_cast<double>(state.iterations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EstimateAfterAnEdit)
    ->Arg(1)
    ->Arg(22)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
