/*
 * Checks when callbacks scheduled on nodes run as the loop is stepped by known amounts. Within a
 * step, actions run first, then the per-frame updates in the order they were scheduled, then the
 * timers. The callbacks write into local variables, which the tests compare after stepping. Nodes
 * must be on the stage for their schedules to run, so most tests attach them to the fixture's
 * scene first.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/CallFunc.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class SchedulerTest : public EngineTest {
  protected:
    Ref<Node> addNode() {
        Ref<Node> node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, ActionsThenUpdatesInScheduleOrderThenTimers) {
    std::vector<std::string> order;
    Ref<Node> a = addNode(), b = addNode();
    // An interval of zero fires on each step. It is scheduled first yet expected last, which shows
    // that timers wait for all updates.
    b->scheduleInterval("timer", 0.0f, [&](float) { order.push_back("b timer"); });
    b->scheduleEveryFrame("update", [&](float) { order.push_back("b update"); });
    a->scheduleEveryFrame("update", [&](float) { order.push_back("a update"); });
    a->runAction(CallFunc::create([&] { order.push_back("a action"); }));
    run(1, 0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"a action", "b update", "a update", "b timer"}));
    // Replacing a schedule keeps its place.
    order.clear();
    // The same key on the same node replaces the callback in its slot, so b still runs before a.
    b->scheduleEveryFrame("update", [&](float) { order.push_back("b update 2"); });
    run(1, 0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"b update 2", "a update", "b timer"}));
}

TEST_F(SchedulerTest, IntervalTimerFirstFiresOneIntervalLaterWithTimeSinceLastCall) {
    Ref<Node> node = addNode();
    std::vector<float> calls;
    node->scheduleInterval("poll", 0.2f, [&](float elapsed) { calls.push_back(elapsed); });
    // Three steps reach only 0.15 s; the fourth reaches 0.2 s and fires. Eight more add 0.4 s,
    // which is two further calls.
    run(3, 0.05f);
    EXPECT_TRUE(calls.empty());
    run(1, 0.05f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.2f, 1e-4f);
    run(8, 0.05f);
    EXPECT_EQ(calls.size(), 3u);

    int once = 0;
    node->scheduleOnce("later", 0.1f, [&](float) { ++once; });
    run(10, 0.05f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("later"));
}

TEST_F(SchedulerTest, UnschedulingAndRemovingNodesInsideCallbacksIsSafe) {
    Ref<Node> a = addNode(), b = addNode(), c = addNode();
    int aCalls = 0, bCalls = 0, cCalls = 0, added = 0;
    // The callback uses this weak handle because capturing the Ref would keep c alive and the
    // expiry check would fail.
    Weak<Node> weakC = c;
    a->scheduleEveryFrame("self", [&](float) {
        ++aCalls;
        a->unschedule("self");          // itself
        weakC->removeFromParent(true);  // a later node, freed when the last reference goes
        b->scheduleEveryFrame("new", [&](float) { ++added; });  // starts next frame
    });
    b->scheduleEveryFrame("b", [&](float) { ++bCalls; });
    c->scheduleEveryFrame("c", [&](float) { ++cCalls; });
    // Gives up the test's own reference, so that removal from the scene can lead to c being freed.
    c.reset();
    run(1, 0.016f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    // c was due later in the same frame, but its removal in a's callback takes effect at once.
    EXPECT_EQ(cCalls, 0);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(weakC.expired());
    run(2, 0.016f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(added, 2);
}

TEST_F(SchedulerTest, SchedulesOfNodesOffStageDoNotRunOrAdvance) {
    Ref<Node> node = Node::create();
    int frames = 0, timers = 0;
    node->scheduleEveryFrame("f", [&](float) { ++frames; });
    node->scheduleInterval("t", 0.1f, [&](float) { ++timers; });
    run(5, 0.05f);
    EXPECT_EQ(frames, 0);
    scene->addChild(node);
    // This step brings the timer to 0.05 of its 0.1 s and the next one completes it. Had the five
    // steps off stage counted, 0.25 s would have passed and it would have fired here.
    run(1, 0.05f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(timers, 0);  // the timer did not advance while off stage
    run(1, 0.05f);
    EXPECT_EQ(timers, 1);
}

TEST_F(SchedulerTest, FrameTimeIsClampedAndSummedIntoTheGameClock) {
    auto& director = Director::shared();
    run(1, 5.0f);  // a long pause
    EXPECT_FLOAT_EQ(director.frameDelta(), Director::kMaxFrameDelta);
    run(1, -1.0f);
    EXPECT_FLOAT_EQ(director.frameDelta(), 0.0f);
    run(10, 0.02f);
    // The clock adds the limited steps: the maximum for the long pause, 0 for the negative step,
    // and 10 times 0.02.
    EXPECT_NEAR(director.getTotalTime(), Director::kMaxFrameDelta + 0.2, 1e-5);
    // A stopped loop runs nothing and its clock stands still.
    int ticks = 0;
    scene->scheduleEveryFrame("t", [&](float) { ++ticks; });
    director.stopAnimation();
    run(3, 0.02f);
    EXPECT_EQ(ticks, 0);
    director.startAnimation();
    run(1, 0.02f);
    EXPECT_EQ(ticks, 1);
    // The three steps while stopped add nothing, so only the last 0.02 is new.
    EXPECT_NEAR(director.getTotalTime(), Director::kMaxFrameDelta + 0.22, 1e-5);
}

}  // namespace
