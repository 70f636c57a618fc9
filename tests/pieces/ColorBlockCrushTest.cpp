// Hits on pieces: how many hits each kind takes with its covers, when it is marked dead, the layer
// records handed to the owner, and the misuse the piece refuses.

#include <utility>

#include "PieceFixture.h"

namespace {

// The number of reports is also the expected number of hits, so a new row needs one entry for each
// hit, the destroying one included.
struct HitCase {
    const char* name;
    int baseType;
    std::vector<std::pair<int, int>> covers;  // added after creation, as a level does
    std::vector<coverCrushInfo> reports;      // what each hit, landed on its own, reports
};

// A report without a cover means that the piece itself was destroyed.
const coverCrushInfo kDestroyed{COVER_NONE, 0};

// A report carries the strength the layer had before the hit, so iron 2 gives 2, then 1, and a
// third hit destroys the gem. The egg differs: its last layer goes together with the bird, so
// strength 3 takes three hits, not four. With two covers, wood breaks before iron, and iron before
// the egg.
const HitCase kHitCases[] = {
    {"bare gem", BLOCK_GEM, {}, {kDestroyed}},
    {"gem in iron 2", BLOCK_GEM, {{COVER_IRON, 2}}, {{COVER_IRON, 2}, {COVER_IRON, 1}, kDestroyed}},
    {"gem in wood 1", BLOCK_GEM, {{COVER_WOOD, 1}}, {{COVER_WOOD, 1}, kDestroyed}},
    {"gem in iron 1 and wood 2",
     BLOCK_GEM,
     {{COVER_WOOD, 2}, {COVER_IRON, 1}},
     {{COVER_WOOD, 2}, {COVER_WOOD, 1}, {COVER_IRON, 1}, kDestroyed}},
    {"bare stone", BLOCK_STONE, {}, {kDestroyed}},
    {"stone in wood 3",
     BLOCK_STONE,
     {{COVER_WOOD, 3}},
     {{COVER_WOOD, 3}, {COVER_WOOD, 2}, {COVER_WOOD, 1}, kDestroyed}},
    {"bird in its egg", BLOCK_BIRD, {}, {{COVER_EGG, 3}, {COVER_EGG, 2}, kDestroyed}},
    {"bird in its egg under iron",
     BLOCK_BIRD,
     {{COVER_IRON, 1}},
     {{COVER_IRON, 1}, {COVER_EGG, 3}, {COVER_EGG, 2}, kDestroyed}},
    {"cookie with two layers",
     BLOCK_COOKIE,
     {{COVER_COOKIE, 2}},
     {{COVER_COOKIE, 2}, {COVER_COOKIE, 1}, kDestroyed}},
    {"bare treasure", BLOCK_SYMBOL, {}, {kDestroyed}},
    {"treasure in wood 1", BLOCK_SYMBOL, {{COVER_WOOD, 1}}, {{COVER_WOOD, 1}, kDestroyed}},
};

class ColorBlockCrushTest : public PieceFixture, public ::testing::WithParamInterface<HitCase> {
  protected:
    // The bird gets its egg at creation, so its row lists only additional covers. Gems are built
    // with a fixed colour.
    engine::Ref<ColorBlock> build(const HitCase& c) {
        engine::Ref<ColorBlock> block;
        if (c.baseType == BLOCK_GEM) {
            block = ColorBlock::createFixedGem(4, 4, 2, &owner);
        } else if (c.baseType == BLOCK_BIRD) {
            block = ColorBlock::createBlock(4, 4, BLOCK_BIRD, COVER_EGG, 3, &owner);
        } else {
            block = ColorBlock::createBlock(4, 4, c.baseType, COVER_NONE, 0, &owner);
        }
        for (const auto& [type, level] : c.covers) block->addCover(type, level);
        return place(block);
    }
};

TEST_P(ColorBlockCrushTest, EachHitBreaksOneLayerAndTheLastDestroys) {
    const HitCase& c = GetParam();
    engine::Ref<ColorBlock> block = build(c);
    const int hits = static_cast<int>(c.reports.size());
    ASSERT_EQ(block->getMaxCrushCount(), hits);

    for (int i = 0; i < hits; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(block->isDead());
        // The reason has to be set before the hit is scheduled; otherwise a BUG line is logged,
        // and the last check of this test would fail.
        block->setCrushReason(CRUSH_REASON_SWAP, i + 1);
        block->doCrushWithDelay(0.0f);
        // Marked the moment the destroying hit is scheduled, before it lands.
        EXPECT_EQ(block->isDead(), i == hits - 1);
        EXPECT_TRUE(block->hasCrushMark());
        // A hit with no delay lands only when time advances, and two frames are enough for it to
        // land and be reported before the next one is scheduled.
        run(kFrame * 2);
        EXPECT_FALSE(block->hasCrushMark());
        ASSERT_EQ(owner.blockReports.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(owner.blockReports.back().info, c.reports[i]);
        EXPECT_EQ(owner.blockReports.back().block, block.get());
    }
    // The total must reach 0 for the bird as well, although no report names the last layer of its
    // egg.
    EXPECT_EQ(block->getCoverLevelTotal(), 0);
    // The destruction plays for 0.4 s, then the piece leaves the board by itself.
    EXPECT_EQ(block->parent(), container.get());
    run(0.45f);
    EXPECT_EQ(block->parent(), nullptr);
    EXPECT_FALSE(logged("BUG"));
}

TEST_P(ColorBlockCrushTest, HitsScheduledTogetherReportOnceWhenAllHaveLanded) {
    const HitCase& c = GetParam();
    engine::Ref<ColorBlock> block = build(c);
    const int hits = static_cast<int>(c.reports.size());
    block->setCrushReason(CRUSH_REASON_LINE, 0);
    // No time passes between these calls, so all hits are pending at once. With three hits they
    // land at 0, 0.1 and 0.2 s.
    for (int i = 0; i < hits; ++i) block->doCrushWithDelay(0.1f * i);
    EXPECT_TRUE(block->isDead());
    // The count goes up when a hit is scheduled, not when it lands, which is how the piece knows
    // that it is already due to die.
    EXPECT_EQ(block->getCrushCount(), hits);
    run(0.1f * (hits - 1) + kFrame * 2);
    // The owner hears nothing while hits are still pending. The layers broken on the way are not
    // reported one by one; the single report describes the final state.
    ASSERT_EQ(owner.blockReports.size(), 1u);
    EXPECT_EQ(owner.blockReports[0].info, kDestroyed);
    EXPECT_TRUE(owner.blockReports[0].deadAtReport);
}

// googletest allows only letters, digits and underscores in these names, so "gem in iron 2"
// becomes gem_in_iron_2. The names in the table must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Kinds, ColorBlockCrushTest, ::testing::ValuesIn(kHitCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

using ColorBlockHitTest = PieceFixture;

// The delay is 0.3 s, so nothing may be reported at 0.25 s and exactly one report must be there at
// 0.35 s.
TEST_F(ColorBlockHitTest, AHitLandsAfterItsDelay) {
    engine::Ref<ColorBlock> block = place(ColorBlock::createFixedGem(0, 0, 1, &owner));
    block->setCrushReason(CRUSH_REASON_COLOR, 0);
    block->doCrushWithDelay(0.3f);
    run(0.25f);
    EXPECT_TRUE(owner.blockReports.empty());
    run(0.1f);
    EXPECT_EQ(owner.blockReports.size(), 1u);
}

TEST_F(ColorBlockHitTest, ADeadPieceRefusesFurtherHits) {
    engine::Ref<ColorBlock> block = place(ColorBlock::createFixedGem(0, 0, 1, &owner));
    block->setCrushReason(CRUSH_REASON_SWAP, 1);
    block->doCrushWithDelay(0.0f);
    // The first hit has not landed yet, but it has already marked the piece dead, so this call is
    // refused and neither the count nor the reports grow.
    block->doCrushWithDelay(0.0f);
    EXPECT_TRUE(logged("SHOULD NOT CALL CRUSH ANYMORE, bug?"));
    EXPECT_EQ(block->getCrushCount(), 1);
    run(0.1f);
    EXPECT_EQ(owner.blockReports.size(), 1u);
    EXPECT_FALSE(logged("BUG!!!!!"));
}

// A missing reason is only logged, unlike a hit on a dead piece, which is refused.
TEST_F(ColorBlockHitTest, AHitWithoutReasonIsLoggedAndStillLands) {
    engine::Ref<ColorBlock> block = place(ColorBlock::createFixedGem(0, 0, 1, &owner));
    block->doCrushWithDelay(0.0f);
    EXPECT_TRUE(logged("BUG: CRUSH REASON NOT SET..."));
    run(0.1f);
    EXPECT_EQ(owner.blockReports.size(), 1u);
}

TEST_F(ColorBlockHitTest, PiecesThatAreNoKindCannotBeHit) {
    engine::Ref<ColorBlock> block = place(ColorBlock::createBlock(0, 0, BLOCK_NONE, COVER_NONE, 0, &owner));
    EXPECT_FALSE(block->canCrush());
    // With a maximum of 0 there is no hit left to take, so the first call meets the same refusal
    // as a dead piece, and the piece is not marked dead.
    EXPECT_EQ(block->getMaxCrushCount(), 0);
    block->setCrushReason(CRUSH_REASON_LINE, 0);
    block->doCrushWithDelay(0.0f);
    EXPECT_TRUE(logged("SHOULD NOT CALL CRUSH ANYMORE, bug?"));
    EXPECT_FALSE(block->isDead());
}

// The first stop falls between scheduling and landing, the second between landing and removal.
// Neither step may therefore depend on an action that stopAllActions cancels, or the piece would
// stay on the board for good.
TEST_F(ColorBlockHitTest, StoppingThePieceAnimationsLosesNoHitAndNoRemoval) {
    engine::Ref<ColorBlock> block = place(ColorBlock::createFixedGem(2, 2, 3, &owner));
    block->setCrushReason(CRUSH_REASON_SWAP, 1);
    block->doCrushWithDelay(0.2f);
    block->stopAllActions();
    run(0.25f);
    ASSERT_EQ(owner.blockReports.size(), 1u);
    block->stopAllActions();
    run(0.45f);
    EXPECT_EQ(block->parent(), nullptr);
}

TEST_F(ColorBlockHitTest, AWildCardPlaysItsDestructionLonger) {
    engine::Ref<ColorBlock> block =
        place(ColorBlock::createFixedGemWithMagic(2, 2, 3, MAGIC_WILDCARD, &owner));
    block->setCrushReason(CRUSH_REASON_SWAP, 1);
    block->doCrushWithDelay(0.0f);
    // An ordinary piece is gone after 0.4 s. The wild card must still be there at 0.5 s, drawn at
    // the dying depth, and have left by 0.65 s.
    run(0.5f);
    EXPECT_EQ(block->parent(), container.get());
    EXPECT_EQ(block->localZOrder(), ColorBlock::kZDying);
    run(0.15f);
    EXPECT_EQ(block->parent(), nullptr);
    EXPECT_FALSE(block->isMoving());
}

TEST_F(ColorBlockHitTest, IronLockFreesThePieceOnlyAfterItsBreakPlays) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(3, 3, 1, &owner));
    gem->addCover(COVER_IRON, 1);
    EXPECT_FALSE(gem->canMove());
    EXPECT_NE(gem->childByTag(COVER_IRON), nullptr);
    gem->setCrushReason(CRUSH_REASON_SWAP, 1);
    gem->doCrushWithDelay(0.0f);
    run(kFrame * 2);
    ASSERT_EQ(owner.blockReports.size(), 1u);
    EXPECT_FALSE(gem->isDead());
    EXPECT_FALSE(gem->canMove());
    run(0.3f);
    EXPECT_FALSE(gem->canMove());
    // The iron's sprite disappears before the lock ends, so whether a piece may move has to be
    // asked through canMove and cannot be told from its children.
    EXPECT_EQ(gem->childByTag(COVER_IRON), nullptr);
    run(0.15f);
    EXPECT_TRUE(gem->canMove());
}

