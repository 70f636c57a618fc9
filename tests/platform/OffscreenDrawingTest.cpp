#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "LogCapture.h"
#include "OffscreenStage.h"
#include "TempFolder.h"
#include "engine/ClippingNode.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

// The picture is 540 x 960 pixels: half the design size, so one pixel is two design units, and
// the design centre (540, 960) lands on pixel (270, 480).
const engine::Size kPicture{540, 960};
const engine::Vec2 kCentre{540, 960};
const int kCentreX = 270;
const int kCentreY = 480;

// quadrants.png: 64 x 64, top-left red, top-right green, bottom-left blue, bottom-right white.
const engine::Color4B kRed{255, 0, 0, 255};
const engine::Color4B kGreen{0, 255, 0, 255};
const engine::Color4B kBlue{0, 0, 255, 255};
const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kBlack{0, 0, 0, 255};

::testing::AssertionResult near(const engine::Color4B& got, const engine::Color4B& want, int tolerance = 8) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
               << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a)
               << ")";
    }
    return ::testing::AssertionSuccess();
}

// Runs once with the best offscreen renderer the machine has and once with the software one.
class OffscreenDrawing : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        stage = std::make_unique<OffscreenStage>(GetParam(), kPicture);
        ASSERT_TRUE(stage->ready());
    }
    void TearDown() override { stage.reset(); }

    engine::Ref<engine::Sprite> quadrants() {
        auto sprite = engine::Sprite::createWithFile("quadrants.png");
        sprite->setPosition(kCentre);
        return sprite;
    }

    engine::Screenshot draw(const engine::Ref<engine::Scene>& scene) { return stage->draw(scene); }

    std::unique_ptr<OffscreenStage> stage;
};

TEST_P(OffscreenDrawing, SpriteLandsUprightWhereItWasPlaced) {
    auto scene = engine::Scene::create();
    scene->addChild(quadrants());
    const engine::Screenshot shot = draw(scene);
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    // 64 design units are 32 pixels: quadrant centres sit 8 pixels from the sprite's centre.
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY - 8), kRed));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 8, kCentreY - 8), kGreen));
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY + 8), kBlue));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 8, kCentreY + 8), kWhite));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 20, kCentreY), kBlack));
    EXPECT_TRUE(near(shot.pixel(10, 10), kBlack));
}

TEST_P(OffscreenDrawing, RotationTurnsClockwiseAndScaleGrows) {
    auto scene = engine::Scene::create();
    auto sprite = quadrants();
    sprite->setRotation(90.0f);
    sprite->setScale(2.0f);
    scene->addChild(sprite);
    const engine::Screenshot shot = draw(scene);
    // Now 64 pixels wide; a quarter turn clockwise moves the top-left quadrant to the top-right.
    EXPECT_TRUE(near(shot.pixel(kCentreX + 16, kCentreY - 16), kRed));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 16, kCentreY + 16), kGreen));
    EXPECT_TRUE(near(shot.pixel(kCentreX - 16, kCentreY - 16), kBlue));
    EXPECT_TRUE(near(shot.pixel(kCentreX - 16, kCentreY + 16), kWhite));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 36, kCentreY), kBlack));
}

// A white layer of the given design rectangle, for stencils.
engine::Ref<engine::LayerColor> block(float x, float y, float w, float h) {
    auto layer = engine::LayerColor::create(engine::Color4B::white(), w, h);
    layer->setPosition(x, y);
    return layer;
}

TEST_P(OffscreenDrawing, ClippingShowsChildrenOnlyInsideTheStencil) {
    auto scene = engine::Scene::create();
    // The stencil covers the sprite's left half (design x 508..540).
    auto clip = engine::ClippingNode::create(block(kCentre.x - 32, kCentre.y - 32, 32, 64));
    clip->addChild(quadrants());
    scene->addChild(clip);
    const engine::Screenshot shot = draw(scene);
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY - 8), kRed));
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY + 8), kBlue));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 8, kCentreY - 8), kBlack));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 8, kCentreY + 8), kBlack));
}

TEST_P(OffscreenDrawing, OverlappingStencilPartsDoNotDrawContentTwice) {
    auto scene = engine::Scene::create();
    auto stencil = engine::Node::create();
    stencil->addChild(block(kCentre.x - 40, kCentre.y - 40, 60, 80));
    stencil->addChild(block(kCentre.x - 20, kCentre.y - 40, 60, 80));  // overlaps the first in the middle
    auto clip = engine::ClippingNode::create(stencil);
    auto sprite = quadrants();
    sprite->setOpacity(128);
    clip->addChild(sprite);
    scene->addChild(clip);
    const engine::Screenshot shot = draw(scene);
    // Half-transparent red over black is (128, 0, 0) whether or not the point is in the overlap;
    // drawing it twice would give about 191.
    const engine::Color4B halfRed{128, 0, 0, 255};
    EXPECT_TRUE(near(shot.pixel(kCentreX - 14, kCentreY - 8), halfRed));  // first part only
    EXPECT_TRUE(near(shot.pixel(kCentreX - 4, kCentreY - 8), halfRed));   // both parts
}

