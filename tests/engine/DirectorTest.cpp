#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Layer.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::FakeRenderer;

namespace {

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, FadeReplacesTheSceneAfterItsDuration) {
    auto& director = Director::shared();
    Ref<Scene> next = Scene::create();
    director.replaceScene(next, 0.5f);
    EXPECT_EQ(director.runningScene(), next.get());
    EXPECT_TRUE(director.isInTransition());
    run(2, 0.1f);
    EXPECT_TRUE(scene->isRunning());  // both scenes are on the stage while fading
    EXPECT_TRUE(next->isRunning());
    FakeRenderer early;
    director.draw(early);
    ASSERT_FALSE(early.calls.empty());
    EXPECT_GT(early.calls.back().vertices[0].color.a, 0);  // the colour covers the old scene
    run(2, 0.1f);
    EXPECT_TRUE(scene->isRunning());
    run(1, 0.1f);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(director.isInTransition());
    // Once done, the old scene is let go.
    Weak<Scene> old = scene;
    scene.reset();
    run(1, 0.016f);
    EXPECT_TRUE(old.expired());
}

TEST_F(DirectorTest, PlainReplaceHappensAtTheStartOfTheNextFrame) {
    auto& director = Director::shared();
    Ref<Scene> next = Scene::create();
    director.replaceScene(next);
    EXPECT_TRUE(scene->isRunning());
    run(1, 0.016f);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
}

TEST_F(DirectorTest, ResolutionPoliciesGiveTheVisibleArea) {
    auto& director = Director::shared();
    struct Case {
        ResolutionPolicy policy;
        Size window;
        float scale;
        Size visible;
    };
    const Case cases[] = {
        {ResolutionPolicy::FixedWidth, {540, 960}, 0.5f, {1080, 1920}},
        {ResolutionPolicy::FixedWidth, {540, 1200}, 0.5f, {1080, 2400}},
        {ResolutionPolicy::FixedHeight, {1200, 1920}, 1.0f, {1200, 1920}},
        {ResolutionPolicy::FixedHeight, {768, 1024}, 1024.0f / 1920.0f, {1440, 1920}},
        {ResolutionPolicy::FixedWidthPillarbox, {540, 1260}, 0.5f, {1080, 2520}},
        {ResolutionPolicy::FixedWidthPillarbox, {1920, 1080}, 1080.0f / 1920.0f, {1080, 1920}},
        {ResolutionPolicy::FixedWidthPillarbox, {360, 360}, 360.0f / 1920.0f, {1080, 1920}},
    };
    for (const Case& c : cases) {
        director.setDesignResolution({1080, 1920}, c.policy);
        director.setFrameSize(c.window);
        EXPECT_FLOAT_EQ(director.contentScale(), c.scale);
        EXPECT_NEAR(director.visibleSize().width, c.visible.width, 1e-2f);
        EXPECT_NEAR(director.visibleSize().height, c.visible.height, 1e-2f);
    }
    director.setDesignResolution({1080, 1920}, ResolutionPolicy::FixedWidth);
    director.setFrameSize({540, 960});
    EXPECT_EQ(director.windowToDesign({0, 960}), Vec2(0, 0));
    EXPECT_EQ(director.windowToDesign({270, 0}), Vec2(540, 1920));
    EXPECT_EQ(Layer::create()->contentSize(), Size(1080, 1920));
    // Pillarbox: the design area keeps its height and sits in the middle of a wide window.
    director.setDesignResolution({1080, 1920}, ResolutionPolicy::FixedWidthPillarbox);
    director.setFrameSize({1920, 1080});
    const Rect wide = director.viewRect();
    EXPECT_NEAR(wide.size.height, 1920, 1e-2f);
    EXPECT_NEAR(wide.size.width, 1920 * 1920 / 1080.0f, 1e-2f);
    EXPECT_NEAR(wide.origin.x, (1080 - wide.size.width) / 2, 1e-2f);
    EXPECT_NEAR(director.windowToDesign({960, 540}).x, 540, 1e-2f);
    EXPECT_NEAR(director.windowToDesign({960, 540}).y, 960, 1e-2f);
    director.setDesignResolution({1080, 1920}, ResolutionPolicy::FixedWidth);
    director.setFrameSize({540, 960});
    enginetest::LogCapture logs;
    director.setFrameSize({0, 0});  // a strange window report changes nothing
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_FLOAT_EQ(director.contentScale(), 0.5f);
}

// A scene laid out for one window shape stays whole, centred, when the window changes shape under
// it; the next scene takes the new shape.
TEST_F(DirectorTest, ASceneBuiltBeforeAResizeIsFittedWholeIntoTheWindow) {
    auto& director = Director::shared();
    director.setDesignResolution({1080, 1920}, ResolutionPolicy::FixedWidthPillarbox);
    director.setFrameSize({540, 1260});  // tall: the scene is laid out 2520 units high
    Ref<Scene> tall = Scene::create();
    director.replaceScene(tall);
    run(1, 0.016f);
    director.setFrameSize({1920, 1080});
    EXPECT_EQ(director.visibleSize(), Size(1080, 1920));  // new scenes get the new shape
    const Rect view = director.viewRect();
    EXPECT_NEAR(view.size.height, 2520, 1e-2f);  // the tall scene is still seen top to bottom
    EXPECT_NEAR(view.origin.y, 0, 1e-2f);
    EXPECT_NEAR(view.origin.x + view.size.width / 2, 540, 1e-2f);
    EXPECT_NEAR(director.viewScale(), 1080 / 2520.0f, 1e-4f);
    director.setFrameSize({540, 960});
    director.setDesignResolution({1080, 1920}, ResolutionPolicy::FixedWidth);
}

}  // namespace