// Children are tagged with their cover type. Removing the iron must take only its own child, and
// the egg keeps the frame of strength 3 because the hit was spent on the iron.
TEST_F(ColorBlockHitTest, ABrokenLockLeavesTheEggItHeldDrawn) {
    engine::Ref<ColorBlock> bird = place(ColorBlock::createBlock(3, 3, BLOCK_BIRD, COVER_EGG, 3, &owner));
    bird->addCover(COVER_IRON, 1);
    bird->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    bird->doCrushWithDelay(0.0f);
    run(0.5f);
    EXPECT_EQ(bird->childByTag(COVER_IRON), nullptr);
    EXPECT_EQ(frameOfChild(bird.get(), COVER_EGG), frame(FrameNames::cover(COVER_EGG, 3)));
}

TEST_F(ColorBlockHitTest, ABrokenLayerShowsItsNewStrength) {
    engine::Ref<ColorBlock> stone = place(ColorBlock::createBlock(3, 3, BLOCK_STONE, COVER_WOOD, 3, &owner));
    EXPECT_EQ(frameOfChild(stone.get(), COVER_WOOD), frame(FrameNames::cover(COVER_WOOD, 3)));
    stone->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    stone->doCrushWithDelay(0.0f);
    // The new frame is due as soon as the hit lands, without waiting for a break animation: wood 3
    // shows as wood 2 within two frames.
    run(kFrame * 2);
    EXPECT_EQ(frameOfChild(stone.get(), COVER_WOOD), frame(FrameNames::cover(COVER_WOOD, 2)));
}

}  // namespace