TEST_P(OffscreenDrawing, NestedClipsKeepOnlyWhatBothStencilsCover) {
    auto scene = engine::Scene::create();
    auto outer = engine::ClippingNode::create(block(kCentre.x - 32, kCentre.y - 32, 32, 64));  // left half
    auto inner = engine::ClippingNode::create(block(kCentre.x - 32, kCentre.y, 64, 32));       // top half
    inner->addChild(quadrants());
    outer->addChild(inner);
    scene->addChild(outer);
    // Something drawn after the clips is not clipped any more.
    auto after = quadrants();
    after->setPosition(kCentre.x + 200, kCentre.y);
    scene->addChild(after);
    const engine::Screenshot shot = draw(scene);
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY - 8), kRed));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 8, kCentreY - 8), kBlack));
    EXPECT_TRUE(near(shot.pixel(kCentreX - 8, kCentreY + 8), kBlack));
    EXPECT_TRUE(near(shot.pixel(kCentreX + 100 + 8, kCentreY + 8), kWhite));
}

TEST_P(OffscreenDrawing, BrokenPictureIsLoggedAndDrawsNothing) {
    LogCapture logs;
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithFile("broken.png");
    sprite->setPosition(kCentre);
    scene->addChild(sprite);
    const engine::Screenshot shot = draw(scene);
    EXPECT_EQ(logs.count("broken.png"), 1);
    EXPECT_TRUE(near(shot.pixel(kCentreX, kCentreY), kBlack));
}

// Pictures decoded ahead on workers are the pictures loaded as usual; a broken one is logged once.
TEST_P(OffscreenDrawing, PicturesDecodedAheadDrawAsLoadedOnes) {
    auto usual = engine::Scene::create();
    usual->addChild(quadrants());
    const engine::Screenshot loaded = draw(usual);
    engine::Director::shared().reset();
    engine::TextureCache::shared().clear();

    LogCapture logs;
    engine::Graphics::shared().decodeAhead({"quadrants.png", "broken.png", "quadrants.png"});
    auto ahead = engine::Scene::create();
    ahead->addChild(quadrants());
    auto broken = engine::Sprite::createWithFile("broken.png");
    broken->setPosition(10, 10);
    ahead->addChild(broken);
    EXPECT_EQ(draw(ahead).rgba(), loaded.rgba());
    EXPECT_EQ(logs.count("broken.png"), 1);
}

// A header may claim a picture of gigabytes: it is refused before anything is decoded.
TEST_P(OffscreenDrawing, PictureBeyondTheRendererIsRefusedBeforeDecoding) {
    TempFolder folder;
    // PNG: a 65536 x 65536 header and a few bytes; JPEG: a frame of 65535 x 65535; then no picture.
    folder.write("huge.png",
                 std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\0\0\0\x01\0\0\x08\x06\0\0\0", 29) +
                     std::string(64, '\0'));
    folder.write("huge.jpg",
                 std::string("\xff\xd8\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03", 12) + std::string(64, '\0'));
    folder.write("other.gif", "GIF89a" + std::string(64, '\0'));
    engine::FileUtils::shared().setResourceRoot(folder.path());
    LogCapture logs;
    EXPECT_FALSE(engine::Graphics::shared().loadTexture("huge.png"));
    EXPECT_FALSE(engine::Graphics::shared().loadTexture("huge.jpg"));
    EXPECT_FALSE(engine::Graphics::shared().loadTexture("other.gif"));
    EXPECT_EQ(logs.count("is 65536x65536, larger than"), 1);
    EXPECT_EQ(logs.count("is 65535x65535, larger than"), 1);
    EXPECT_EQ(logs.count("\"other.gif\" is not a PNG or JPEG picture"), 1);
}

TEST_P(OffscreenDrawing, TextIsMeasuredAndDrawnWithItsOutline) {
    auto scene = engine::Scene::create();
    auto plain = engine::Label::createWithSystemFont("Glint", "Sans", 80.0f);
    auto outlined = engine::Label::createWithSystemFont("Glint", "Sans", 80.0f);
    outlined->enableOutline(engine::Color4B{0, 0, 255, 255}, 4.0f);
    EXPECT_GT(plain->contentSize().width, 80.0f);
    EXPECT_GT(plain->contentSize().height, 40.0f);
    EXPECT_FLOAT_EQ(outlined->contentSize().width, plain->contentSize().width + 8.0f);
    outlined->setPosition(kCentre);
    scene->addChild(outlined);
    const engine::Screenshot shot = draw(scene);
    int white = 0;
    int blue = 0;
    for (int y = kCentreY - 30; y < kCentreY + 30; ++y) {
        for (int x = kCentreX - 80; x < kCentreX + 80; ++x) {
            const engine::Color4B p = shot.pixel(x, y);
            white += near(p, kWhite, 40) ? 1 : 0;
            blue += near(p, kBlue, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(blue, 50);
}

INSTANTIATE_TEST_SUITE_P(Renderers, OffscreenDrawing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Best";
                         });

}  // namespace
