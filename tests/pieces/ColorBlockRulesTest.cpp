// The piece rules the board engine asks: matching, moving, neighbour hits, goal codes, special kinds,
// and the pictures that follow a change of kind.

#include <utility>

#include "PieceFixture.h"

namespace {

using ColorBlockRulesTest = PieceFixture;

struct Dressed {
    int baseType;
    std::vector<std::pair<int, int>> covers;
};

engine::Ref<ColorBlock> make(const Dressed& d, RecordingOwner* owner, int colour = 2) {
    engine::Ref<ColorBlock> block = d.baseType == BLOCK_GEM
                                        ? ColorBlock::createFixedGem(1, 1, colour, owner)
                                        : ColorBlock::createBlock(1, 1, d.baseType, COVER_NONE, 0, owner);
    for (const auto& [type, level] : d.covers) block->addCover(type, level);
    return block;
}

TEST_F(ColorBlockRulesTest, MovingAndNeighbourHitsByKindAndCover) {
    struct Case {
        const char* name;
        Dressed piece;
        bool canMove;
        bool canCrushByAdjacent;
    };
    const Case cases[] = {
        {"bare gem", {BLOCK_GEM, {}}, true, false},
        {"gem in iron", {BLOCK_GEM, {{COVER_IRON, 1}}}, false, false},
        {"gem in wood", {BLOCK_GEM, {{COVER_WOOD, 1}}}, false, true},
        {"gem in wood over iron", {BLOCK_GEM, {{COVER_IRON, 2}, {COVER_WOOD, 1}}}, false, true},
        {"gem with a spent cover", {BLOCK_GEM, {{COVER_NONE, 0}, {COVER_WOOD, 0}}}, true, false},
        {"bare treasure", {BLOCK_SYMBOL, {}}, true, false},
        {"treasure in wood", {BLOCK_SYMBOL, {{COVER_WOOD, 2}}}, false, true},
        {"bare stone", {BLOCK_STONE, {}}, true, true},
        {"stone in iron", {BLOCK_STONE, {{COVER_IRON, 1}}}, false, false},
        {"stone in wood", {BLOCK_STONE, {{COVER_WOOD, 5}}}, false, true},
        {"bird in egg", {BLOCK_BIRD, {{COVER_EGG, 3}}}, false, true},
        {"bird in egg under iron", {BLOCK_BIRD, {{COVER_EGG, 3}, {COVER_IRON, 1}}}, false, false},
        {"bare cookie", {BLOCK_COOKIE, {}}, false, true},
        {"cookie with layers", {BLOCK_COOKIE, {{COVER_COOKIE, 2}}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<ColorBlock> block = make(c.piece, &owner);
        EXPECT_EQ(block->canMove(), c.canMove);
        EXPECT_EQ(block->canCrushByAdjacent(), c.canCrushByAdjacent);
    }
}

TEST_F(ColorBlockRulesTest, ADeadPieceTakesNoNeighbourHit) {
    engine::Ref<ColorBlock> stone = place(make({BLOCK_STONE, {}}, &owner));
    stone->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    stone->doCrushWithDelay(0.0f);
    EXPECT_FALSE(stone->canCrushByAdjacent());
    EXPECT_FALSE(stone->canCrush());
}

TEST_F(ColorBlockRulesTest, SameGemNeedsTwoVisibleGemsOfOneColour) {
    struct Case {
        const char* name;
        engine::Ref<ColorBlock> a;
        engine::Ref<ColorBlock> b;
        bool same;
    };
    const Case cases[] = {
        {"one colour", ColorBlock::createFixedGem(0, 0, 3, &owner),
         ColorBlock::createFixedGem(0, 1, 3, &owner), true},
        {"two colours", ColorBlock::createFixedGem(0, 0, 3, &owner),
         ColorBlock::createFixedGem(0, 1, 4, &owner), false},
        {"special of one colour", ColorBlock::createFixedGemWithMagic(0, 0, 3, MAGIC_ROW, &owner),
         ColorBlock::createFixedGem(0, 1, 3, &owner), true},
        {"locked gem", make({BLOCK_GEM, {{COVER_IRON, 1}}}, &owner, 3),
         ColorBlock::createFixedGem(0, 1, 3, &owner), true},
        {"boxed gem", make({BLOCK_GEM, {{COVER_WOOD, 1}}}, &owner, 3),
         ColorBlock::createFixedGem(0, 1, 3, &owner), false},
        {"wild cards", ColorBlock::createFixedGemWithMagic(0, 0, 3, MAGIC_WILDCARD, &owner),
         ColorBlock::createFixedGemWithMagic(0, 1, 3, MAGIC_WILDCARD, &owner), false},
        {"stones", make({BLOCK_STONE, {}}, &owner), make({BLOCK_STONE, {}}, &owner), false},
        {"nothing", ColorBlock::createFixedGem(0, 0, 3, &owner), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->isSameGemWith(c.b.get()), c.same);
        if (c.b) {
            EXPECT_EQ(c.b->isSameGemWith(c.a.get()), c.same);
        }
    }
}

TEST_F(ColorBlockRulesTest, ABoxedGemMatchesOnceItsBoxIsBroken) {
    engine::Ref<ColorBlock> boxed = place(make({BLOCK_GEM, {{COVER_WOOD, 1}}}, &owner, 5));
    engine::Ref<ColorBlock> plain = place(ColorBlock::createFixedGem(1, 2, 5, &owner));
    EXPECT_FALSE(boxed->isSameGemWith(plain.get()));
    boxed->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    boxed->doCrushWithDelay(0.0f);
    run(kFrame * 2);
    EXPECT_FALSE(boxed->isDead());
    EXPECT_TRUE(boxed->isSameGemWith(plain.get()));
    EXPECT_TRUE(boxed->canMove());
}

TEST_F(ColorBlockRulesTest, GoalCodesOfGemsBySpecialKind) {
    const int c = 4;
    const std::pair<int, std::vector<int>> cases[] = {
        {MAGIC_NONE, {c}},
        {MAGIC_COL, {c, 3002}},
        {MAGIC_ROW, {c, 3003}},
        {MAGIC_CROSS, {c, 3004}},
        {MAGIC_WILDCARD, {3005}},
        {MAGIC_LINE_LINE, {c, 3003, 3002, 3006}},
        {MAGIC_LINE_CROSS, {c, 3007, 3004, 3003, 3002}},
        {MAGIC_CROSS_CROSS, {c, 3004, 3004, 3008}},
        {MAGIC_WILDCARD_LINE, {}},
        {MAGIC_WILDCARD_ROW, {3005, 3003, 3009}},
        {MAGIC_WILDCARD_COL, {3005, 3002, 3009}},
        {MAGIC_WILDCARD_CROSS, {3005, 3004, 3012}},
        {MAGIC_WILDCARD_WILDCARD, {3005, 3005, 3013}},
    };
    for (const auto& [magic, codes] : cases) {
        SCOPED_TRACE(magic);
        engine::Ref<ColorBlock> gem = ColorBlock::createFixedGem(0, 0, c, &owner);
        gem->changeType(BLOCK_GEM, c, magic);
        EXPECT_EQ(gem->getGoalMatchList(), codes);
    }
}

TEST_F(ColorBlockRulesTest, GoalCodesOfOtherKindsOnlyWithoutCovers) {
    const std::pair<Dressed, std::vector<int>> cases[] = {
        {{BLOCK_SYMBOL, {}}, {1002}},
        {{BLOCK_STONE, {}}, {1003}},
        {{BLOCK_STONE, {{COVER_WOOD, 1}}}, {}},
        {{BLOCK_BIRD, {{COVER_EGG, 1}}}, {}},
        {{BLOCK_BIRD, {{COVER_EGG, 0}}}, {1004}},
        {{BLOCK_COOKIE, {{COVER_COOKIE, 2}}}, {}},
        {{BLOCK_COOKIE, {}}, {1005}},
        {{BLOCK_NONE, {}}, {}},
    };
    for (const auto& [piece, codes] : cases) {
        SCOPED_TRACE(piece.baseType);
        EXPECT_EQ(make(piece, &owner)->getGoalMatchList(), codes);
    }
}

TEST_F(ColorBlockRulesTest, ABirdCountsOnceItsEggIsGone) {
    engine::Ref<ColorBlock> bird = place(ColorBlock::createBlock(2, 2, BLOCK_BIRD, COVER_EGG, 3, &owner));
    bird->setCrushReason(CRUSH_REASON_ADJACENT, 0);
    for (int i = 0; i < 3; ++i) bird->doCrushWithDelay(0.0f);
    run(kFrame * 2);
    ASSERT_EQ(owner.blockReports.size(), 1u);
    EXPECT_TRUE(owner.blockReports[0].deadAtReport);
    EXPECT_EQ(bird->getGoalMatchList(), std::vector<int>{1004});
}

TEST_F(ColorBlockRulesTest, WildCardsKeepTheirKindAndHaveNoColour) {
    engine::Ref<ColorBlock> wild = ColorBlock::createFixedGemWithMagic(0, 0, 5, MAGIC_WILDCARD, &owner);
    EXPECT_EQ(wild->getTypeID(), 0);
    wild->setMagicEffect(MAGIC_COL);
    EXPECT_EQ(wild->getMagicType(), MAGIC_WILDCARD);
    EXPECT_EQ(wild->childByTag(ColorBlock::kTagMagic), nullptr);
    EXPECT_EQ(frameOfChild(wild.get(), ColorBlock::kTagImage), frame("3005.png"));

    wild->setTargetType(3);
    EXPECT_EQ(wild->getTargetType(), 3);
    wild->changeType(BLOCK_GEM, 0, MAGIC_WILDCARD_WILDCARD);
    EXPECT_EQ(wild->getTargetType(), -1);
}

TEST_F(ColorBlockRulesTest, ScoresBySpecialKind) {
    const std::pair<int, int> cases[] = {
        {MAGIC_NONE, 10},      {MAGIC_COL, 30},       {MAGIC_ROW, 30},         {MAGIC_CROSS, 50},
        {MAGIC_WILDCARD, 100}, {MAGIC_LINE_LINE, 10}, {MAGIC_WILDCARD_ROW, 10}};
    for (const auto& [magic, score] : cases) {
        EXPECT_EQ(ColorBlock::createFixedGemWithMagic(0, 0, 1, magic, &owner)->getScore(), score) << magic;
    }
    EXPECT_EQ(ColorBlock::createBlock(0, 0, BLOCK_STONE, COVER_NONE, 0, &owner)->getScore(), 10);
}

TEST_F(ColorBlockRulesTest, PicturesFollowTheKind) {
    engine::Ref<ColorBlock> gem = ColorBlock::createFixedGem(0, 0, 2, &owner);
    auto* image = gem->childByTag<engine::Sprite>(ColorBlock::kTagImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteFrame(), frame("2.png"));
    EXPECT_FLOAT_EQ(image->scale(), 115.0f / kFrameSide);
    EXPECT_EQ(image->localZOrder(), ColorBlock::kZImage);

    gem->setMagicEffect(MAGIC_ROW);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagMagic), frame("3003.png"));
    EXPECT_FLOAT_EQ(gem->scale(), 1.4f);  // the pop of a new special

    gem->changeType(BLOCK_GEM, 6, MAGIC_NONE);
    EXPECT_EQ(gem->childByTag(ColorBlock::kTagMagic), nullptr);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagImage), frame("6.png"));

    gem->changeType(BLOCK_GEM, 6, MAGIC_WILDCARD_ROW);
    image = gem->childByTag<engine::Sprite>(ColorBlock::kTagImage);
    EXPECT_EQ(image->spriteFrame(), frame("3005.png"));
    EXPECT_FLOAT_EQ(image->scale(), 1.0f);

    gem->changeType(BLOCK_BIRD, BLOCK_BIRD, MAGIC_NONE);
    EXPECT_EQ(frameOfChild(gem.get(), ColorBlock::kTagImage), frame("1004.png"));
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
    EXPECT_EQ(gem->getCoverTypeOuter(), COVER_WOOD);
    EXPECT_EQ(gem->getCoverLevelOuter(), 2);
    EXPECT_EQ(gem->getCoverLevelTotal(), 3);
    EXPECT_EQ(gem->childByTag(COVER_COOKIE), nullptr);

    gem->addCover(2017, 1);
    EXPECT_TRUE(logged("COVER REFUSED"));
    EXPECT_EQ(gem->getCovers().size(), 3u);
}

TEST_F(ColorBlockRulesTest, RandomGemsDrawEveryColourInRange) {
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 300; ++i) ++seen[ColorBlock::createRandomGem(0, 0, 4, &owner)->getTypeID()];
    EXPECT_EQ(seen[0], 0);
    for (int colour = 1; colour <= 4; ++colour) EXPECT_GT(seen[colour], 0) << colour;
    EXPECT_EQ(seen[5] + seen[6], 0);
}

}  // namespace
