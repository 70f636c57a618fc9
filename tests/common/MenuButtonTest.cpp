/*
 * Follows a button through its states: normal, pressed, hovered and disabled, and through changes
 * of its pictures. The pictures are bare nodes with a size, because only size, place, scale and
 * visibility are checked. Press and hover are animated, so those tests put the button on a running
 * scene and step the director by hand before reading a scale. Visibility, children and callbacks
 * are read straight after the call that changes them.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "select/MenuButton.h"

namespace {

engine::Ref<engine::Node> picture(float w, float h) {
    engine::Ref<engine::Node> node = engine::Node::create();
    node->setContentSize({w, h});
    return node;
}

// A button on the running scene, so its press and release scales advance with the frames.
class MenuButtonTest : public ::testing::Test {
  protected:
    // The director is shared, so whatever an earlier test left running is dropped before the new
    // scene starts.
    void SetUp() override {
        engine::Director::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
    }
    void TearDown() override { engine::Director::shared().reset(); }

    // Advances in steps of a sixtieth of a second, so 0.1 s is six frames. The small margin keeps
    // rounding in the summed time from adding a seventh. A time between two frames is rounded up:
    // 0.11 s runs seven.
    void run(float seconds) {
        const float frame = 1.0f / 60;
        for (float t = 0; t < seconds - 1e-4f; t += frame) engine::Director::shared().step(frame);
    }

    engine::Ref<engine::Scene> scene;
};

// With no pressed picture the normal one serves for every state. It sits centred, at (60, 40) in a
// button of 120 x 80, so it shrinks about its middle.
TEST_F(MenuButtonTest, SinglePictureShowsInEveryStateAndShrinksWhilePressed) {
    engine::Ref<engine::Node> normal = picture(120, 80);
    engine::Ref<MenuButton> button = MenuButton::create(normal);
    scene->addChild(button);
    EXPECT_EQ(button->getNormalImage(), normal.get());
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->childCount(), 1u);
    EXPECT_EQ(button->contentSize(), (engine::Size{120, 80}));
    EXPECT_EQ(normal->position(), (engine::Vec2{60, 40}));
    EXPECT_EQ(normal->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(normal->tag(), 1);

    button->selected();
    run(0.1f);
    EXPECT_GT(normal->scaleX(), 0.9f);
    EXPECT_LT(normal->scaleX(), 1.0f);
    // Together with the first run this makes 13 frames, about 0.217 s, by which time the press has
    // settled at 0.9.
    run(0.11f);
    EXPECT_NEAR(normal->scaleX(), 0.9f, 1e-4);
    EXPECT_TRUE(normal->isVisible());

    button->unselected();
    run(0.1f);
    EXPECT_NEAR(normal->scaleX(), 1.0f, 1e-3);  // the exponential curve ends 0.001 short

    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
}

// A release returns to the scale that fits the pointer: 1.06 while it is still on the button, and
// 1 only after it has left.
TEST_F(MenuButtonTest, HoverGrowsThePictureAndAReleaseUnderThePointerKeepsItGrown) {
    engine::Ref<engine::Node> normal = picture(120, 80);
    engine::Ref<MenuButton> button = MenuButton::create(normal);
    scene->addChild(button);
    button->setHovered(true);
    run(0.2f);
    EXPECT_NEAR(normal->scaleX(), 1.06f, 1e-3);
    button->selected();
    run(0.25f);
    EXPECT_NEAR(normal->scaleX(), 0.9f, 1e-3);
    button->unselected();  // released with the pointer still on it
    run(0.15f);
    EXPECT_NEAR(normal->scaleX(), 1.06f, 1e-3);
    button->setHovered(false);
    run(0.2f);
    EXPECT_NEAR(normal->scaleX(), 1.0f, 1e-3);
    button->setEnabled(false);
    button->setHovered(true);  // a disabled button does not answer the pointer
    run(0.2f);
    EXPECT_NEAR(normal->scaleX(), 1.0f, 1e-3);
}

// Being pressed never swaps pictures here, so the pressed picture stays hidden in each step. Only
// disabling does, and enabling brings the normal one back.
TEST_F(MenuButtonTest, DisabledPictureReplacesTheNormalOneWhileDisabled) {
    engine::Ref<engine::Node> normal = picture(100, 100);
    engine::Ref<engine::Node> pressed = picture(100, 100);
    engine::Ref<engine::Node> disabled = picture(90, 90);
    engine::Ref<MenuButton> button = MenuButton::create(normal, pressed, disabled);
    scene->addChild(button);
    // The steps act on one button in order, each starting from the state the previous one left.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool normal, disabled;
    };
    const Step steps[] = {
        {"made", [] {}, true, false},
        {"pressed", [&] { button->selected(); }, true, false},
        {"released", [&] { button->unselected(); }, true, false},
        {"disabled", [&] { button->setEnabled(false); }, false, true},
        {"enabled", [&] { button->setEnabled(true); }, true, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(normal->isVisible(), s.normal) << s.what;
        EXPECT_FALSE(pressed->isVisible()) << s.what;
        EXPECT_EQ(disabled->isVisible(), s.disabled) << s.what;
    }
}

TEST_F(MenuButtonTest, SameStateOrSamePictureChangesNothing) {
    engine::Ref<engine::Node> normal = picture(100, 100);
    engine::Ref<engine::Node> disabled = picture(100, 100);
    engine::Ref<MenuButton> button = MenuButton::create(normal, nullptr, disabled);
    // Enabling an enabled button does not refresh the pictures.
    disabled->setVisible(true);
    // The disabled picture was made visible by hand above. A refresh would hide it again, so its
    // staying visible shows that the call returned without doing anything.
    button->setEnabled(true);
    EXPECT_TRUE(disabled->isVisible());

    // A node already used as the normal picture is not taken for a second role: the pressed slot
    // stays empty and the disabled slot keeps its own picture. The children remain the normal and
    // the disabled picture.
    button->setSelectedImage(normal);
    button->setDisabledImage(normal);
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getDisabledImage(), disabled.get());
    EXPECT_EQ(button->childCount(), 2u);
}

TEST_F(MenuButtonTest, ReplacingAPictureRemovesTheOldOneAndResizesTheButton) {
    engine::Ref<engine::Node> first = picture(100, 50);
    engine::Ref<engine::Node> second = picture(200, 70);
    engine::Ref<MenuButton> button = MenuButton::create(first);
    button->setNormalImage(second);
    // The local reference keeps the replaced picture alive, so its missing parent can still be
    // read.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), button.get());
    EXPECT_EQ(button->contentSize(), (engine::Size{200, 70}));
    EXPECT_EQ(button->childCount(), 1u);
}

TEST_F(MenuButtonTest, TapRunsTheCallback) {
    // The callback holds a reference to this counter. The counter is declared before the button
    // and so outlives it.
    int taps = 0;
    engine::Ref<MenuButton> button =
        MenuButton::create(picture(10, 10), nullptr, nullptr, [&taps](engine::MenuItem*) { ++taps; });
    button->activate();
    // The second activation must not reach the callback, which leaves the count at 1.
    button->setEnabled(false);
    button->activate();
    EXPECT_EQ(taps, 1);
}

}  // namespace
