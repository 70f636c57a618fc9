// Cost of the play field's board work, headless without drawing: the whole-board match scan, the
// possible-move search, and a row of a full board falling and refilling.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "pieces/ColorBlock.h"
#include "shell/UserData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A running play field on a built-in level, every frame registered as a blank picture.
struct Field {
    Field() {
        // A fresh store every time: the play count kept in it decides whether a level start draws an
        // interstitial kind from the game's generator, which would shift the boards between runs.
        const auto folder = std::filesystem::temp_directory_path() / "glint_bench_board";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("GLINT_DATA_DIR", folder.c_str(), 1);
        engine::Settings::shared().reload();
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
        engine::FileUtils::shared().setSearchPaths({"ipadhd"});
        UserData::sharedUserData()->init();
        for (const std::string& name : FrameNames::allRequired()) {
            engine::Ref<engine::Texture> texture(new engine::Texture(100, 100));
            engine::SpriteFrameCache::shared().addFrame(name, engine::SpriteFrame::createWhole(texture));
        }
        engine::Director::shared().reset();
        Utils::setRandomSeed(11);
        scene = PopStagePanel::scene();
        panel = engine::Ref<PopStagePanel>(scene->childByTag<PopStagePanel>(PopStagePanel::kTagScenePanel));
        engine::Director::shared().runWithScene(scene);
        panel->startGame(2);
        for (int i = 0; i < 240; ++i) engine::Director::shared().step(kFrame);
    }
    ~Field() {
        panel = nullptr;
        scene = nullptr;
        engine::Director::shared().reset();
        engine::setLogSink(nullptr);
    }
    engine::Ref<engine::Scene> scene;
    engine::Ref<PopStagePanel> panel;
};

void BM_FullBoardMatchScan(benchmark::State& state) {
    Field field;
    for (auto _ : state) benchmark::DoNotOptimize(field.panel->getAllMatchList());
}
BENCHMARK(BM_FullBoardMatchScan);

void BM_PossibleMoveSearch(benchmark::State& state) {
    Field field;
    for (auto _ : state) benchmark::DoNotOptimize(field.panel->getSolutionRandom());
}
BENCHMARK(BM_PossibleMoveSearch);

// Destroys the middle row, then measures every frame until the board is still again ("frames" per run).
void BM_RefillUntilStill(benchmark::State& state) {
    Field field;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int col = 0; col < 9; ++col) {
            if (ColorBlock* block = field.panel->getBlock(4, col)) {
                if (block->canCrush()) field.panel->crushBlock(block, 0.0f, CRUSH_REASON_LINE);
            }
        }
        std::vector<magicAdd> none;
        field.panel->eliminateBlocks({}, none);
        state.ResumeTiming();
        for (int i = 0; i < 600 && field.panel->isDropScheduleOn(); ++i, ++frames)
            engine::Director::shared().step(kFrame);
        state.PauseTiming();
        for (int i = 0; i < 600 && !field.panel->isUserOpEnabled(); ++i)
            engine::Director::shared().step(kFrame);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefillUntilStill)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
