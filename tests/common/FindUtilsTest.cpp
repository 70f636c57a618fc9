/*
 * Pins down the arithmetic the board relies on: cell centres and hashes, the height of the board
 * above the screen bottom, the combination and ranking of special codes, and the star scores. Most
 * checks call a function and compare plain numbers. The screen tests also change the frame size of
 * the shared director and put the old one back at the end. The last test loads real pictures, so
 * it first sets up resource paths and a headless platform and then takes them down again.
 */
#include <gtest/gtest.h>

#include "Common/FindUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"

#include <memory>

namespace {

// The arguments are row and column, but x comes from the column: row 2, column 5 lies at x = 5 *
// 115 + 57 = 632 and y = 2 * 115 + 57 = 287. The hash is row * 9 + column, so row 3, column 4
// gives 31.
TEST(FindUtils, CellCentresAndHashes) {
    EXPECT_EQ(FindUtils::getBlockPosition(0, 0), (engine::Vec2{57, 57}));
    EXPECT_EQ(FindUtils::getBlockPosition(8, 8), (engine::Vec2{977, 977}));
    EXPECT_EQ(FindUtils::getBlockPosition(2, 5), (engine::Vec2{5 * 115 + 57, 2 * 115 + 57}));
    EXPECT_EQ(FindUtils::getPositionHash(0, 0), 0);
    EXPECT_EQ(FindUtils::getPositionHash(3, 4), 31);
    EXPECT_EQ(FindUtils::getPositionHash(8, 8), 80);
}

// At a height of 1600 the bottom is 233.6 plus half of the 43.8 above 1556.2, which is 255.5. The
// same sum at 1920 would give 415.5, but the result stays at 333.6 there and at 2400.
TEST(FindUtils, BoardSitsHigherOnTallerScreensUpToItsLimit) {
    engine::Director& director = engine::Director::shared();
    const engine::Size savedFrame = director.frameSize();
    struct Case {
        engine::Size frame;
        float bottom;
    };
    // Fixed width: the visible height is frame height * 1080 / frame width.
    for (const Case& c : {Case{{1080, 1920}, 333.6f}, Case{{1080, 1600}, 200 + 33.6f + (1600 - 1556.2f) / 2},
                          Case{{1080, 2400}, 333.6f}}) {
        director.setFrameSize(c.frame);
        ASSERT_FLOAT_EQ(director.visibleSize().height, c.frame.height);
        EXPECT_NEAR(FindUtils::getBottomHeight(), c.bottom, 1e-3) << c.frame.height;
    }
    director.setFrameSize(savedFrame);
}

// Kind 0 means no combination. A plain gem combines only with a wild card, rows and columns count
// alike, and codes outside 3001 to 3005 give 0 even next to a wild card.
TEST(FindUtils, CombinationTableIsSymmetricAndClosedToOtherCodes) {
    const int none = 3001, column = 3002, row = 3003, cross = 3004, wild = 3005;
    struct Case {
        int a, b, kind;
    };
    for (const Case& c :
         {Case{none, none, 0}, Case{none, column, 0}, Case{none, cross, 0}, Case{none, wild, 1},
          Case{column, column, 2}, Case{row, column, 2}, Case{row, row, 2}, Case{column, cross, 3},
          Case{row, cross, 3}, Case{cross, cross, 4}, Case{column, wild, 5}, Case{row, wild, 5},
          Case{cross, wild, 6}, Case{wild, wild, 7}, Case{3006, wild, 0}, Case{3013, column, 0},
          Case{0, wild, 0}, Case{1, 2, 0}}) {
        EXPECT_EQ(FindUtils::getMagicMatchType(c.a, c.b), c.kind) << c.a << " x " << c.b;
        EXPECT_EQ(FindUtils::getMagicMatchType(c.b, c.a), c.kind) << c.b << " x " << c.a;
    }
}

// The comparison is strict, so equal ranks answer false both ways round.
TEST(FindUtils, SpecialRanksTreatRowAndColumnAlike) {
    EXPECT_FALSE(FindUtils::isMagicGreaterThan(3003, 3002));
    EXPECT_FALSE(FindUtils::isMagicGreaterThan(3002, 3003));
    EXPECT_TRUE(FindUtils::isMagicGreaterThan(3004, 3003));
    EXPECT_TRUE(FindUtils::isMagicGreaterThan(3003, 3001));
    EXPECT_TRUE(FindUtils::isMagicGreaterThan(3005, 3004));
    EXPECT_TRUE(FindUtils::isMagicGreaterThan(3006, 3005));
    EXPECT_FALSE(FindUtils::isMagicGreaterThan(3001, 3001));
}

TEST(FindUtils, StarThresholdsAreTenPointsPerStar) {
    for (int level : {1, 35, 70}) {
        EXPECT_EQ(FindUtils::getRatingScore(level, 1), 10);
        EXPECT_EQ(FindUtils::getRatingScore(level, 2), 20);
        EXPECT_EQ(FindUtils::getRatingScore(level, 3), 30);
    }
}

}  // namespace

namespace {

// Whole-screen pictures cover the display: 1920 high on the design screen, taller on taller phones.
TEST(FindUtilsPictures, BackgroundsCoverTallerScreensWithoutBars) {
    // Root and search path come first, because the picture factories below look their files up
    // through them.
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    engine::FileUtils::shared().setSearchPaths({"ipadhd"});
    engine::Platform::Config config;
    config.headless = true;
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(config);
    ASSERT_TRUE(platform);
    engine::Graphics::install(platform->createGraphics());
    engine::Director& director = engine::Director::shared();
    const engine::Size savedFrame = director.frameSize();
    for (const float frameHeight : {1920.0f, 2340.0f}) {
        director.setFrameSize({1080, frameHeight});
        const auto bg = FindUtils::getBg();
        EXPECT_NEAR(bg->contentSize().height * bg->scaleY(), frameHeight, 0.5f) << frameHeight;
        // The title picture keeps the design height; the background behind it covers the rest.
        const auto index = FindUtils::getIndex();
        EXPECT_NEAR(index->contentSize().height * index->scaleY(), 1920.0f, 0.5f) << frameHeight;
    }
    director.setFrameSize(savedFrame);
    // The graphics are uninstalled while the platform that created them still exists; the platform
    // itself goes at the end of the test.
    engine::Graphics::install(nullptr);
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().setResourceRoot("");
}

}  // namespace
