#pragma once

#include "engine/Math.h"

namespace engine {

// What the platform reports to the application, one event at a time.
struct PlatformEvent {
    enum class Type {
        Quit,        // the window was closed or the system asks the game to end
        TouchBegan,  // a finger (or the left mouse button) went down
        TouchMoved,
        TouchEnded,
        TouchCancelled,  // the system took the touch away (focus lost mid-drag)
        Background,      // focus lost or minimised: the game should pause
        Foreground,      // back again
        Resized,         // the drawing surface has a new size (see `size`)
        Back,            // the back key (Esc on a desktop, the phone's back button)
        PointerMoved,    // the mouse moved with no button held (see `pixel`): hovering
        PointerLeft,     // the mouse left the window
        Wheel,           // the mouse wheel turned (see `wheel`)
        Key,             // a key the game may use (see `key`)
        Exposed,         // the window's picture was lost (uncovered, moved): draw it again
    };

    // Keys the game may use besides the back key.
    enum class Key { None, Left, Right, Up, Down, PageUp, PageDown, Home, End };

    Type type = Type::Quit;
    int touchId = 0;
    Vec2 pixel;  // touch or pointer position in surface pixels, origin top-left, y down
    Size size;   // new surface size in pixels (Resized)
    Vec2 wheel;  // wheel steps: x > 0 to the right, y > 0 away from the player (up)
    Key key = Key::None;
};

}  // namespace engine
