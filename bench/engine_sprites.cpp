// Per-frame cost of a scene of 2,000 moving sprites from one atlas, every sprite running actions:
// stepped headless without drawing, and stepped and drawn offscreen (SDL's software renderer).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/MoveBy.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const int kSprites = 2000;
const float kFrame = 1.0f / 60.0f;
const char* const kFrames[] = {"gem_red.png", "gem_blue.png", "gem_green.png", "gem_yellow.png"};

// Sets up a platform, the atlas and the scene; tears it all down at the end.
class SpriteScene {
  public:
    SpriteScene(bool draw, float spriteScale) {
        engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
        engine::Platform::Config config;
        config.headless = true;
        config.drawHeadless = draw;
        platform = engine::Platform::create(config);
        engine::Graphics::install(platform->createGraphics());
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setFrameSize(platform->surfaceSize());
        platform->setView(director.contentScale(), director.visibleOrigin());
        engine::SpriteFrameCache::shared().addFramesFromFile("demo/demo_atlas.plist");

        engine::Random& random = engine::Random::shared();
        random.seed(7);
        auto scene = engine::Scene::create();
        const engine::Size visible = director.visibleSize();
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = engine::Sprite::createWithFrameName(kFrames[i % 4]);
            sprite->setPosition(random.next01() * visible.width, random.next01() * visible.height);
            sprite->setScale(spriteScale);
            const engine::Vec2 step{random.nextMinus1To1() * 200.0f, random.nextMinus1To1() * 200.0f};
            const float seconds = 0.5f + random.next01() * 2.0f;
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(seconds, step), engine::MoveBy::create(seconds, -step))));
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds * 2, 360.0f)));
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        director.step(0.0f);
    }
    ~SpriteScene() {
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().clear();
        engine::Graphics::install(nullptr);
        platform.reset();
    }

    void frame() {
        engine::Director& director = engine::Director::shared();
        director.step(kFrame);
        if (engine::Renderer* renderer = platform->renderer()) {
            platform->beginFrame(engine::Color4B::black());
            director.draw(*renderer);
            platform->endFrame();
            if (waitForPixels) benchmark::DoNotOptimize(platform->capture());
        }
    }

    std::unique_ptr<engine::Platform> platform;
    bool waitForPixels = false;
};

void BM_SpritesHeadless(benchmark::State& state) {
    SpriteScene scene(false, 0.4f);
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_SpritesHeadless)->Unit(benchmark::kMillisecond);

// Sprites of about 38 design units (19 pixels on the 540 x 960 picture), like small effect pieces.
void BM_SpritesDrawnOffscreen(benchmark::State& state) {
    SpriteScene scene(true, 0.4f);
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_SpritesDrawnOffscreen)->Unit(benchmark::kMillisecond);

// The atlas frames at full size (96 design units, 48 pixels): mostly the cost of filling pixels.
void BM_SpritesDrawnOffscreenFullSize(benchmark::State& state) {
    SpriteScene scene(true, 1.0f);
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_SpritesDrawnOffscreenFullSize)->Unit(benchmark::kMillisecond);

// As drawn offscreen, but every frame's pixels are read back: the drawing cannot run ahead of the
// clock, so this is an upper bound that includes the read of a 540 x 960 picture.
void BM_SpritesDrawnAndRead(benchmark::State& state) {
    SpriteScene scene(true, 0.4f);
    scene.waitForPixels = true;
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_SpritesDrawnAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
