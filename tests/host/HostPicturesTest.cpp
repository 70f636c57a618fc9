// The desktop host as a player sees it, drawn offscreen with the game's own art: the rewarded
// video card over a lost board, and the board after the video's moves were granted. The pictures
// are kept in the build folder (host-pictures/) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "HostStageFixture.h"
#include "engine/Graphics.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "level/BuiltinLevels.h"
#include "shell/CommonAd.h"
#include "shell/host/DemoAdBanner.h"
#include "shell/host/DemoAdCard.h"
#include "shell/host/DesktopHost.h"
#include "tools/MeasuringGraphics.h"
#include "ui/OutOfMoveBanner.h"

namespace {

const engine::Size kPicture{540, 960};  // half the design size: one pixel is two design units
const engine::Color4B kCardPanel(40, 46, 86, 255);

bool near(const engine::Color4B& got, const engine::Color4B& want, int tolerance = 12) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

class HostPicturesTest : public HostStageTest {
  protected:
    void SetUp() override {
        engine::Platform::Config config;
        config.headless = true;
        config.drawHeadless = true;
        config.softwareOnly = true;
        config.windowSize = kPicture;
        platform = engine::Platform::create(config);
        if (!platform || !platform->renderer()) GTEST_SKIP() << "no offscreen drawing on this machine";
        useGraphics(platform->createGraphics());
        HostStageTest::SetUp();
        engine::Director::shared().setFrameSize(platform->surfaceSize());
        platform->setView(engine::Director::shared().contentScale(),
                          engine::Director::shared().visibleOrigin());
        folder = std::filesystem::path(GLINT_BUILD_DIR) / "host-pictures";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!platform) return;
        HostBridge::install(nullptr);
        host.reset();
        HostStageTest::TearDown();
        useGraphics(std::make_unique<MeasuringGraphics>());
        platform.reset();
    }
    // Loads the art again through another picture service.
    static void useGraphics(std::unique_ptr<engine::Graphics> graphics) {
        engine::Graphics::install(std::move(graphics));
        engine::SpriteFrameCache::shared().clear();
        FindUtils::initGameRes();
        ParticleUtils::initParticle();
    }
    engine::Screenshot draw(const char* name) {
        platform->beginFrame(engine::Color4B::black());
        engine::Director::shared().draw(*platform->renderer());
        platform->endFrame();
        engine::Screenshot shot = platform->capture();
        shot.savePng((folder / name).string());
        return shot;
    }
    // Colour at a design point (origin bottom-left).
    static engine::Color4B at(const engine::Screenshot& shot, float x, float y) {
        return shot.pixel(static_cast<int>(x / 2), static_cast<int>(kPicture.height - y / 2));
    }

    std::unique_ptr<engine::Platform> platform;
    std::shared_ptr<DesktopHost> host;
    std::filesystem::path folder;
};

TEST_F(HostPicturesTest, VideoCardOverTheLostBoardThenTheBoardWithFiveMoreMoves) {
    // Level 1 with one move and a goal out of reach, so the moves run out at once.
    std::string line = BuiltinLevels::table().front().text;
    line.replace(line.find("MOVE:15"), 7, "MOVE:1");
    line.replace(line.find("COLLECT:1,10"), 12, "COLLECT:1,99");
    stage->startWithLine(line, kSeed);
    ASSERT_TRUE(stage->waitForPlayer(true));
    DesktopHost::Options options;
    options.demoAds = true;
    host = std::make_shared<DesktopHost>(options);
    HostBridge::install(host);
    CommonAd::showBannerAd();  // as the level start asks (the stage started it with no host)

    bool moved = false;
    for (int row = 0; row < 9 && !moved; ++row)
        for (int col = 0; col < 9 && !moved; ++col)
            moved = stage->swap(SwapMove{row, col, SwapDirection::Right}, true, 60.0).accepted;
    ASSERT_TRUE(moved);
    ASSERT_TRUE(stage->waitForEnd());
    auto* offer = panel().childByTag<OutOfMoveBanner>(PopStagePanel::kTagOutOfMoveBanner);
    ASSERT_NE(offer, nullptr) << "the desktop's video is always ready, so the offer comes";
    stepSeconds(2.0);
    offer->onWatchAD(nullptr);
    stepSeconds(1.2);

    ASSERT_NE(host->card(), nullptr);
    const engine::Screenshot card = draw("video-card.png");
    EXPECT_TRUE(near(at(card, 150.0f, 700.0f), kCardPanel)) << "the card covers the board";
    EXPECT_EQ(panel().getMovesLeft(), 0);

    stepSeconds(DesktopHost::kVideoSeconds + 1.0);
    ASSERT_EQ(host->card(), nullptr);
    EXPECT_EQ(panel().getMovesLeft(), 5);
    EXPECT_FALSE(hasFailedDialog());
    const engine::Screenshot board = draw("board-after-video.png");
    EXPECT_FALSE(near(at(board, 150.0f, 700.0f), kCardPanel));
    // The banner strip sits along the bottom edge: its colour at the bottom, not just above it.
    ASSERT_NE(scene()->childByTag(DemoAdBanner::kTagBanner), nullptr);
    EXPECT_TRUE(near(at(board, 20.0f, 10.0f), engine::Color4B(24, 24, 32, 255), 40));
}

}  // namespace
