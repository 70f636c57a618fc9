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
    };

    Type type = Type::Quit;
    int touchId = 0;
    Vec2 pixel;  // touch position in surface pixels, origin top-left, y down
    Size size;   // new surface size in pixels (Resized)
};

}  // namespace engine
