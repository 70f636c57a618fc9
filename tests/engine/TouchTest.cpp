#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/TouchListener.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class TouchTest : public EngineTest {
  protected:
    EventDispatcher& events() { return Director::shared().eventDispatcher(); }

    // A listener on `node` that writes "<name> <phase>" into the journal and claims when asked to.
    Ref<TouchListener> listen(Node* node, const std::string& name, bool claims, bool swallows) {
        Ref<TouchListener> l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onBegan = [this, name, claims](const Touch&) {
            journal.push_back(name + " began");
            return claims;
        };
        l->onMoved = [this, name](const Touch&) { journal.push_back(name + " moved"); };
        l->onEnded = [this, name](const Touch&) { journal.push_back(name + " ended"); };
        l->onCancelled = [this, name](const Touch&) { journal.push_back(name + " cancelled"); };
        node->addTouchListener(l);
        return l;
    }

    // A menu item 100 x 100 centred at `at` in its menu.
    static Ref<MenuItem> item(const Vec2& at, std::vector<std::string>& journal, const std::string& name) {
        Ref<MenuItem> it =
            MenuItem::create([&journal, name](MenuItem*) { journal.push_back(name + " activated"); });
        it->setContentSize({100, 100});
        it->setPosition(at);
        return it;
    }

    std::vector<std::string> journal;
};

TEST_F(TouchTest, OfferedTopmostFirstAndSwallowingHidesTheTouchFromTheRest) {
    Ref<Node> back = Node::create(), middle = Node::create(), front = Node::create(), under = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 10);
    scene->addChild(middle, 5);
    back->addChild(under, -1);  // drawn before `back`, so offered after it
    listen(under.get(), "under", true, false);
    listen(back.get(), "back", true, false);
    listen(middle.get(), "middle", false, true);  // swallows, but does not claim
    listen(front.get(), "front", true, false);
    events().touchBegan(1, {10, 10});
    events().touchMoved(1, {12, 10});
    events().touchEnded(1, {12, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"front began", "middle began", "back began", "under began",
                                                 "front moved", "back moved", "under moved", "front ended",
                                                 "back ended", "under ended"}));

    // Now `back` swallows what it claims: `under` hears nothing.
    journal.clear();
    events().removeListenersOf(back.get());
    listen(back.get(), "back", true, true);
    events().touchBegan(2, {0, 0});
    events().touchCancelled(2, {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"front began", "middle began", "back began",
                                                 "front cancelled", "back cancelled"}));
}

TEST_F(TouchTest, ListenersOffStageOrRemovedMidTouchHearNothing) {
    Ref<Node> off = Node::create();  // never added to the scene
    listen(off.get(), "off", true, false);
    Ref<Node> on = Node::create();
    scene->addChild(on);
    Ref<TouchListener> l = listen(on.get(), "on", true, false);
    events().touchBegan(1, {0, 0});
    on->removeTouchListener(l.get());
    events().touchEnded(1, {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"on began"}));
    EXPECT_EQ(events().activeTouchCount(), 0u);

    // A node freed while registered takes its listeners with it.
    const size_t before = events().listenerCount();
    off.reset();
    Director::shared().step(0.016f);
    EXPECT_EQ(events().listenerCount(), before - 1);
}

TEST_F(TouchTest, MenuAboveAClaimingLayerTakesTapsOnItsItemsOnly) {
    Ref<Layer> board = Layer::create();
    scene->addChild(board, 1);
    listen(board.get(), "board", true, true);
    Ref<Menu> menu = Menu::create(item({0, 0}, journal, "play"));
    menu->setPosition(500, 500);
    scene->addChild(menu, 2);

    events().touchBegan(1, {520, 480});  // on the item
    events().touchEnded(1, {520, 480});
    events().touchBegan(2, {100, 100});  // beside it: the board gets it
    events().touchEnded(2, {100, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"play activated", "board began", "board ended"}));

    // A hidden ancestor or a disabled item lets the touch through.
    journal.clear();
    menu->setVisible(false);
    events().touchBegan(3, {500, 500});
    events().touchEnded(3, {500, 500});
    menu->setVisible(true);
    menu->setScale(0.0f);  // popping in from nothing: no item can be hit yet
    events().touchBegan(5, {500, 500});
    events().touchEnded(5, {500, 500});
    menu->setScale(1.0f);
    static_cast<MenuItem*>(menu->children()[0].get())->setEnabled(false);
    events().touchBegan(4, {500, 500});
    events().touchEnded(4, {500, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"board began", "board ended", "board began", "board ended",
                                                 "board began", "board ended"}));
}

