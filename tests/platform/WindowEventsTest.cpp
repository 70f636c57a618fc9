/*
 * Checks how SDL's mouse, keyboard, wheel and window events are turned into the engine's own
 * platform events. A test pushes made-up events into SDL's queue, drains the platform until it has
 * nothing more to give, and compares the types that come out, in order, with the expected list.
 * One SDL event may give no platform event, one or several, so the lists differ in length. The
 * fixture opens a new window for each test and empties the queue first, so that start-up events do
 * not mix with the pushed ones.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Platform.h"

namespace {

using Type = engine::PlatformEvent::Type;

// The desktop back end on SDL's offscreen video driver (set by the test runner): a real SDL
// window without a display, fed with SDL events as the desktop would send them.
class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Platform::Config config;
        config.windowSize = {540, 960};
        platform = engine::Platform::create(config);
        // Skipping in SetUp also keeps the test body from running, so the bodies may use the
        // platform without a null check.
        if (!platform) GTEST_SKIP() << "no video driver for a window here";
        // Opening the window is no trip to the background and back.
        for (const auto& event : drain()) {
            EXPECT_NE(event.type, Type::Background);
            EXPECT_NE(event.type, Type::Foreground);
        }
    }
    void TearDown() override { platform.reset(); }

    // The pushed events are translated only while polling, so nothing has happened to the
    // platform's state until this is called.
    std::vector<engine::PlatformEvent> drain() {
        std::vector<engine::PlatformEvent> out;
        engine::PlatformEvent event;
        while (platform->pollEvent(event)) out.push_back(event);
        return out;
    }
    static void mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events lay out their fields differently, so the
        // type decides which member may be filled. The button argument is ignored for motion.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        // Anything but 0 marks the repeated presses SDL sends while a key is held down.
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static std::vector<Type> types(const std::vector<engine::PlatformEvent>& events) {
        std::vector<Type> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }

    std::unique_ptr<engine::Platform> platform;
};

TEST_F(WindowEvents, LeftMouseButtonIsOneFinger) {
    mouse(SDL_MOUSEMOTION, 0, 5, 5);                       // hovering is no touch, only a pointer
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);  // nor is another button
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    mouse(SDL_MOUSEMOTION, 0, 110, 220);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 220);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 240);
    mouse(SDL_MOUSEMOTION, 0, 130, 250);
    // Seven events go in and five come out. Motion is a touch move only while the left button is
    // down, and the release of the right button in between neither shows up nor ends the touch.
    const auto events = drain();
    ASSERT_EQ(types(events), (std::vector<Type>{Type::PointerMoved, Type::TouchBegan, Type::TouchMoved,
                                                Type::TouchEnded, Type::PointerMoved}));
    EXPECT_EQ(events[0].pixel, engine::Vec2(5, 5));
    EXPECT_EQ(events[1].touchId, 0);
    EXPECT_EQ(events[1].pixel, engine::Vec2(100, 200));
    EXPECT_EQ(events[2].pixel, engine::Vec2(110, 220));
    EXPECT_EQ(events[3].pixel, engine::Vec2(120, 240));
    EXPECT_EQ(events[4].pixel, engine::Vec2(130, 250));
}

TEST_F(WindowEvents, FocusLossAndMinimisingAreOneTripToTheBackground) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);  // its touch was already taken away
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_CLOSE);
    // The first loss of focus gives Background and then cancels the open touch; minimising and
    // hiding add nothing. The three events that bring the window back give a single Foreground
    // together.
    EXPECT_EQ(types(drain()), (std::vector<Type>{Type::TouchBegan, Type::Background, Type::TouchCancelled,
                                                 Type::Foreground, Type::Quit}));
}

TEST_F(WindowEvents, KeysAndWheelReachTheGameAndFullScreenKeysStayWithTheWindow) {
    key(SDLK_RIGHT);
    key(SDLK_PAGEDOWN);
    key(SDLK_HOME);
    key(SDLK_RIGHT, KMOD_LCTRL);  // a shortcut of the desktop's, not the game's
    key(SDLK_a);                  // no meaning in the game
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, KMOD_NONE, 1);  // held down: one back press only
    key(SDLK_F11);                   // full screen is the window's own business
    key(SDLK_RETURN, KMOD_LALT);
    key(SDLK_F11);
    key(SDLK_RETURN, KMOD_LALT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    // The whole and the precise wheel step are given the same value, so the result does not depend
    // on which of them is read.
    wheel.wheel.preciseY = -1.0f;
    SDL_PushEvent(&wheel);
    std::vector<engine::PlatformEvent> events;
    // Resize events are left out because their number depends on how the window reacts to full
    // screen. Key events from F11 or Alt+Return would still show up here.
    for (const auto& event : drain()) {
        if (event.type != Type::Resized) events.push_back(event);  // what the full-screen keys did
    }
    ASSERT_EQ(types(events), (std::vector<Type>{Type::Key, Type::Key, Type::Key, Type::Back, Type::Wheel}));
    EXPECT_EQ(events[0].key, engine::PlatformEvent::Key::Right);
    EXPECT_EQ(events[1].key, engine::PlatformEvent::Key::PageDown);
    EXPECT_EQ(events[2].key, engine::PlatformEvent::Key::Home);
    EXPECT_EQ(events[4].wheel, engine::Vec2(0, -1));
}

TEST_F(WindowEvents, ResizeReportsTheNewSurfaceSize) {
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    const auto events = drain();
    ASSERT_EQ(types(events), (std::vector<Type>{Type::Resized}));
    // The pushed event carries no size of its own, so the reported one has to come from the
    // window's surface.
    EXPECT_EQ(events[0].size, platform->surfaceSize());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(types(drain()), (std::vector<Type>{Type::Quit}));
}

}  // namespace
