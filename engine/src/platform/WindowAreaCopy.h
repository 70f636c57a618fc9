#pragma once

#include <SDL.h>

namespace engine {

// Shows parts of a GL window's back buffer without a whole present, through GLX's
// MESA_copy_sub_buffer (X11 only). The back buffer is left as it is, so a frame drawn over the
// last one only where it changed can be shown by copying just those areas to the window.
class WindowAreaCopy {
  public:
    // Looks the copy up for `window`, whose GL context (the renderer's) is current; unavailable
    // off X11 or without the extension.
    explicit WindowAreaCopy(SDL_Window* window);

    bool available() const { return copy_ != nullptr; }
    // Copies `area` (pixels, origin top-left) of the back buffer of a surface `height` pixels tall
    // to the window. The GL commands drawn so far must have been sent (SDL_RenderFlush).
    void show(const SDL_Rect& area, int height) const;

  private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    Copy copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace engine
