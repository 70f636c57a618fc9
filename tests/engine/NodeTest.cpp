/*
 * Checks the node tree: child order, transforms, colour cascade, stage events, cleanup and
 * lifetime. Tests about being on stage attach their nodes to the fixture's scene and step the
 * loop, while the others work on loose trees. Lifetime is the delicate part: a node from
 * Node::create() is also held by the deferred-release pool until the frame ends or the pool is
 * drained, whereas the Recorder and Watcher nodes made here belong to their Ref alone.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

// Rotation goes through float trigonometry, so results are compared within a thousandth and not
// for equality.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A node that records its stage events into a shared journal.
class Recorder : public Node {
  public:
    static Ref<Recorder> make(std::string name, std::vector<std::string>& journal) {
        return Ref<Recorder>(new Recorder(std::move(name), journal));
    }
    // The line is written before the base call passes the event to the children, so a parent's
    // "enter" comes before its child's.
    void onEnter() override {
        journal_.push_back("enter " + name_);
        Node::onEnter();
    }
    // The other way round from onEnter: the children leave inside the base call, so their "exit"
    // lines come first.
    void onExit() override {
        Node::onExit();
        journal_.push_back("exit " + name_);
    }

  private:
    Recorder(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    std::string name_;
    // A reference, so the vector must outlive the node. The test declares its journal before the
    // nodes for that reason.
    std::vector<std::string>& journal_;
};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndTagLookupFollowsThatOrder) {
    Ref<Node> parent = Node::create();
    Ref<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 5, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 5, 1);  // same z and tag as a, arrived later
    parent->addChild(d, 0, 3);
    const auto& kids = parent->children();
    ASSERT_EQ(kids.size(), 4u);
    // By z the order is b (-1), d (0), then a and c, both at 5, in the order they were added. A
    // tag lookup returns the first match in this order, so tag 1 finds a.
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], d);
    EXPECT_EQ(kids[2], a);
    EXPECT_EQ(kids[3], c);
    EXPECT_EQ(parent->childByTag(1), a.get());
    EXPECT_EQ(parent->childByTag(99), nullptr);

    // A new z makes the child the last among its new equals.
    a->setLocalZOrder(5);
    EXPECT_EQ(parent->children()[3], a);
    EXPECT_EQ(parent->childByTag(1), c.get());
    // Removes only the first match, which is now c, and leaves a to answer for the tag.
    parent->removeChildByTag(1);
    EXPECT_EQ(parent->childByTag(1), a.get());
    EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(NodeTest, AddChildRefusesSecondParentsAndCycles) {
    enginetest::LogCapture logs;
    Ref<Node> p = Node::create(), q = Node::create(), child = Node::create();
    p->addChild(child);
    // The child already has a parent, so the call is refused with one log line and p keeps it.
    q->addChild(child);
    EXPECT_EQ(child->parent(), p.get());
    // p is the child's own parent, so this would close a loop. It is refused with the second log
    // line.
    child->addChild(p);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(NodeTest, TransformsAndSpaceConversionsUnderRotationAndScale) {
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90.0f);  // clockwise on screen: local +x points down
    parent->setScale(2.0f);
    Ref<Node> child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);

    // Scale, then turn, then move: (10, 0) doubles to (20, 0), turns clockwise to (0, -20) and
    // lands at (100, 180). Likewise (0, 10) becomes (0, 20), then (20, 0), then (120, 200).
    expectNear(parent->convertToWorldSpace({10, 0}), {100, 180});
    expectNear(parent->convertToWorldSpace({0, 10}), {120, 200});
    // The child's anchor (its centre) sits at its position.
    expectNear(child->convertToWorldSpace({20, 10}), {100, 180});
    expectNear(child->convertToNodeSpace({100, 180}), {20, 10});
    // The AR form measures from the anchor, so its origin is the point that the plain form calls
    // (20, 10).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 180});
    // A round trip through world space returns the point.
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 7})), {3, 7});

    // Bounding box in the parent's space: scaled and turned content, axis-aligned.
    child->setRotation(90.0f);
    // Scaling comes before the turn: 40 x 20 becomes 60 x 10, and the quarter turn then swaps the
    // sides to 10 x 60. The anchor is the centre, so the box stays centred on the position (10,
    // 0).
    child->setScale(1.5f, 0.5f);
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 10.0f, 1e-3f);   // 20 * 0.5
    EXPECT_NEAR(box.size.height, 60.0f, 1e-3f);  // 40 * 1.5
    EXPECT_NEAR(box.midX(), 10.0f, 1e-3f);
    EXPECT_NEAR(box.midY(), 0.0f, 1e-3f);
}

TEST_F(NodeTest, IgnoredAnchorPutsTheBottomLeftCornerAtThePosition) {
    Ref<Node> node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(300, 400);
    // An anchor of one half shifts the corner by (50, 25), from (300, 400) to (250, 375).
    EXPECT_EQ(node->boundingBox(), Rect(250, 375, 100, 50));
    node->setAnchorIgnored(true);
    EXPECT_EQ(node->boundingBox(), Rect(300, 400, 100, 50));
    // Layers ignore their anchor by default, sprites honour theirs.
    EXPECT_TRUE(Layer::create()->isAnchorIgnored());
    EXPECT_FALSE(Sprite::create()->isAnchorIgnored());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenTheParentAsks) {
    Ref<Node> parent = Node::create(), child = Node::create(), grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    grandchild->setColor({0, 255, 255});
    // No cascade is enabled yet, so the child shows its own 128 and the parent's value has no
    // effect.
    EXPECT_EQ(child->displayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->setCascadeColorEnabled(true);
    EXPECT_EQ(child->displayedOpacity(), 64);  // 128 * 128 / 255
    // The child must cascade too for the parent's values to get this far. The grandchild's own
    // opacity is full, so it shows the child's 64 unchanged.
    EXPECT_EQ(grandchild->displayedOpacity(), 64);
    // Channels multiply separately: (0, 255, 255) by (255, 0, 128) gives (0, 0, 128).
    EXPECT_EQ(grandchild->displayedColor(), Color3B(0, 0, 128));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeInOrder) {
    std::vector<std::string> journal;
    Ref<Recorder> a = Recorder::make("a", journal);
    Ref<Recorder> b = Recorder::make("b", journal);
    a->addChild(b);
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->scene(), scene.get());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "exit b", "exit a"}));
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndSchedulesOfTheSubtree) {
    Ref<Node> parent = Node::create(), child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->scheduleEveryFrame("tick", [&](float) { ++ticks; });
    child->runAction(MoveBy::create(1.0f, {100, 0}));
    parent->removeFromParent(true);
    // Back on the stage, a schedule or action that had survived the cleanup would show itself in
    // the two steps below.
    scene->addChild(parent);
    run(2, 0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(child->positionX(), 0.0f);
}

TEST_F(NodeTest, WeakHandlesReportFreedNodes) {
    Weak<Node> weak;
    {
        Ref<Node> strong = Node::create();
        weak = strong;
        scene->addChild(strong);
    }
    run(1, 0.016f);  // the deferred-release pool let go; the scene still holds it
    ASSERT_TRUE(weak);
    Weak<Node> copy = weak;
    // The scene held the last reference, so the node is freed during this call and every weak
    // handle to it becomes empty.
    weak->removeFromParent();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(copy.expired());
    EXPECT_FALSE(copy.lock());
    // A locked handle keeps the object alive.
    Ref<Node> held = Node::create();
    Weak<Node> w2 = held;
    Ref<Node> locked = w2.lock();
    held.reset();
    // Drops the pool's reference to the node, leaving locked as the only owner. Otherwise the node
    // would outlive locked.reset() and the last check would fail.
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(w2);
    locked.reset();
    EXPECT_TRUE(w2.expired());
}

// A child that keeps a weak handle to its parent (the last one when the parent goes).
class Watcher : public Node {
  public:
    static Ref<Watcher> make() { return Ref<Watcher>(new Watcher()); }
    // Weak on purpose: a Ref to the parent would form a cycle with the parent's reference to its
    // child, and neither would be freed.
    Weak<Node> watched;
};

TEST_F(NodeTest, FreeingAParentWhoseChildHoldsTheLastWeakHandleIsClean) {
    // Made without the pool, so that resetting the reference below frees the node at once and not
    // at the end of a frame.
    Ref<Node> parent = Watcher::make();
    Ref<Watcher> child = Watcher::make();
    child->watched = parent;
    parent->addChild(child);
    Weak<Watcher> weakChild = child;
    child.reset();
    parent.reset();  // frees the parent, then its child, which drops the last handle to the parent
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(NodeTest, UnattachedNodesAreReleasedAtTheEndOfTheFrame) {
    // The temporary Ref is gone after this statement, so only the pool keeps the node alive until
    // the frame ends.
    Weak<Node> loose = Node::create().get();
    Weak<Node> attached;
    {
        Ref<Node> n = Node::create();
        scene->addChild(n);
        attached = n;
    }
    EXPECT_TRUE(loose);  // still alive within the frame
    run(1, 0.016f);
    EXPECT_TRUE(loose.expired());
    EXPECT_TRUE(attached);
}

}  // namespace
