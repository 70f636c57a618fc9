// Ground tiles: strength lost per hit, the reports to the owner, the picture by strength.

#include "PieceFixture.h"

namespace {

using GroundBlockTest = PieceFixture;

TEST_F(GroundBlockTest, EachHitCostsOneStrengthAndTheLastRemovesTheTile) {
    struct Case {
        int type;
        int level;
        int score;
    };
    // The score depends on the type and not on the strength: ice gives 30 at both strength 2 and
    // strength 3.
    const Case cases[] = {{GROUND_ICE, 2, 30}, {GROUND_BUBBLE, 1, 100}, {GROUND_ICE, 3, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.level);
        // The owner is shared by all cases, so its reports are cleared to keep the counts below
        // per tile.
        owner.groundReports.clear();
        engine::Ref<GroundBlock> tile = GroundBlock::create(3, 5, c.type, c.level, &owner);
        // The tile needs a parent here, or the later check that the last hit detached it would
        // prove nothing.
        container->addChild(tile);
        EXPECT_EQ(tile->getHash(), 3 * 9 + 5);
        EXPECT_EQ(tile->getScore(), c.score);
        for (int level = c.level; level >= 1; --level) {
            EXPECT_EQ(frameOfChild(tile.get(), GroundBlock::kTagImage),
                      frame(FrameNames::ground(c.type, level)));
            EXPECT_FALSE(tile->isDead());
            EXPECT_TRUE(tile->canCrush());
            tile->onCrush();
            ASSERT_EQ(owner.groundReports.back().tile, tile.get());
            // The report carries the strength from before the hit: a tile of strength 2 reports 2,
            // then 1.
            EXPECT_EQ(owner.groundReports.back().level, level);
        }
        EXPECT_EQ(owner.groundReports.size(), static_cast<size_t>(c.level));
        EXPECT_TRUE(tile->isDead());
        EXPECT_FALSE(tile->canCrush());
        // The last hit takes the tile out of the scene, but the local reference keeps the object
        // alive for the checks that follow.
        EXPECT_EQ(tile->parent(), nullptr);

        // A hit on a dead tile is ignored, so the number of reports stays equal to the starting
        // strength.
        tile->onCrush();
        EXPECT_EQ(owner.groundReports.size(), static_cast<size_t>(c.level));
    }
}

TEST_F(GroundBlockTest, ATileSitsOnItsCellUnderItsImage) {
    engine::Ref<GroundBlock> tile = GroundBlock::create(0, 8, GROUND_BUBBLE, 1, &owner);
    // Cells are 115 wide with their centre at the whole number 57, so column 8 gives x = 920 + 57
    // = 977.
    EXPECT_EQ(tile->position(), (engine::Vec2{8 * 115.0f + 57.0f, 57.0f}));
    EXPECT_EQ(tile->contentSize(), (engine::Size{115.0f, 115.0f}));
    engine::Node* image = tile->childByTag(GroundBlock::kTagImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->localZOrder(), GroundBlock::kZImage);
    EXPECT_EQ(image->position(), (engine::Vec2{57.0f, 57.0f}));
}

TEST_F(GroundBlockTest, ATileWithoutStrengthTakesNoHitAndSaysSo) {
    engine::Ref<GroundBlock> tile = GroundBlock::create(1, 1, GROUND_BUBBLE, 0, &owner);
    // Creation still succeeds with strength 0; the tile only logs it, shows no image and ignores
    // hits.
    EXPECT_TRUE(logged("GROUND TILE at 1, 1 has strength 0"));
    EXPECT_FALSE(tile->canCrush());
    tile->onCrush();
    EXPECT_TRUE(owner.groundReports.empty());
    EXPECT_EQ(tile->childByTag(GroundBlock::kTagImage), nullptr);
}

}  // namespace
