#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::FakeRenderer;
using enginetest::LogCapture;

namespace {

// An atlas whose picture is a real PNG file: its frames are known at once, the picture is decoded
// on the first draw.
class DeferredAtlasTest : public EngineTest {
  protected:
    void TearDown() override {
        TextureCache::shared().clear();
        EngineTest::TearDown();
    }
    FakeRenderer drawFrame() {
        FakeRenderer renderer;
        Director::shared().draw(renderer);
        return renderer;
    }
};

TEST_F(DeferredAtlasTest, FramesAreKnownBeforeThePictureIsDecoded) {
    LogCapture logs;
    EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile(fixture("deferred_atlas.plist")), 2);
    EXPECT_EQ(graphics->loads, 0);
    // The frame leaving the picture is found from the PNG header alone.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("beyond.png"), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("256x128"), std::string::npos) << logs.lines[0];

    Ref<Sprite> left = Sprite::createWithFrameName("left.png");
    Ref<Sprite> right = Sprite::createWithFrameName("right.png");
    EXPECT_EQ(left->contentSize(), Size(128, 128));
    EXPECT_EQ(right->spriteFrame()->rect(), Rect(128, 0, 128, 128));
    EXPECT_EQ(graphics->loads, 0);

    // Drawing loads the picture once for every frame of the atlas.
    scene->addChild(left);
    scene->addChild(right);
    FakeRenderer r = drawFrame();
    EXPECT_EQ(graphics->loads, 1);
    ASSERT_EQ(r.calls.size(), 2u);
    ASSERT_TRUE(r.calls[0].texture);
    EXPECT_EQ(r.calls[0].texture, r.calls[1].texture);
    EXPECT_EQ(r.calls[0].texture->width(), 256);
    EXPECT_FLOAT_EQ(r.calls[1].vertices[0].texCoord.x, 0.5f);
    drawFrame();
    EXPECT_EQ(graphics->loads, 1);
}

TEST_F(DeferredAtlasTest, AskingForTheTextureLoadsItBeforeAnyDraw) {
    SpriteFrameCache::shared().addFramesFromFile(fixture("deferred_atlas.plist"));
    Ref<Sprite> sprite = Sprite::createWithFrameName("left.png");
    Texture* texture = sprite->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(graphics->loads, 1);
    // A second reading of the same list finds the picture loaded and shares it.
    SpriteFrameCache::shared().addFramesFromFile(fixture("deferred_atlas.plist"));
    EXPECT_EQ(Sprite::createWithFrameName("right.png")->texture(), texture);
    EXPECT_EQ(graphics->loads, 1);
}

TEST_F(DeferredAtlasTest, APictureFileIsSizedAtOnceAndDecodedOnItsFirstDraw) {
    Ref<Sprite> picture = Sprite::createWithFile(fixture("deferred_atlas.png"));
    EXPECT_EQ(picture->contentSize(), Size(256, 128));
    EXPECT_EQ(graphics->loads, 0);
    scene->addChild(picture);
    FakeRenderer r = drawFrame();
    EXPECT_EQ(graphics->loads, 1);
    ASSERT_EQ(r.calls.size(), 1u);
    ASSERT_TRUE(r.calls[0].texture);
    EXPECT_EQ(r.calls[0].texture->width(), 256);
    // Once loaded, a new sprite of the same file shares the texture at once.
    EXPECT_EQ(Sprite::createWithFile(fixture("deferred_atlas.png"))->texture(), r.calls[0].texture);
    EXPECT_EQ(graphics->loads, 1);
}

TEST_F(DeferredAtlasTest, APictureNoSceneShowsIsReleasedAndLoadsAgainWhenShownAgain) {
    SpriteFrameCache::shared().addFramesFromFile(fixture("deferred_atlas.plist"));
    const std::string picture = fixture("deferred_atlas.png");
    const auto showScene = [&](const std::vector<std::string>& frames) {
        Ref<Scene> next = Scene::create();
        for (const std::string& frame : frames) next->addChild(Sprite::createWithFrameName(frame));
        Director::shared().replaceScene(next);
        run(1, 0.1f);
        drawFrame();
    };
    showScene({"left.png"});
    EXPECT_EQ(graphics->loads, 1);
    // The next scene shows the same picture: it is kept across the switch.
    showScene({"right.png"});
    EXPECT_TRUE(TextureCache::shared().isLoaded(picture));
    EXPECT_EQ(graphics->loads, 1);
    // A sprite kept outside every scene keeps its picture too.
    Ref<Sprite> kept = Sprite::createWithFrameName("left.png");
    kept->texture();
    showScene({});
    EXPECT_TRUE(TextureCache::shared().isLoaded(picture));
    kept = nullptr;
    // Nothing shows it any more: it goes once the scene that showed it has left.
    showScene({});
    EXPECT_FALSE(TextureCache::shared().isLoaded(picture));
    // Its frames stay known and load it again on their next draw.
    showScene({"left.png", "right.png"});
    EXPECT_EQ(graphics->loads, 2);
    EXPECT_TRUE(TextureCache::shared().isLoaded(picture));
}

}  // namespace
