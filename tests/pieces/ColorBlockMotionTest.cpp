// Falling, landing and the timed motions of a piece, on a hand-stepped clock.

#include <cmath>

#include "Common/FindUtils.h"
#include "PieceFixture.h"

namespace {

using ColorBlockMotionTest = PieceFixture;

// Falls gain 1000 units per second squared, so a step of 0.01 s adds 10 to the speed and the step
// count reads as hundredths of a second.
constexpr float kStep = 0.01f;

// Steps a fall until it reports the target cell reached (or `limit` steps); answers the steps taken.
int fallUntilArrival(ColorBlock& block, int limit = 1000) {
    // Counting starts at 1, so even an arrival on the first call is above zero, and callers can
    // tell it from the -1 of a fall that used up its steps.
    for (int i = 1; i <= limit; ++i) {
        if (block.updateDropPosition(kStep)) return i;
    }
    return -1;
}

TEST_F(ColorBlockMotionTest, AFallSpeedsUpToTerminalSpeedAfterOnePointOneFiveSeconds) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(20, 4, 1, &owner));
    gem->setTargetPosition(0, 4, 0.0f);
    ASSERT_TRUE(gem->isMoving());
    EXPECT_FLOAT_EQ(gem->getSpeedY(), -250.0f);
    float travelled = 0.0f;
    const float startY = gem->positionY();
    // The fall starts at 250, so 110 steps bring it to 250 + 1100 = 1350, still short of the
    // limit.
    for (int i = 1; i <= 110; ++i) ASSERT_FALSE(gem->updateDropPosition(kStep));
    EXPECT_NEAR(gem->getSpeedY(), -1350.0f, 0.5f);
    // The limit is due at step 115 (250 + 1150); step 116 covers the rounding of many small float
    // additions.
    for (int i = 111; i <= 116; ++i) gem->updateDropPosition(kStep);
    EXPECT_FLOAT_EQ(gem->getSpeedY(), -1400.0f);
    for (int i = 0; i < 20; ++i) gem->updateDropPosition(kStep);
    EXPECT_FLOAT_EQ(gem->getSpeedY(), -1400.0f);
    travelled = startY - gem->positionY();
    // Speed after each step times the step: 250 + 10 per step up to 1400, then 1400.
    float expected = 0.0f;
    // The bound must equal the steps taken above, 110 + 6 + 20. The first 115 steps give 954.5
    // units and the other 21 give 294, together 1248.5.
    for (int i = 1; i <= 136; ++i) expected += std::fmin(250.0f + 10.0f * i, 1400.0f) * kStep;
    // Moving by the speed from before each step would come out 11.5 units shorter, so this
    // tolerance also checks that the speed is raised before the piece moves.
    EXPECT_NEAR(travelled, expected, 0.5f);
    EXPECT_FLOAT_EQ(gem->getSpeedX(), 0.0f);
}

TEST_F(ColorBlockMotionTest, AStartDelayHoldsThePieceStill) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(6, 1, 2, &owner));
    const engine::Vec2 start = gem->position();
    gem->setTargetPosition(4, 1, 0.3f);
    // The delay lasts 30 steps; the loop stops at 29 because rounding could put the end of the
    // delay on either side of step 30.
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(gem->updateDropPosition(kStep));
    EXPECT_EQ(gem->position(), start);
    // Waiting builds up no speed: the piece leaves with the plain starting speed.
    EXPECT_FLOAT_EQ(gem->getSpeedY(), -250.0f);
    for (int i = 0; i < 3; ++i) gem->updateDropPosition(kStep);
    EXPECT_LT(gem->positionY(), start.y);
}

