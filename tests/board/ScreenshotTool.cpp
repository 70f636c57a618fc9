// Not a test: a by-hand tool that draws the play field offscreen at the moments worth reviewing
// and writes them as PNG files into the build folder's "screenshots/":
//   ./test_board --gtest_also_run_disabled_tests --gtest_filter='*ScreenshotTool*'
#include <filesystem>
#include <memory>

#include "BoardFixture.h"
#include "Common/ParticleUtils.h"
#include "engine/Graphics.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace boardtest {
namespace {

// Sets up a headless platform that still renders, so the fixture's board can be drawn and captured
// without a window. Each picture is made by stepping the board to a chosen moment and then calling
// shoot(), which draws the state as it stands and advances no time.
class ScreenshotTool : public BoardTest {
  protected:
    void SetUp() override {
        engine::Platform::Config config;
        config.headless = true;
        config.drawHeadless = true;
        config.windowSize = engine::Size(540.0f, 960.0f);
        platform = engine::Platform::create(config);
        ASSERT_TRUE(platform && platform->renderer());
        engine::Graphics::install(platform->createGraphics());
        BoardTest::SetUp();
        // The frame size goes in first because the content scale and visible origin passed to
        // setView() are read back from the director.
        engine::Director::shared().setFrameSize(platform->surfaceSize());
        platform->setView(engine::Director::shared().contentScale(),
                          engine::Director::shared().visibleOrigin());
        std::filesystem::create_directories(folderOut);
    }
    void registerFrames() override {
        FindUtils::initGameRes();
        ParticleUtils::initParticle();
    }
    void TearDown() override {
        BoardTest::TearDown();
        // Teardown runs in reverse of SetUp: the graphics came from the platform, so they are
        // uninstalled before it is destroyed.
        engine::Graphics::install(nullptr);
        platform.reset();
    }
    void shoot(const std::string& name) {
        platform->beginFrame(engine::Color4B::black());
        engine::Director::shared().draw(*platform->renderer());
        platform->endFrame();
        platform->capture().savePng(folderOut + "/" + name + ".png");
    }
    // The first live special, else a gem turned into a row special, destroyed where it stands.
    void fireASpecial() {
        ColorBlock* special = nullptr;
        for (ColorBlock* gem : panel->getAllGemWithMagic()) special = special ? special : gem;
        if (!special) {
            // Index 20 means the board must hold at least 21 plain gems when no special is
            // present.
            special = panel->getAllGemWithoutMagic().at(20);
            special->setMagicEffect(MAGIC_ROW);
        }
        const long group = panel->createEliminateGroup();
        special->setCrushReason(CRUSH_REASON_DROP, group);
        std::vector<magicAdd> none;
        panel->eliminateBlocks({engine::Ref<ColorBlock>(special)}, none);
    }

    std::unique_ptr<engine::Platform> platform;
    const std::string folderOut = std::string(GLINT_BUILD_DIR) + "/screenshots";
};

TEST_F(ScreenshotTool, DISABLED_Levels) {
    for (int level : {1, 5, 22, 33}) {
        const std::string tag = "level" + std::to_string(level);
        // Seeding by level number before startGame() makes a level's board independent of the
        // levels drawn before it.
        Utils::setRandomSeed(static_cast<unsigned>(level));
        panel->startGame(level);
        step(3.6f);
        shoot(tag + "_start");
        fireASpecial();
        // A row sweep moves one cell per 0.05 s, 0.4 s from edge to edge, so 0.25 s can catch it
        // under way.
        step(0.25f);
        shoot(tag + "_firing");
        ASSERT_TRUE(settle(30.0f));
        panel->showYouWinLabel();
        step(0.45f);
        shoot(tag + "_win");
        panel->stopAllActions();
        // The labels run their own actions, which stopping the panel's does not end; at opacity 0
        // they stay out of the failure picture.
        for (int t : {PopStagePanel::kTagWinLabel, PopStagePanel::kTagBonusLabel}) {
            panel->childByTag(t)->stopAllActions();
            panel->childByTag(t)->setOpacity(0);
        }
        panel->showLevelFailed();
        step(0.6f);
        shoot(tag + "_failed");
        // Repeats until no child has the tag, so no failure dialog carries over into the next
        // level's pictures.
        while (engine::Node* dialog = panel->childByTag(PopStagePanel::kTagFailedDialog))
            panel->removeChild(dialog);
    }
}

}  // namespace
}  // namespace boardtest
