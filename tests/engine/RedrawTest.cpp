#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::FakeRenderer;

namespace {

// What tells the loop a frame must be drawn, and how long it may wait when nothing changes.
class RedrawTest : public EngineTest {
  protected:
    // Draws (as the loop does) so that nothing is pending.
    void drawn() {
        FakeRenderer renderer;
        Director::shared().draw(renderer);
        ASSERT_FALSE(Director::shared().needsRedraw());
    }
    static bool needsRedraw() { return Director::shared().needsRedraw(); }
    static double quiet() { return Director::shared().quietTime(); }
};

TEST_F(RedrawTest, ChangesOfNodesOnTheStageAskForAFrameAndNothingElseDoes) {
    Ref<Sprite> sprite = Sprite::create();
    scene->addChild(sprite);
    EXPECT_TRUE(needsRedraw());
    drawn();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"position", [&] { sprite->setPosition(5, 6); }},
        {"scale", [&] { sprite->setScale(2.0f); }},
        {"rotation", [&] { sprite->setRotation(30.0f); }},
        {"opacity", [&] { sprite->setOpacity(10); }},
        {"colour",
         [&] {
             sprite->setColor(Color3B{1, 2, 3});
         }},
        {"visibility", [&] { sprite->setVisible(false); }},
        {"z order", [&] { sprite->setLocalZOrder(3); }},
        {"flip", [&] { sprite->setFlippedX(true); }},
        {"new child", [&] { sprite->addChild(Node::create()); }},
        {"children removed", [&] { sprite->removeAllChildren(); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(needsRedraw()) << c.what;
        drawn();
    }
    // The same values again change nothing seen.
    sprite->setPosition(5, 6);
    sprite->setScale(2.0f);
    sprite->setOpacity(10);
    sprite->setVisible(false);
    EXPECT_FALSE(needsRedraw());
    // Nor do changes of nodes off the stage, until they join it.
    Ref<Sprite> off = Sprite::create();
    off->setPosition(1, 1);
    EXPECT_FALSE(needsRedraw());
    scene->addChild(off);
    EXPECT_TRUE(needsRedraw());
    drawn();
    // A label's new text, and a scene switch, do.
    Ref<Label> label = Label::createWithSystemFont("a", "", 20.0f);
    scene->addChild(label);
    drawn();
    label->setString("b");
    EXPECT_TRUE(needsRedraw());
    drawn();
    Director::shared().replaceScene(Scene::create());
    run(1, 0.016f);
    EXPECT_TRUE(needsRedraw());
}

TEST_F(RedrawTest, AWaitingPulseIsQuietUntilItsWaitEnds) {
    EXPECT_TRUE(std::isinf(quiet()));  // nothing runs: the loop may wait for input alone
    Ref<Sprite> button = Sprite::create();
    scene->addChild(button);
    // The title's pulse: grow and shrink in 0.3 s, then wait 1 s, for ever.
    button->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.0f), DelayTime::create(1.0f))));
    drawn();
    EXPECT_EQ(quiet(), 0.0);
    run(1, 0.1f);
    EXPECT_TRUE(needsRedraw());  // growing
    EXPECT_EQ(quiet(), 0.0);
    drawn();
    run(3, 0.1f);  // 0.4 s: 0.1 s into the wait
    drawn();
    EXPECT_NEAR(quiet(), 0.9, 1e-4);
    // One step over the whole wait (as the loop takes after waiting) lands where small steps would.
    Director::shared().step(0.9f, 1.0f);
    EXPECT_FALSE(needsRedraw());
    EXPECT_NEAR(Director::shared().getTotalTime(), 1.3, 1e-5);
    run(1, 0.1f);
    EXPECT_TRUE(needsRedraw());  // the next pulse has begun
    EXPECT_NEAR(button->scale(), 1.05f, 1e-4);
}

TEST_F(RedrawTest, TimersBoundTheQuietAndPerFrameWorkEndsIt) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    node->scheduleInterval("hint", 6.0f, [](float) {});
    run(5, 0.1f);
    EXPECT_NEAR(quiet(), 5.5, 1e-4);
    node->scheduleEveryFrame("fall", [](float) {});
    run(1, 0.016f);
    EXPECT_EQ(quiet(), 0.0);
    node->unschedule("fall");
    // A node off the stage does not run its schedules, so they do not count.
    node->removeFromParent(false);
    EXPECT_TRUE(std::isinf(quiet()));
    // A fade is always moving.
    Director::shared().replaceScene(Scene::create(), 0.5f);
    EXPECT_EQ(quiet(), 0.0);
}

}  // namespace
