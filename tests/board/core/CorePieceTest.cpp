// The rules of one piece of the board core: moving, neighbour hits, matching, goal codes, scores
// and the hits it takes, by kind, special kind and covers.
#include <gtest/gtest.h>

#include <utility>

#include "board/core/CorePiece.h"

namespace {

// A piece of a kind with covers added as a level adds them (a bird comes in its egg of three).
CorePiece piece(int baseType, const std::vector<std::pair<int, int>>& covers = {}, int colour = 2,
                int magic = MAGIC_NONE) {
    CorePiece p;
    // Only a gem takes the colour argument. The other kinds pass their own kind number as the
    // type, so colour has no effect on them.
    p.changeType(baseType, baseType == BLOCK_GEM ? colour : baseType, magic);
    // A bird already has its egg from changeType, and a gem starts with no cover. The other kinds
    // start with an empty cover of level 0, which adds no hit: a bare stone still needs 1.
    if (baseType != BLOCK_GEM && baseType != BLOCK_BIRD) p.addCover(COVER_NONE, 0);
    // Covers go on from the inside out, so the last one listed is the outermost.
    for (const auto& [type, level] : covers) p.addCover(type, level);
    return p;
}

// The hits of a piece are the levels of its covers plus one for the piece itself, so a gem under
// iron 2 and wood 1 needs 2 + 1 + 1 = 4. The bird adds nothing of its own: iron 1 and egg 3 make
// 4. The outermost cover decides about neighbour hits: wood over iron lets them through, iron over
// an egg does not. A cover of level 0 neither holds the piece nor counts.
TEST(CorePieceTest, MovingNeighbourHitsAndHitsToDestroyByKindAndCover) {
    const struct {
        const char* name;
        CorePiece piece;
        bool canMove;
        bool canCrushByAdjacent;
        int hits;
    } cases[] = {
        {"bare gem", piece(BLOCK_GEM), true, false, 1},
        {"gem in iron", piece(BLOCK_GEM, {{COVER_IRON, 1}}), false, false, 2},
        {"gem in wood", piece(BLOCK_GEM, {{COVER_WOOD, 1}}), false, true, 2},
        {"gem in wood over iron", piece(BLOCK_GEM, {{COVER_IRON, 2}, {COVER_WOOD, 1}}), false, true, 4},
        {"gem with a spent cover", piece(BLOCK_GEM, {{COVER_NONE, 0}, {COVER_WOOD, 0}}), true, false, 1},
        {"bare treasure", piece(BLOCK_SYMBOL), true, false, 1},
        {"treasure in wood", piece(BLOCK_SYMBOL, {{COVER_WOOD, 2}}), false, true, 3},
        {"bare stone", piece(BLOCK_STONE), true, true, 1},
        {"stone in iron", piece(BLOCK_STONE, {{COVER_IRON, 1}}), false, false, 2},
        {"stone in wood", piece(BLOCK_STONE, {{COVER_WOOD, 5}}), false, true, 6},
        // Breaking the egg frees the bird: no hit on the bird itself.
        {"bird in egg", piece(BLOCK_BIRD), false, true, 3},
        {"bird in egg under iron", piece(BLOCK_BIRD, {{COVER_IRON, 1}}), false, false, 4},
        {"bare cookie", piece(BLOCK_COOKIE), false, true, 1},
        {"cookie with layers", piece(BLOCK_COOKIE, {{COVER_COOKIE, 2}}), false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.piece.canMove(), c.canMove);
        EXPECT_EQ(c.piece.canCrushByAdjacent(), c.canCrushByAdjacent);
        EXPECT_EQ(c.piece.getMaxCrushCount(), c.hits);
        // Death overrides kind and covers, so the check runs for every row, including those that
        // take neighbour hits while alive. The row is const, hence the copy.
        CorePiece dead = c.piece;
        dead.dead = true;
        EXPECT_FALSE(dead.canCrushByAdjacent());
        EXPECT_FALSE(dead.canCrush());
    }
}

// Iron locks a gem but leaves its colour in view, so it still matches; wood hides the colour. Two
// wild cards do not match even though both were made with colour 3.
TEST(CorePieceTest, SameGemNeedsTwoVisibleGemsOfOneColour) {
    const struct {
        const char* name;
        CorePiece a;
        CorePiece b;
        bool same;
    } cases[] = {
        {"one colour", piece(BLOCK_GEM, {}, 3), piece(BLOCK_GEM, {}, 3), true},
        {"two colours", piece(BLOCK_GEM, {}, 3), piece(BLOCK_GEM, {}, 4), false},
        {"special of one colour", piece(BLOCK_GEM, {}, 3, MAGIC_ROW), piece(BLOCK_GEM, {}, 3), true},
        {"locked gem", piece(BLOCK_GEM, {{COVER_IRON, 1}}, 3), piece(BLOCK_GEM, {}, 3), true},
        {"boxed gem", piece(BLOCK_GEM, {{COVER_WOOD, 1}}, 3), piece(BLOCK_GEM, {}, 3), false},
        {"wild cards", piece(BLOCK_GEM, {}, 3, MAGIC_WILDCARD), piece(BLOCK_GEM, {}, 3, MAGIC_WILDCARD),
         false},
        {"stones", piece(BLOCK_STONE), piece(BLOCK_STONE), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is asked in both directions, because either piece may be the one that starts
        // the comparison.
        EXPECT_EQ(c.a.isSameGemWith(c.b), c.same);
        EXPECT_EQ(c.b.isSameGemWith(c.a), c.same);
    }
    // A boxed gem matches once its box is broken.
    CorePiece boxed = piece(BLOCK_GEM, {{COVER_WOOD, 1}}, 5);
    // The wood has a single level, so one break is enough to bare the gem.
    ASSERT_TRUE(boxed.covers.breakOuter());
    EXPECT_TRUE(boxed.isSameGemWith(piece(BLOCK_GEM, {}, 5)));
    EXPECT_TRUE(boxed.canMove());
}

// A special gem reports its colour code and then the codes of its special kind; wild cards and
// their combinations leave the colour out. The lists are compared as vectors, so order and repeats
// matter: two crosses combined give 3004 twice and then 3008, which makes both crosses count
// towards a goal.
TEST(CorePieceTest, GoalCodesOfGemsBySpecialKind) {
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
        EXPECT_EQ(piece(BLOCK_GEM, {}, c, magic).getGoalMatchList(), codes);
    }
}

TEST(CorePieceTest, GoalCodesOfOtherKindsOnlyWithoutCovers) {
    CorePiece openEgg = piece(BLOCK_BIRD);
    // breakOuter returns false once nothing is left to break, which ends the loop with the bird
    // free of its egg.
    while (openEgg.covers.breakOuter()) {
    }
    const struct {
        const char* name;
        CorePiece piece;
        std::vector<int> codes;
    } cases[] = {
        {"treasure", piece(BLOCK_SYMBOL), {1002}},
        {"stone", piece(BLOCK_STONE), {1003}},
        {"stone in wood", piece(BLOCK_STONE, {{COVER_WOOD, 1}}), {}},
        {"bird in its egg", piece(BLOCK_BIRD), {}},
        {"bird out of its egg", openEgg, {1004}},
        {"cookie with layers", piece(BLOCK_COOKIE, {{COVER_COOKIE, 2}}), {}},
        {"cookie", piece(BLOCK_COOKIE), {1005}},
        {"no kind", piece(BLOCK_NONE), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.piece.getGoalMatchList(), c.codes);
    }
}

// A wild card reports type 0 even though it is made with colour 5 here.
TEST(CorePieceTest, WildCardsKeepTheirKindHaveNoColourAndScoresBySpecialKind) {
    CorePiece wild = piece(BLOCK_GEM, {}, 5, MAGIC_WILDCARD);
    EXPECT_EQ(wild.getTypeID(), 0);
    // A later special effect must not turn a wild card into a weaker special.
    wild.setMagicEffect(MAGIC_COL);
    EXPECT_EQ(wild.magicType, MAGIC_WILDCARD);
    wild.targetType = 3;
    EXPECT_EQ(wild.getTargetType(), 3);
    // Once the piece is a double wild card, the target colour 3 set above is no longer reported;
    // -1 stands for no target.
    wild.changeType(BLOCK_GEM, 0, MAGIC_WILDCARD_WILDCARD);
    EXPECT_EQ(wild.getTargetType(), -1);

    // Only the single specials score above the plain 10. Combined kinds such as a double line fall
    // back to 10.
    const std::pair<int, int> scores[] = {
        {MAGIC_NONE, 10},      {MAGIC_COL, 30},       {MAGIC_ROW, 30},         {MAGIC_CROSS, 50},
        {MAGIC_WILDCARD, 100}, {MAGIC_LINE_LINE, 10}, {MAGIC_WILDCARD_ROW, 10}};
    for (const auto& [magic, score] : scores)
        EXPECT_EQ(piece(BLOCK_GEM, {}, 1, magic).getScore(), score) << magic;
    EXPECT_EQ(piece(BLOCK_STONE).getScore(), 10);
}

TEST(CorePieceTest, SourceGroupsAreRecordedOnce) {
    CorePiece stone = piece(BLOCK_STONE);
    EXPECT_TRUE(stone.addCrushSourceGroup(4));
    EXPECT_FALSE(stone.addCrushSourceGroup(4));
    // Group 0 is an ordinary group: it is accepted once and refused the second time, just like 4.
    EXPECT_TRUE(stone.addCrushSourceGroup(0));
    EXPECT_FALSE(stone.addCrushSourceGroup(0));
}

}  // namespace
