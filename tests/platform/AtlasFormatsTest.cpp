// Atlases written by the common texture-packer tools: rotated and trimmed frames, in both key
// schemes, draw exactly like the picture they were cut from; broken frames are logged one by one and
// the rest of the atlas loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "OffscreenStage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// 540 x 960 pixels: one pixel is two design units, so a sprite at scale 2 shows one texel per pixel.
const engine::Size kPicture{540, 960};
const engine::Vec2 kCentre{540, 960};
// picture.png is 40 x 24 (its visible part 30 x 16 at (4, 3)); centred on pixel (270, 480) it covers
// pixels 250..289 x 468..491. The compared area adds a rim of 3 pixels.
const int kLeft = 247, kTop = 465, kWidth = 46, kHeight = 30;

// The visible part on screen: pixels 254..283 x 471..486.
const int kVisibleLeft = 254, kVisibleTop = 471, kVisibleWidth = 30, kVisibleHeight = 16;
// The software renderer draws a turned texture through its triangle path, which may land a texel
// off, so there only the mean colours of the visible part's quarters are compared: one texel moves
// them by at most 13 levels, a wrong turn or mirror by 50 and more.
const int kQuarterTolerance = 16;

struct Flip {
    bool x, y;
};
const Flip kFlips[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// packed.png holds the picture whole and upright, its visible part turned a quarter clockwise, and
// its visible part upright; both lists describe those three frames, one of them with an alias.
const char* const kFrames[] = {"frame_upright.png", "frame_turned.png", "frame_trimmed.png",
                               "rect_upright.png",  "rect_turned.png",  "rect_turned_again.png",
                               "rect_trimmed.png"};

class AtlasFormats : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        stage = std::make_unique<OffscreenStage>(GetParam(), kPicture);
        ASSERT_TRUE(stage->ready());
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().clear();
        stage.reset();
    }

    engine::Screenshot drawAlone(const engine::Ref<engine::Sprite>& sprite, const Flip& flip) {
        auto scene = engine::Scene::create();
        sprite->setPosition(kCentre);
        sprite->setScale(2.0f);
        sprite->setFlippedX(flip.x);
        sprite->setFlippedY(flip.y);
        scene->addChild(sprite);
        return stage->draw(scene);
    }

    std::unique_ptr<OffscreenStage> stage;
};

// Empty when both pictures agree on every pixel of the compared area, else the first difference.
std::string difference(const engine::Screenshot& want, const engine::Screenshot& got) {
    const auto off = [](int a, int b) { return a != b; };
    for (int y = kTop; y < kTop + kHeight; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            const engine::Color4B a = want.pixel(x, y), b = got.pixel(x, y);
            if (off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) || off(a.a, b.a)) {
                std::ostringstream out;
                out << "pixel (" << x << "," << y << ") is (" << int(b.r) << "," << int(b.g) << ","
                    << int(b.b) << ") instead of (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ")";
                return out.str();
            }
        }
    }
    return {};
}

// Empty when the mean colours of the four quarters of the visible part agree within kQuarterTolerance.
std::string quarterDifference(const engine::Screenshot& want, const engine::Screenshot& got) {
    const int halfW = kVisibleWidth / 2, halfH = kVisibleHeight / 2;
    for (int q = 0; q < 4; ++q) {
        const int left = kVisibleLeft + (q % 2) * halfW, top = kVisibleTop + (q / 2) * halfH;
        long sum[2][3] = {};
        for (int y = top; y < top + halfH; ++y) {
            for (int x = left; x < left + halfW; ++x) {
                const engine::Color4B p[2] = {want.pixel(x, y), got.pixel(x, y)};
                for (int i = 0; i < 2; ++i) {
                    sum[i][0] += p[i].r;
                    sum[i][1] += p[i].g;
                    sum[i][2] += p[i].b;
                }
            }
        }
        for (int c = 0; c < 3; ++c) {
            const long a = sum[0][c] / (halfW * halfH), b = sum[1][c] / (halfW * halfH);
            if (std::abs(a - b) > kQuarterTolerance)
                return "quarter " + std::to_string(q) + " channel " + std::to_string(c) + ": " +
                       std::to_string(b) + " instead of " + std::to_string(a);
        }
    }
    return {};
}

TEST_P(AtlasFormats, RotatedAndTrimmedFramesDrawLikeTheWholePicture) {
    auto& frames = engine::SpriteFrameCache::shared();
    EXPECT_EQ(frames.addFramesFromFile("atlas_frame.plist"), 3);
    EXPECT_EQ(frames.addFramesFromFile("atlas_texture_rect.plist"), 3);
    for (const Flip& flip : kFlips) {
        const engine::Screenshot want = drawAlone(engine::Sprite::createWithFile("picture.png"), flip);
        // Not all black: the comparison has something to compare.
        ASSERT_NE(want.pixel(kLeft + 10, kTop + 10).b, 0);
        for (const char* name : kFrames) {
            SCOPED_TRACE(std::string(name) + (flip.x ? " flipped x" : "") + (flip.y ? " flipped y" : ""));
            auto sprite = engine::Sprite::createWithFrameName(name);
            ASSERT_TRUE(sprite->spriteFrame());
            EXPECT_EQ(sprite->contentSize(), engine::Size(40, 24));
            const engine::Screenshot got = drawAlone(sprite, flip);
            const bool software = GetParam();
            if (software && sprite->spriteFrame()->isRotated()) {
                EXPECT_EQ(quarterDifference(want, got), "");
            } else {
                EXPECT_EQ(difference(want, got), "");
            }
        }
    }
}

TEST_P(AtlasFormats, BrokenFramesAreLoggedOneByOneAndTheRestLoads) {
    LogCapture logs;
    EXPECT_EQ(engine::SpriteFrameCache::shared().addFramesFromFile("atlas_bad_frames.plist"), 1);
    // Outside the texture; fits upright but not turned; a rectangle of three numbers; not a number;
    // a number beyond a float; kept part placed past its source's edge; empty.
    const char* const broken[] = {"bad_outside.png", "bad_turn.png",   "bad_text.png", "bad_number.png",
                                  "bad_huge.png",    "bad_source.png", "bad_empty.png"};
    for (const char* name : broken) {
        EXPECT_EQ(logs.count(std::string("'") + name + "'"), 1) << name;
    }
    EXPECT_EQ(logs.lines.size(), std::size(broken));
    EXPECT_EQ(logs.count("atlas_bad_frames.plist"), static_cast<int>(std::size(broken)));
    EXPECT_EQ(logs.count("rotated"), 1);
    const engine::Screenshot want = drawAlone(engine::Sprite::createWithFile("picture.png"), kFlips[0]);
    EXPECT_EQ(difference(want, drawAlone(engine::Sprite::createWithFrameName("bad_fine.png"), kFlips[0])),
              "");
}

INSTANTIATE_TEST_SUITE_P(Renderers, AtlasFormats, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Best";
                         });

}  // namespace