TEST_F(ColorBlockMotionTest, ADiagonalFallCrossesOneColumnPerRow) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(5, 3, 2, &owner));
    const engine::Vec2 start = gem->position();
    const engine::Vec2 target = FindUtils::getBlockPosition(4, 4);
    gem->setTargetPosition(4, 4, 0.0f);
    // One column per row is a regular diagonal, so the report for a skewed target must stay out of
    // the log.
    EXPECT_FALSE(logged("DROP TO DIFFERENT COL"));
    for (int i = 0; i < 200; ++i) {
        const bool arrived = gem->updateDropPosition(kStep);
        if (arrived) break;
        // Equal distances on both axes keep the piece on the straight line between the two cell
        // centres at each step, not just at its ends.
        EXPECT_NEAR(gem->positionX() - start.x, start.y - gem->positionY(), 1e-3f);
        EXPECT_LT(gem->positionX(), target.x);
        EXPECT_FLOAT_EQ(gem->getSpeedX(), -gem->getSpeedY());
    }
    // The comparison is exact, so arrival has to put the piece on the cell centre and drop
    // whatever the last step overshot.
    EXPECT_EQ(gem->position(), target);
    EXPECT_EQ(gem->getRow(), 4);
    EXPECT_EQ(gem->getCol(), 4);
    // Arrival leaves the piece moving: the gravity step decides whether it falls on or lands.
    EXPECT_TRUE(gem->isMoving());
    // Moving and dropping part ways here: the target is used up, while the moving state lasts
    // until onDropComplete.
    EXPECT_FALSE(gem->isDropping());
    gem->onDropComplete();
    EXPECT_FALSE(gem->isMoving());
}

TEST_F(ColorBlockMotionTest, FallingLeftMirrorsFallingRight) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(5, 3, 2, &owner));
    gem->setTargetPosition(4, 2, 0.0f);
    gem->updateDropPosition(kStep);
    EXPECT_LT(gem->getSpeedX(), 0.0f);
    // Down and left are both negative, so the two speeds are equal here, where a fall to the right
    // has them opposite.
    EXPECT_FLOAT_EQ(gem->getSpeedX(), gem->getSpeedY());
    EXPECT_GT(fallUntilArrival(*gem), 0);
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(4, 2));
}

TEST_F(ColorBlockMotionTest, RetargetingAFallingPieceKeepsItsSpeed) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(8, 2, 3, &owner));
    gem->setTargetPosition(6, 2, 0.0f);
    // Fifteen steps cover 49.5 units, less than one row, so the piece is still in the air at speed
    // 400 when its target changes.
    for (int i = 0; i < 15; ++i) ASSERT_FALSE(gem->updateDropPosition(kStep));
    const float speed = gem->getSpeedY();
    ASSERT_LT(speed, -250.0f);
    // The half second of delay is passed on purpose: a piece already falling has to ignore it.
    gem->setTargetPosition(3, 2, 0.5f);
    EXPECT_FLOAT_EQ(gem->getSpeedY(), speed);
    const float y = gem->positionY();
    gem->updateDropPosition(kStep);
    EXPECT_LT(gem->positionY(), y);  // no new start delay
    EXPECT_GT(fallUntilArrival(*gem), 0);
    EXPECT_EQ(gem->getRow(), 3);
    EXPECT_EQ(gem->positionY(), FindUtils::getBlockPosition(3, 2).y);
}

TEST_F(ColorBlockMotionTest, OnlyALivePieceWithANewCellStartsFalling) {
    engine::Ref<ColorBlock> still = place(ColorBlock::createFixedGem(3, 3, 1, &owner));
    // The target is the cell the piece already stands on, so there is nothing to fall to.
    still->setTargetPosition(3, 3, 0.0f);
    EXPECT_FALSE(still->isMoving());

    engine::Ref<ColorBlock> dead = place(ColorBlock::createFixedGem(4, 3, 1, &owner));
    dead->setCrushReason(CRUSH_REASON_SWAP, 1);
    dead->doCrushWithDelay(0.0f);
    dead->setTargetPosition(2, 3, 0.0f);
    EXPECT_FALSE(dead->isMoving());
    EXPECT_FALSE(dead->isDropping());

    engine::Ref<ColorBlock> skewed = place(ColorBlock::createFixedGem(5, 3, 1, &owner));
    // Two rows down but one column across fits neither a straight nor a diagonal fall. It is
    // logged, yet the piece still falls and reaches the target row.
    skewed->setTargetPosition(3, 4, 0.0f);
    EXPECT_TRUE(logged("DROP TO DIFFERENT COL, BUG"));
    EXPECT_TRUE(skewed->isDropping());
    EXPECT_GT(fallUntilArrival(*skewed), 0);
    EXPECT_EQ(skewed->getRow(), 3);
}

