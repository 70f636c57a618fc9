// The shake action and the motion trails.
#include "BoardFixture.h"
#include "engine/MotionStreak.h"
#include "engine/MoveTo.h"
#include "ui/MotionEffect.h"
#include "ui/MotionPanel.h"
#include "ui/ShakeAction.h"

namespace boardtest {
namespace {

class EffectsTest : public BoardTest {};

TEST_F(EffectsTest, ShakeJittersWithinItsStrengthsAndPutsTheNodeBack) {
    auto node = engine::Node::create();
    node->setPosition(100.0f, 200.0f);
    scene->addChild(node);
    // Strength 8 on x and 0 on y lets the loop check each axis by itself: x may stray between 92
    // and 108, y must not move.
    node->runAction(ShakeAction::actionWithDuration(0.25f, 8.0f, 0.0f));
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        step(kFrame);
        EXPECT_LE(std::abs(node->positionX() - 100.0f), 8.0f);
        EXPECT_FLOAT_EQ(node->positionY(), 200.0f);  // strength 0 on this axis
        // Gathered over all frames, because a single frame's offset may happen to be zero.
        moved = moved || node->positionX() != 100.0f;
    }
    EXPECT_TRUE(moved);
    // The ten frames and this step together must outlast the 0.25 s shake, or the exact position
    // check fails; that needs kFrame above 0.005 s.
    step(0.2f);
    EXPECT_EQ(node->position(), engine::Vec2(100.0f, 200.0f));

    // Stopped early, the node is put back at once.
    node->runAction(ShakeAction::actionWithDuration(1.0f, 5.0f));
    step(kFrame * 3);
    node->stopAllActions();
    EXPECT_EQ(node->position(), engine::Vec2(100.0f, 200.0f));
}

TEST_F(EffectsTest, TrailFliesOnceAndVanishesASecondAfterItsFlight) {
    auto panelOfTrails = MotionPanel::create();
    scene->addChild(panelOfTrails);
    auto trail = MotionEffect::create();
    panelOfTrails->addMotion(trail.get());
    trail->setMotionType(0, 0);
    ASSERT_NE(trail->getMotionStreak(), nullptr);
    trail->startMotion(engine::Vec2(10.0f, 10.0f),
                       engine::MoveTo::create(0.5f, engine::Vec2(300.0f, 400.0f)));
    // Started while the first flight runs, so it must be ignored. Had it taken over, its 0.1 s
    // move would have the head at x = 0 by the check at 0.25 s, whereas the first flight is then
    // well past x = 10.
    trail->startMotion(engine::Vec2(0.0f, 0.0f), engine::MoveTo::create(0.1f, engine::Vec2(0.0f, 0.0f)));
    step(0.25f);
    engine::Node* head = trail->childByTag(MotionEffect::kTagHead);
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->positionX(), 10.0f);  // the first flight, not the second
    EXPECT_EQ(trail->getMotionStreak()->position(), head->position());
    // Now 0.55 s in, just past the 0.5 s flight: the head is hidden at once, but the trail is
    // still a child of the panel.
    step(0.3f);
    EXPECT_FALSE(head->isVisible());
    EXPECT_EQ(panelOfTrails->childCount(), 1u);
    // 1.65 s in all, beyond flight plus one second (1.5 s), so the trail has left the panel by
    // itself.
    step(1.1f);
    EXPECT_EQ(panelOfTrails->childCount(), 0u);
}

}  // namespace
}  // namespace boardtest
