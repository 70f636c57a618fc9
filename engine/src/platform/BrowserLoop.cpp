#ifdef __EMSCRIPTEN__
#include "BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/Application.h"
#include "engine/Audio.h"

// The page's timing hook (web/glue.js): the milliseconds one frame took, drawing included.
EM_JS(void, glint_page_frame_done, (double milliseconds), {
    if (Module["glintFrameDone"]) Module["glintFrameDone"](milliseconds);
});

// Calls glint_first_gesture once, on the first event that lets a page start its sound (a key, a
// mouse button, the end of a touch), or once the page's sounds have arrived if they come later.
// Capturing on the window, it runs before the game's own input.
EM_JS(void, glint_page_watch_first_gesture, (), {
    const kinds = [ "keydown", "mousedown", "pointerup", "touchend" ];
    const first = function() {
        for (const kind of kinds) window.removeEventListener(kind, first, true);
        const open = function() {
            Module["_glint_first_gesture"]();
        };
        if (Module["glintWhenSoundsReady"])
            Module["glintWhenSoundsReady"](open);
        else
            open();
    };
    for (const kind of kinds) window.addEventListener(kind, first, true);
});

// The page's first gesture: the audio device opens, inside the gesture as browsers ask.
extern "C" EMSCRIPTEN_KEEPALIVE void glint_first_gesture() {
    engine::Audio::shared().open(true);
}

namespace engine {

namespace {

void browserFrame(void* app) {
    const double start = emscripten_get_now();
    const bool more = static_cast<Application*>(app)->runFrame();
    glint_page_frame_done(emscripten_get_now() - start);
    if (!more) emscripten_cancel_main_loop();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* app) {
    static_cast<Application*>(app)->pageVisibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void runInBrowser(Application& app) {
    emscripten_set_visibilitychange_callback(&app, EM_FALSE, visibilityChanged);
    glint_page_watch_first_gesture();
    // Frame rate 0: one frame per animation frame, no timer of our own. The simulated endless
    // loop leaves main's stack (the game, the host) as it is while the browser calls back.
    emscripten_set_main_loop_arg(browserFrame, &app, 0, EM_TRUE);
}

}  // namespace engine
#endif
