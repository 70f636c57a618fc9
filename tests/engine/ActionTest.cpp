/*
 * Runs the engine's actions on nodes of a live scene and checks where position, scale, opacity,
 * rotation and call counts stand along the way and at the end. Most cases step the action manager
 * directly with chosen time steps, so an expected value is simply the elapsed fraction of a
 * duration. The case whose call-backs stop actions or remove a node runs whole frames instead,
 * since a removed node is freed at the end of a frame.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class ActionTest : public EngineTest {
  protected:
    // Steps only the actions, with frame times longer than the frame loop would pass on.
    static void advance(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Director::shared().actionManager().update(dt);
    }
    // The node has to join the scene, because actions stand still while their node is off the
    // stage.
    Ref<Node> addNode() {
        Ref<Node> node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// An action of the game's own kind: counts its updates and its stop.
class CountingAction : public ActionInterval {
  public:
    static Ref<CountingAction> create(float d) { return Ref<CountingAction>(new CountingAction(d)); }
    void update(float t) override {
        ++updates;
        lastT = t;
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    int updates = 0, stops = 0;
    // Progress runs from 0 to 1, so -1 shows that update() has not been called yet.
    float lastT = -1.0f;

  private:
    explicit CountingAction(float d) : ActionInterval(d) {}
};

TEST_F(ActionTest, IntervalActionGetsElapsedFractionAndEndsExactly) {
    Ref<Node> node = addNode();
    node->runAction(MoveTo::create(1.0f, {100, 200}));
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->positionX(), 25.0f);
    EXPECT_FLOAT_EQ(node->positionY(), 50.0f);
    // 0.25 has an exact binary form, so four steps add up to exactly 1.0 and the end position can
    // be compared without a tolerance.
    advance(3, 0.25f);
    EXPECT_EQ(node->position(), Vec2(100, 200));
    EXPECT_EQ(node->runningActionCount(), 0u);
    advance(1, 0.25f);  // nothing moves it after the end
    EXPECT_EQ(node->position(), Vec2(100, 200));
}

TEST_F(ActionTest, ZeroDurationCompletesOnFirstStep) {
    Ref<Node> node = addNode();
    Ref<CountingAction> action = CountingAction::create(0.0f);
    node->runAction(action);
    // With duration and step both zero, elapsed time over duration would be 0/0; the action has to
    // report 1 in a single update and then stop.
    advance(1, 0.0f);
    EXPECT_EQ(action->updates, 1);
    EXPECT_FLOAT_EQ(action->lastT, 1.0f);
    EXPECT_EQ(action->stops, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, EasingCurvesAtChosenPoints) {
    struct Case {
        EaseKind kind;
        float t;
        float expected;
    };
    // ExponentialIn is 2^(10(t-1)) - 0.001, which gives 0.03025 at 0.5 but about -0.00002 at 0, so
    // the exact 0 there needs its own branch. ExponentialOut likewise reaches only 0.99902 at 1 by
    // its formula. The BounceOut points before 1.0 fall one in each of the curve's four arcs.
    // ElasticOut at 0.1 with a period of 0.3 is 0.5 * sin(30 degrees) + 1 = 1.25.
    const Case cases[] = {
        {EaseKind::ExponentialIn, 0.0f, 0.0f},   {EaseKind::ExponentialIn, 0.5f, 0.03125f - 0.001f},
        {EaseKind::ExponentialIn, 1.0f, 0.999f}, {EaseKind::ExponentialOut, 0.5f, 0.96875f},
        {EaseKind::ExponentialOut, 1.0f, 1.0f},  {EaseKind::BackIn, 0.5f, -0.0876975f},
        {EaseKind::BackOut, 0.5f, 1.0876975f},   {EaseKind::BackOut, 1.0f, 1.0f},
        {EaseKind::BounceOut, 0.2f, 0.3025f},    {EaseKind::BounceOut, 0.5f, 0.765625f},
        {EaseKind::BounceOut, 0.8f, 0.94f},      {EaseKind::BounceOut, 0.95f, 0.98453125f},
        {EaseKind::BounceOut, 1.0f, 1.0f},       {EaseKind::ElasticOut, 0.0f, 0.0f},
        {EaseKind::ElasticOut, 0.1f, 1.25f},     {EaseKind::ElasticOut, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(easing::apply(c.kind, c.t), c.expected, 1e-5f)
            << "kind " << static_cast<int>(c.kind) << " at t = " << c.t;
    }
}

TEST_F(ActionTest, EasedActionReshapesProgress) {
    Ref<Node> node = addNode();
    node->runAction(EaseAction::create(EaseKind::ExponentialOut, MoveTo::create(1.0f, {100, 0})));
    advance(1, 0.5f);
    EXPECT_NEAR(node->positionX(), 96.875f, 1e-3f);
    advance(1, 0.5f);
    EXPECT_FLOAT_EQ(node->positionX(), 100.0f);

    // Back-out overshoots past the end before settling; opacity fades stay within 0..255.
    node->setScale(0.0f);
    node->runAction(EaseAction::create(EaseKind::BackOut, ScaleTo::create(1.0f, 1.0f)));
    node->setOpacity(200);
    node->runAction(EaseAction::create(EaseKind::BackOut, FadeTo::create(1.0f, 255)));
    advance(1, 0.5f);
    EXPECT_GT(node->scale(), 1.0f);
    // BackOut gives about 1.0877 at half time, so the fade from 200 would reach 200 + 55 * 1.0877
    // = 259.8 if it were not held at 255.
    EXPECT_EQ(node->opacity(), 255);
    advance(1, 0.5f);
    EXPECT_FLOAT_EQ(node->scale(), 1.0f);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    Ref<Node> node = addNode();
    int calls = 0;
    auto seq = Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }),
                                MoveBy::create(0.5f, {0, 100}));
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);
    node->runAction(seq);
    advance(1, 0.7f);
    EXPECT_FLOAT_EQ(node->positionX(), 100.0f);
    // The first move uses 0.5 s of the 0.7 s and the call-back none; the 0.2 s left are 40% of the
    // second move.
    EXPECT_NEAR(node->positionY(), 40.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
    advance(1, 0.3f);
    EXPECT_EQ(node->position(), Vec2(100, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherForTheLongestDuration) {
    Ref<Node> node = addNode();
    auto spawn = Spawn::create(MoveBy::create(1.0f, {100, 0}), FadeTo::create(0.5f, 0));
    EXPECT_FLOAT_EQ(spawn->duration(), 1.0f);
    node->runAction(spawn);
    advance(1, 0.6f);
    // The fade ended at 0.5 s and must hold its final value while the longer move goes on.
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->positionX(), 60.0f, 1e-3f);
    advance(1, 0.4f);
    EXPECT_FLOAT_EQ(node->positionX(), 100.0f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesExtraTimeIntoEachCycle) {
    Ref<Node> node = addNode();
    int cycles = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.3f, {30, 0}), CallFunc::create([&] { ++cycles; }))));
    advance(4, 0.25f);  // 1.0 s: three whole cycles and a third of the fourth
    EXPECT_EQ(cycles, 3);
    // Three cycles give 90 units and the 0.1 s left over adds 10. Were leftover time dropped, each
    // 0.3 s cycle would take two frames, and 1.0 s would give only two cycles and 60 units.
    EXPECT_NEAR(node->positionX(), 100.0f, 1e-3f);
    advance(40, 0.25f);  // 11 s: no drift over many cycles
    // 36 cycles take 10.8 s and give 1080 units; the remaining 0.2 s adds 20.
    EXPECT_EQ(cycles, 36);
    EXPECT_NEAR(node->positionX(), 1100.0f, 0.05f);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Ref<Node> node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.2f, {10, 0}), 3));
    advance(1, 0.5f);
    // Two whole runs give 20 units, and 0.1 s of the third run's 0.2 s gives 5 more.
    EXPECT_NEAR(node->positionX(), 25.0f, 1e-3f);
    advance(1, 0.5f);
    // Only 0.1 s of work was left, so the rest of this step must not start a fourth run.
    EXPECT_FLOAT_EQ(node->positionX(), 30.0f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, StoppingLeavesNodeWhereItIsAndRunsStop) {
    Ref<Node> node = addNode();
    Ref<CountingAction> inner = CountingAction::create(1.0f);
    node->runAction(Sequence::create(MoveTo::create(1.0f, {100, 0}), inner));
    Ref<CountingAction> alone = CountingAction::create(1.0f);
    alone->setTag(7);
    node->runAction(alone);
    advance(1, 0.5f);
    EXPECT_EQ(node->actionByTag(7), alone.get());
    node->stopActionByTag(7);
    EXPECT_EQ(alone->stops, 1);
    node->stopAllActions();
    // Another 1.0 s would have moved the node to 100 and started the inner action, had the
    // sequence not been stopped.
    advance(2, 0.5f);
    EXPECT_FLOAT_EQ(node->positionX(), 50.0f);
    EXPECT_EQ(inner->updates, 0);  // never reached
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, CallbacksMayStopActionsOrRemoveTheirNode) {
    Ref<Node> a = addNode();
    int after = 0;
    a->runAction(
        Sequence::create(CallFunc::create([&] { a->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    // The temporary Ref ends with this statement, so the scene alone keeps the node alive and
    // removing it can free it.
    Weak<Node> b = addNode().get();
    b->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // A call-back that starts an action on a node later in the list: it waits for the next frame.
    Ref<Node> d = addNode();
    Ref<Node> c = addNode();
    c->runAction(DelayTime::create(5.0f));
    d->runAction(CallFunc::create([&] { c->runAction(MoveBy::create(1.0f, {10, 0})); }));
    run(1, 0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(b.expired());  // removed and freed at the end of the frame
    EXPECT_FLOAT_EQ(c->positionX(), 0.0f);
    // The move gets its first 0.1 s in this frame, a tenth of its 10 units.
    run(1, 0.1f);
    EXPECT_FLOAT_EQ(c->positionX(), 1.0f);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffStage) {
    Ref<Node> node = Node::create();
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    advance(2, 0.25f);
    EXPECT_FLOAT_EQ(node->positionX(), 0.0f);
    scene->addChild(node);
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->positionX(), 25.0f);
    // Passing false keeps the action, whose 0.25 s of progress must survive the time off the
    // stage.
    node->removeFromParent(false);  // without clean-up: paused, resumes when back
    advance(2, 0.25f);
    scene->addChild(node);
    advance(1, 0.25f);
    EXPECT_FLOAT_EQ(node->positionX(), 50.0f);
}

TEST_F(ActionTest, BezierAndRotateToFollowTheirPaths) {
    Ref<Node> node = addNode();
    node->runAction(BezierTo::create(1.0f, {0, 100}, {100, 100}, {100, 0}));
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));  // the short way: +20 degrees
    advance(1, 0.5f);
    EXPECT_NEAR(node->positionX(), 50.0f, 1e-3f);
    // With the start at (0, 0), the midpoint weighs the four points 1/8, 3/8, 3/8 and 1/8, so y is
    // 0.375 * 100 twice, or 75.
    EXPECT_NEAR(node->positionY(), 75.0f, 1e-3f);
    EXPECT_NEAR(node->rotation(), 360.0f, 1e-3f);
    advance(1, 0.5f);
    EXPECT_EQ(node->position(), Vec2(100, 0));
    // The angle is not wrapped back to 10: it goes on from 350 through 360 to 370.
    EXPECT_NEAR(node->rotation(), 370.0f, 1e-3f);
}

}  // namespace
