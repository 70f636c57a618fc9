// Per-frame cost of a board-like clipped area: a stencil of 81 squares of 115 units (one per cell)
// with 162 moving, turning gems inside it, drawn offscreen. Clipping masks are cut as geometry, so
// this shows what the board's stencil costs on top of plain drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/Platform.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const int kSide = 9;
const float kCell = 115.0f;
const float kFrame = 1.0f / 60.0f;
const char* const kFrames[] = {"gem_red.png", "gem_blue.png", "gem_green.png", "gem_yellow.png"};

// Builds the same scene for both benchmarks and times whole frames of it. The squares tile 9 x 115
// = 1035 units each way, and the gems are children of the holder, so they share the stencil's
// coordinates.
void run(benchmark::State& state, bool clipped) {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    engine::Platform::Config config;
    config.headless = true;
    config.drawHeadless = true;
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(config);
    engine::Graphics::install(platform->createGraphics());
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setFrameSize(platform->surfaceSize());
    platform->setView(director.contentScale(), director.visibleOrigin());
    engine::SpriteFrameCache::shared().addFramesFromFile("demo/demo_atlas.plist");

    auto scene = engine::Scene::create();
    auto stencil = engine::Node::create();
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            auto square = engine::LayerColor::create(engine::Color4B::white(), kCell, kCell);
            square->setPosition(col * kCell, row * kCell);
            stencil->addChild(square);
        }
    }
    // Unclipped, the holder is a plain node and the stencil is built but never attached, so its
    // squares are not drawn.
    engine::Ref<engine::Node> holder =
        clipped ? engine::Ref<engine::Node>(engine::ClippingNode::create(stencil)) : engine::Node::create();
    holder->setPosition(22, 400);
    scene->addChild(holder);
    for (int i = 0; i < 2 * kSide * kSide; ++i) {
        auto gem = engine::Sprite::createWithFrameName(kFrames[i % 4]);
        // Nine gems to a row, with 18 rows half a cell apart. Gem 100 has column 1 and row 11, so
        // it sits at x = 172.5, y = 632.5.
        gem->setPosition((i % kSide + 0.5f) * kCell, (i / kSide % (2 * kSide)) * kCell * 0.5f);
        // Down one cell and back up adds no drift, and the turn below also takes 2 s, so the
        // motion repeats however many iterations run. The lowest gems start at y = 0 and cross the
        // stencil's bottom edge on the way down.
        gem->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(1.0f, {0, -kCell}), engine::MoveBy::create(1.0f, {0, kCell}))));
        gem->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
        holder->addChild(gem);
    }
    director.runWithScene(scene);
    // A zero-length step outside the timed loop handles the first step's work without advancing
    // the animation.
    director.step(0.0f);

    for (auto _ : state) {
        // The step is fixed at 1/60 s, so slow drawing does not change how far the gems move per
        // frame.
        director.step(kFrame);
        platform->beginFrame(engine::Color4B::black());
        director.draw(*platform->renderer());
        platform->endFrame();
    }
    // These shared objects outlive the run while the platform is local, so they are emptied before
    // it is destroyed and the next run sets them up anew.
    director.reset();
    engine::SpriteFrameCache::shared().clear();
    engine::Graphics::install(nullptr);
}

void BM_BoardDrawnUnclipped(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_BoardDrawnUnclipped)->Unit(benchmark::kMillisecond);

// Subtract the unclipped time from this one to get the cost of the stencil.
void BM_BoardDrawnClipped(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_BoardDrawnClipped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
