/*
 * Opens a table of screens at a table of window shapes and compares the box of each button on show
 * with the area the director reports as visible. The fixture replaces the blank frames of its base
 * class with the real art, loaded through a headless platform. The same screen table feeds a
 * disabled case that renders each screen to a PNG file. Director, Graphics and the frame cache are
 * shared, so the order in which they are reset, installed and cleared matters throughout.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "ScenesFixture.h"
#include "engine/Graphics.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Platform.h"
#include "engine/SpriteFrameCache.h"
#include "shell/BackKeyHandler.h"
#include "shell/GameIndex.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelFailedDialog.h"
#include "ui/OutOfMoveBanner.h"

namespace {

using scenestest::ScenesTest;

// The frame is the window size handed to the director; the name appears in the trace of a failed
// check.
struct Shape {
    const char* name;
    engine::Size frame;
};
const std::vector<Shape> kShapes = {
    {"16:9", {1920, 1080}}, {"4:3", {1440, 1080}},    {"1:1", {1080, 1080}},     {"9:16", {1080, 1920}},
    {"9:21", {900, 2100}},  {"smallest", {360, 360}}, {"4K 16:9", {3840, 2160}},
};
// open() must leave the screen running and settled, as the buttons are collected right after it.
// fewestButtons is a lower bound, so extra buttons do not fail a check.
struct Screen {
    const char* name;
    std::function<void()> open;
    size_t fewestButtons;
};

// Every screen and dialog at every window shape a desktop gives it: each button a player can see
// lies whole inside the area the window shows.
class WindowShapesTest : public ScenesTest {
  protected:
    // The real atlases and pictures in place of the blank frames: the layouts depend on their sizes.
    void SetUp() override {
        // The base class registers the blank frames, so it has to run first; clear() then drops
        // them. Graphics is installed before initGameRes() loads the real pictures.
        ScenesTest::SetUp();
        engine::Platform::Config config;
        config.headless = true;
        platform = engine::Platform::create(config);
        engine::Graphics::install(platform->createGraphics());
        engine::SpriteFrameCache::shared().clear();
        FindUtils::initGameRes();
    }
    void TearDown() override {
        // Scenes and cached frames go first, while the Graphics they were loaded with is still
        // installed; the platform that created it goes last.
        ScenesTest::TearDown();
        engine::Graphics::install(nullptr);
        platform.reset();
        // The director outlives the case, so the last shape tried is undone here for the cases
        // that follow.
        engine::Director::shared().setDesignResolution({W, H}, engine::ResolutionPolicy::FixedWidth);
        engine::Director::shared().setFrameSize({W, H});
    }

    // A node's own flag says nothing about its ancestors, so the whole parent chain is checked;
    // one hidden ancestor hides the node.
    static bool shownUpToRoot(const engine::Node* node) {
        for (const engine::Node* n = node; n; n = n->parent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }

    // The rectangle a node covers on the screen.
    static engine::Rect screenBox(const engine::Node* node) {
        const engine::Size s = node->contentSize();
        // The limits start beyond any screen position, so the first corner replaces all four.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        // All four corners are converted because a turned or mirrored node may have its smallest x
        // or y at any of them. A node 100 wide, mirrored about x = 0, runs from 0 to -100: minX
        // becomes -100 and the width is still 100.
        for (const engine::Vec2& corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0},
                                           engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
            const engine::Vec2 p = node->convertToWorldSpace(corner);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // The buttons a player sees: shown, not clipped away (the level list's other pages).
    static void collectButtons(const engine::Node* node, std::vector<const engine::MenuItem*>& out) {
        if (!node->isVisible()) return;
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
            const engine::Rect box = screenBox(item);
            // The clip is tested at the centre of the box alone: a button on another page of the
            // list is left out, while one cut at its edge still counts and has to pass the window
            // check.
            if (shownUpToRoot(item) && engine::Layer::isInsideClips(item, {box.midX(), box.midY()}))
                out.push_back(item);
            // The walk ends at a menu item, so anything nested inside a button is not counted as a
            // further one.
            return;
        }
        for (const auto& child : node->children()) collectButtons(child.get(), out);
    }

    std::unique_ptr<engine::Platform> platform;

  public:
    static std::vector<Screen> allScreens();
};

// Every screen and dialog, each opened as the first scene and let settle.
std::vector<Screen> WindowShapesTest::allScreens() {
    // The dialog joins a running board of level 1 before show() is called, so it is already part
    // of the scene when it starts to appear; the last second lets it settle.
    auto overBoard = [](const engine::Ref<DialogBase>& dialog, int tag, const std::function<void()>& show) {
        PopStagePanel* board = openBoard(1);
        board->addChild(dialog, 702, tag);
        show();
        step(1.0f);
    };
    return {
        {"title",
         [] {
             run(GameIndex::scene());
             step(0.5f);
         },
         2},
        {"level list", [] { openList(); }, 13},
        {"target dialog",
         [] {
             // Level 14 is the ready level after the 13 the fixture completes.
             openList()->onClickLevel(14);
             step(1.0f);
         },
         2},
        {"options over the list",
         [] {
             openList()->onOptions(nullptr);
             step(1.0f);
         },
         3},
        {"board", [] { openBoard(1); }, 1},
        {"pause",
         [] {
             openBoard(1);
             BackKeyHandler::onBackKey();
             step(1.0f);
         },
         3},
        {"complete",
         [&] {
             auto dialog = LevelCompleteDialog::create();
             overBoard(dialog, PopStagePanel::kTagCompleteDialog, [&] { dialog->onShow(1, 3, 40, {10}); });
         },
         2},
        {"failed",
         [&] {
             auto dialog = LevelFailedDialog::create();
             overBoard(dialog, PopStagePanel::kTagFailedDialog, [&] { dialog->onShow(1, {3}); });
         },
         2},
        {"out of moves",
         [&] {
             auto banner = OutOfMoveBanner::create();
             overBoard(banner, PopStagePanel::kTagOutOfMoveBanner, [&] { banner->onShow(); });
         },
         2},
    };
}

TEST_F(WindowShapesTest, EveryButtonOfEveryScreenLiesInsideTheWindow) {
    const std::vector<Shape>& shapes = kShapes;
    const std::vector<Screen> screens = allScreens();
    engine::Director& director = engine::Director::shared();
    for (const Shape& shape : shapes) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(shape.name) + ", " + screen.name);
            // The shape is set between the reset and open(), so that the screen is laid out for
            // this window and not for the one before.
            director.reset();
            director.setDesignResolution({W, H}, engine::ResolutionPolicy::FixedWidthPillarbox);
            director.setFrameSize(shape.frame);
            screen.open();
            const engine::Rect window = director.viewRect();
            const engine::Size area = director.visibleSize();
            // Keeping 1080 units across a 1920 by 1080 window would leave 607.5 units of height,
            // which this check rejects; the height has to stay at 1920 or more, give or take half
            // a unit of rounding.
            EXPECT_GE(area.height, H - 0.5f);  // nothing is laid out shorter than the design
            std::vector<const engine::MenuItem*> buttons;
            collectButtons(director.runningScene(), buttons);
            // Without this check a screen that failed to open would pass, as the loop below would
            // have no buttons to look at.
            EXPECT_GE(buttons.size(), screen.fewestButtons);
            for (const engine::MenuItem* button : buttons) {
                const engine::Rect box = screenBox(button);
                // The box has to lie within both the window's view and the laid-out area starting
                // at 0, so each side is held against the tighter of the two limits. Half a unit is
                // allowed for rounding.
                EXPECT_GE(box.minX(), std::max(window.minX(), 0.0f) - 0.5f);
                EXPECT_GE(box.minY(), std::max(window.minY(), 0.0f) - 0.5f);
                EXPECT_LE(box.maxX(), std::min(window.maxX(), area.width) + 0.5f);
                EXPECT_LE(box.maxY(), std::min(window.maxY(), area.height) + 0.5f);
            }
        }
    }
}

}  // namespace

namespace {

// Not a check: draws the screens at the desktop's window shapes for a look by eye, into the build
// folder's shape-screenshots/ (tools/screenshots/shape-sheets.py makes docs/screenshots/ of them).
// Run: build/test_scenes --gtest_also_run_disabled_tests --gtest_filter='*ShapeScreenshots*'
TEST_F(WindowShapesTest, DISABLED_ShapeScreenshots) {
    struct Picture {
        const char* name;
        engine::Size pixels;
    };
    const Picture pictures[] = {{"16x9", {960, 540}},
                                {"4x3", {720, 540}},
                                {"1x1", {540, 540}},
                                {"9x16", {540, 960}},
                                {"9x21", {450, 1050}}};
    const std::vector<Screen> screens = allScreens();
    const std::filesystem::path folder = std::filesystem::path(GLINT_BUILD_DIR) / "shape-screenshots";
    std::filesystem::create_directories(folder);
    engine::Director& director = engine::Director::shared();
    // The window size is part of the platform's configuration, so each picture size gets a
    // platform of its own.
    for (const Picture& picture : pictures) {
        engine::Platform::Config config;
        config.headless = true;
        config.drawHeadless = true;
        config.softwareOnly = true;
        config.windowSize = picture.pixels;
        std::unique_ptr<engine::Platform> drawing = engine::Platform::create(config);
        ASSERT_TRUE(drawing && drawing->renderer());
        // Replaces the Graphics installed by SetUp or by the previous size. The frames and
        // particle pictures are then loaded again, so that they belong to the platform that draws
        // them.
        engine::Graphics::install(drawing->createGraphics());
        engine::SpriteFrameCache::shared().clear();
        FindUtils::initGameRes();
        ParticleUtils::initParticle();
        for (const Screen& screen : screens) {
            director.reset();
            director.setDesignResolution({W, H}, engine::ResolutionPolicy::FixedWidthPillarbox);
            director.setFrameSize(drawing->surfaceSize());
            screen.open();
            // The view is read after the screen has opened and passed on before the frame begins,
            // so that the drawing uses the scale and origin the director worked out for this
            // surface.
            drawing->setView(director.viewScale(), director.viewRect().origin);
            drawing->beginFrame(engine::Color4B::black());
            director.draw(*drawing->renderer());
            drawing->endFrame();
            std::string name = std::string(picture.name) + "-" + screen.name + ".png";
            // Screen names contain spaces: "out of moves" at 16x9 is saved as
            // "16x9-out-of-moves.png".
            std::replace(name.begin(), name.end(), ' ', '-');
            EXPECT_TRUE(drawing->capture().savePng((folder / name).string())) << name;
        }
        // The drawing platform is destroyed at the end of this pass, so the scene, the cached
        // frames and the installed Graphics are let go while it still exists.
        director.reset();
        engine::SpriteFrameCache::shared().clear();
        engine::Graphics::install(nullptr);
    }
}

}  // namespace