// A hovering mouse marks the item under it; a blocker above (a dialog) or leaving the window clears
// it, and a layer's clip rect hides the items outside it from the pointer and from taps alike.
TEST_F(TouchTest, HoverMarksTheItemUnderThePointerUnlessSomethingCoversIt) {
    Ref<Layer> strip = Layer::create();
    scene->addChild(strip, 1);
    Ref<MenuItem> play = item({0, 0}, journal, "play");
    Ref<MenuItem> beside = item({1000, 0}, journal, "beside");
    Ref<Menu> menu = Menu::create(play, beside);
    menu->setPosition(500, 500);
    strip->addChild(menu);
    strip->setClipRect(Rect{0, 0, 1080, 1920});

    events().pointerMoved({520, 480});
    EXPECT_TRUE(play->isHovered());
    events().pointerMoved({100, 100});
    EXPECT_FALSE(play->isHovered());
    events().pointerMoved({1500, 500});  // on `beside`, but outside the strip's clip
    EXPECT_FALSE(beside->isHovered());
    events().touchBegan(1, {1500, 500});
    events().touchEnded(1, {1500, 500});
    EXPECT_TRUE(journal.empty());

    events().pointerMoved({520, 480});
    Ref<Layer> dialog = Layer::create();
    scene->addChild(dialog, 5);
    Ref<TouchListener> blocker = listen(dialog.get(), "dialog", true, true);
    blocker->onHover = [](const Vec2&, bool) { return true; };
    events().pointerMoved({521, 480});
    EXPECT_FALSE(play->isHovered());
    dialog->removeFromParent();
    events().pointerMoved({520, 480});
    EXPECT_TRUE(play->isHovered());
    events().pointerLeft();
    EXPECT_FALSE(play->isHovered());
}

TEST_F(TouchTest, MovingBetweenItemsMovesTheSelection) {
    Ref<MenuItem> left = item({-100, 0}, journal, "left");
    Ref<MenuItem> right = item({100, 0}, journal, "right");
    Ref<Menu> menu = Menu::create(left, right);
    menu->setPosition(500, 500);
    scene->addChild(menu);
    events().touchBegan(1, {400, 500});
    EXPECT_TRUE(left->isSelected());
    EXPECT_EQ(menu->selectedItem(), left.get());
    events().touchMoved(1, {600, 500});
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    events().touchMoved(1, {500, 800});  // off every item
    EXPECT_FALSE(right->isSelected());
    events().touchEnded(1, {500, 800});
    EXPECT_TRUE(journal.empty());  // released off the items: nothing activated
    events().touchBegan(2, {400, 500});
    events().touchMoved(2, {600, 500});
    events().touchEnded(2, {600, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"right activated"}));
    EXPECT_FALSE(right->isSelected());
}

TEST_F(TouchTest, ToggleCyclesAndPictureItemsShowTheirState) {
    auto picture = [](float w) {
        Ref<Node> n = Node::create();
        n->setContentSize({w, w});
        return n;
    };
    Ref<MenuItemSprite> on = MenuItemSprite::create(picture(80), picture(80), picture(80));
    Ref<MenuItemSprite> off = MenuItemSprite::create(picture(80));
    std::vector<size_t> seen;
    Ref<MenuItemToggle> toggle = MenuItemToggle::create({on, off}, [&](MenuItem* sender) {
        seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex());
    });
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    toggle->activate();
    toggle->activate();
    toggle->activate();
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_TRUE(off->isVisible());

    // The pressed picture replaces the normal one while selected; the disabled one while disabled.
    EXPECT_EQ(on->contentSize(), Size(80, 80));
    on->selected();
    EXPECT_FALSE(on->normalImage()->isVisible());
    EXPECT_TRUE(on->selectedImage()->isVisible());
    on->unselected();
    on->setEnabled(false);
    EXPECT_TRUE(on->disabledImage()->isVisible());
    EXPECT_FALSE(on->normalImage()->isVisible());
    // Without a disabled picture the normal one stays.
    off->setEnabled(false);
    EXPECT_TRUE(off->normalImage()->isVisible());
}

TEST_F(TouchTest, TouchesDuringASceneFadeAreIgnored) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    listen(node.get(), "old", true, false);
    Director::shared().replaceScene(Scene::create(), 0.5f);
    events().touchBegan(1, {0, 0});
    EXPECT_TRUE(journal.empty());
}

}  // namespace