TEST_F(ColorBlockMotionTest, TheLandingBounceRisesWithTheLandingSpeed) {
    struct Case {
        float speed;
        float rise;
    };
    // The rise is 6 units at the terminal speed of 1400 and shrinks in proportion, so 700 gives 3
    // and the starting speed of 250 gives about 1.07.
    const Case cases[] = {{-1400.0f, 6.0f}, {-250.0f, 250.0f * 6.0f / 1400.0f}, {-700.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(2, 2, 1, &owner));
        const float rest = FindUtils::getBlockPosition(2, 2).y;
        gem->setPositionY(rest - 3.0f);  // a landing may overshoot the cell slightly
        // The speed has to be in place before the animation starts, since the height of the bounce
        // comes from it.
        gem->setSpeedY(c.speed);
        gem->playDropCompleteAnimation();
        // No frame has run yet: the call itself puts the piece back on its cell, and the bounce
        // starts from there.
        EXPECT_FLOAT_EQ(gem->positionY(), rest);
        float highest = rest;
        // Eighteen frames are 0.3 s, by which time the bounce is over and the piece is at rest
        // again.
        for (int i = 0; i < 18; ++i) {
            run(kFrame);
            highest = std::fmax(highest, gem->positionY());
        }
        EXPECT_NEAR(highest - rest, c.rise, 0.02f);
        EXPECT_NEAR(gem->positionY(), rest, 1e-3f);
        gem->removeFromParent();
    }
}

TEST_F(ColorBlockMotionTest, APieceFallingAgainDuringItsBounceFallsAtOnce) {
    // A gap opens under a piece that has just landed: its bounce must not hold it in the old cell.
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(4, 3, 1, &owner));
    gem->setSpeedY(-1400.0f);
    gem->playDropCompleteAnimation();
    run(kFrame);
    gem->setTargetPosition(3, 3, 0.0f);
    ASSERT_TRUE(gem->isMoving());
    const float startY = gem->positionY();
    int frames = 0;
    bool arrived = false;
    // The cap of 60 frames ends the loop after one second if the piece never arrives.
    while (!arrived && frames < 60) {
        run(kFrame);  // actions first, then the frame update, as the frame loop runs them
        arrived = gem->updateDropPosition(kFrame);
        ++frames;
    }
    // One cell (and the few units of the bounce) from 250 units per second at 1000 per second
    // squared take about 0.3 s; held by its bounce the piece would take 0.3 s more.
    EXPECT_TRUE(arrived);
    // Eighteen frames of falling cover 122.5 units, enough for a cell of 115 and the bounce; the
    // nineteenth is spare.
    EXPECT_LE(frames, 19) << "fell from " << startY;
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(3, 3));
}

TEST_F(ColorBlockMotionTest, TimedMotionsChangeTheCellAtOnceAndThePictureFollows) {
    engine::Ref<ColorBlock> gem = place(ColorBlock::createFixedGem(1, 1, 1, &owner));
    gem->moveToPosByUserMove(1, 2, 0.15f);
    EXPECT_EQ(gem->getCol(), 2);
    EXPECT_EQ(gem->getTargetCol(), 2);
    EXPECT_FALSE(gem->isDropping());
    // Four frames are about 0.067 s, near the middle of the 0.15 s move, where the piece is drawn
    // enlarged.
    run(kFrame * 4);
    EXPECT_GT(gem->scale(), 1.4f);
    // Six more frames make ten in all, about 0.167 s, so the move is over and the scale is back to
    // 1.
    run(0.1f);
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(1, 2));
    EXPECT_FLOAT_EQ(gem->scale(), 1.0f);

    gem->setPosForShuffle(6, 7);
    EXPECT_EQ(gem->getHash(), 6 * 9 + 7);
    EXPECT_EQ(gem->getTargetHash(), 6 * 9 + 7);
    // Setting the shuffle cell changes only the cell; the picture stays behind until
    // doMoveForShuffle.
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(1, 2));
    // The answer is the length of the whole motion. The piece is on its new cell by 2.05 s, and
    // the rest goes to bringing its scale back.
    EXPECT_FLOAT_EQ(gem->doMoveForShuffle(true), 2.5f);
    run(2.05f);
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(6, 7));
    run(0.5f);
    EXPECT_FLOAT_EQ(gem->scale(), 1.0f);

    gem->setPosForShuffle(0, 0);
    // Without animation the picture jumps within the call, so no frame is run before the position
    // is checked.
    EXPECT_FLOAT_EQ(gem->doMoveForShuffle(false), 0.0f);
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(0, 0));

    gem->shakeAndMoveToPos(3, 3, 0.2f, 0.3f);
    EXPECT_EQ(gem->getRow(), 3);
    // The two times add up to 0.5 s; 33 frames go just past that.
    run(0.55f);
    EXPECT_EQ(gem->position(), FindUtils::getBlockPosition(3, 3));
}

}  // namespace
