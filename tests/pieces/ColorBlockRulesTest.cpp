// A piece on the play field: a bird's goal report, wild cards' pictures, the pictures that follow a
// change of kind, covers and random gems (the piece rules are the board core's, CorePieceTest).

#include <utility>

#include "PieceFixture.h"

namespace {

using ColorBlockRulesTest = PieceFixture;

TEST_F(ColorBlockRulesTest, ABirdCountsOnceItsEggIsGone) {
    engine::Ref<ColorBlock> bird = place(ColorBlock::createBlock(2, 2, BLOCK_BIRD, COVER_EGG, 3, &owner));
    bird->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    // The egg has strength 3, so the hits use it up exactly. A bird that reported every hit would
    // leave three reports instead of one.
    for (int i = 0; i < 3; ++i) bird->doCrushWithDelay(0.0f);
    run(kFrame * 2);
    ASSERT_EQ(owner.blockReports.size(), 1u);
    // The owner notes this flag inside the callback, so it shows that the bird was already dead
    // when the report went out, not merely by the end of the test.
    EXPECT_TRUE(owner.blockReports[0].deadAtReport);
    EXPECT_EQ(bird->getGoalMatchList(), std::vector<int>{1004});
}

TEST_F(ColorBlockRulesTest, WildCardsKeepTheirKindAndHaveNoColour) {
    // The colour 5 passed here is dropped: a wild card has type 0 whatever colour it is given.
    engine::Ref<ColorBlock> wild = ColorBlock::createFixedGemWithMagic(0, 0, 5, MAGIC_WILDCARD, &owner);
    EXPECT_EQ(wild->getTypeID(), 0);
    // A wild card refuses another special effect, so no overlay child appears and its own image
    // stays.
    wild->setMagicEffect(MAGIC_COL);
    EXPECT_EQ(wild->getMagicType(), MAGIC_WILDCARD);
    EXPECT_EQ(wild->childByTag(ColorBlock::kTagMagic), nullptr);
    EXPECT_EQ(frameOfChild(wild.get(), ColorBlock::kTagImage), frame("3005.png"));

    wild->setTargetType(3);
    EXPECT_EQ(wild->getTargetType(), 3);
    // A change of kind also clears the target type set just before, back to -1 for none.
    wild->changeType(BLOCK_GEM, 0, MAGIC_WILDCARD_WILDCARD);
    EXPECT_EQ(wild->getTargetType(), -1);
}

TEST_F(ColorBlockRulesTest, PicturesFollowTheKind) {
    engine::Ref<ColorBlock> gem = ColorBlock::createFixedGem(0, 0, 2, &owner);
    auto* image = gem->childByTag<engine::Sprite>(ColorBlock::kTagImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteFrame(), frame("2.png"));
    // Gem frames are 100 wide in the fixture and are stretched to the 115 of a cell, a scale of
    // 1.15.
    EXPECT_FLOAT_EQ(image->scale(), 115.0f / kFrameSide);
    EXPECT_EQ(image->localZOrder(), ColorBlock::kZImage);

    gem->setMagicEffect(MAGIC_ROW);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagMagic), frame("3003.png"));
    EXPECT_FLOAT_EQ(gem->scale(), 1.4f);  // the pop of a new special

    gem->changeType(BLOCK_GEM, 6, MAGIC_NONE);
    EXPECT_EQ(gem->childByTag(ColorBlock::kTagMagic), nullptr);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagImage), frame("6.png"));

    gem->changeType(BLOCK_GEM, 6, MAGIC_WILDCARD_ROW);
    // The sprite is looked up again because the change of kind may have replaced it, which would
    // leave the earlier pointer stale.
    image = gem->childByTag<engine::Sprite>(ColorBlock::kTagImage);
    EXPECT_EQ(image->spriteFrame(), frame("3005.png"));
    // Wild card pictures keep their own size: the 130 wide frame is not fitted to the cell as gem
    // frames are.
    EXPECT_FLOAT_EQ(image->scale(), 1.0f);

    gem->changeType(BLOCK_BIRD, BLOCK_BIRD, MAGIC_NONE);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagImage), frame("1004.png"));
    // Nobody added this cover: turning into a bird brings an egg of strength 3 with it. The
    // cover's sprite is tagged with the cover type.
    EXPECT_EQ(gem->getCoverTypeOuter(), COVER_EGG);
    EXPECT_EQ(gem->getCoverLevelOuter(), 3);
    EXPECT_EQ(frameOfChild(gem.get(), COVER_EGG), frame("2002_3.png"));
}

TEST_F(ColorBlockRulesTest, CoversStaySortedAndTheOuterOneIsTheLastWithStrength) {
    engine::Ref<ColorBlock> gem = ColorBlock::createFixedGem(0, 0, 1, &owner);
    gem->addCover(COVER_WOOD, 2);
    gem->addCover(COVER_IRON, 1);
    gem->addCover(COVER_COOKIE, 0);
    std::vector<int> order;
    for (const CoverInfo& c : gem->getCovers()) order.push_back(c.type);
    EXPECT_EQ(order, (std::vector<int>{COVER_IRON, COVER_WOOD, COVER_COOKIE}));
    // The cookie is sorted last but has strength 0, so the wood before it counts as the outer
    // cover. The total is 1 + 2 + 0 = 3.
    EXPECT_EQ(gem->getCoverTypeOuter(), COVER_WOOD);
    EXPECT_EQ(gem->getCoverLevelOuter(), 2);
    EXPECT_EQ(gem->getCoverLevelTotal(), 3);
    EXPECT_EQ(gem->childByTag(COVER_COOKIE), nullptr);

    // An unaccepted cover type is logged and leaves the list as it was.
    gem->addCover(2017, 1);
    EXPECT_TRUE(logged("COVER REFUSED"));
    EXPECT_EQ(gem->getCovers().size(), 3u);
}

TEST_F(ColorBlockRulesTest, RandomGemsDrawEveryColourInRange) {
    std::vector<int> seen(7, 0);
    // The fixture seeds the random numbers, so the draws repeat from run to run, and 300 of them
    // make a missing colour out of four practically impossible.
    for (int i = 0; i < 300; ++i) ++seen[ColorBlock::createRandomGem(0, 0, 4, &owner)->getTypeID()];
    EXPECT_EQ(seen[0], 0);
    for (int colour = 1; colour <= 4; ++colour) EXPECT_GT(seen[colour], 0) << colour;
    // Colours 5 and 6 lie above the limit of 4 passed to createRandomGem, so they must not turn
    // up.
    EXPECT_EQ(seen[5] + seen[6], 0);
}

}  // namespace
