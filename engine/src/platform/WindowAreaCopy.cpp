#include "WindowAreaCopy.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace engine {

WindowAreaCopy::WindowAreaCopy(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // GLX names a function whether or not the server and driver have it: the extension list says.
    using Extensions = const char* (*)(void* display, int screen);
    using DefaultScreen = int (*)(void* display);
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto defaultScreen = reinterpret_cast<DefaultScreen>(dlsym(RTLD_DEFAULT, "XDefaultScreen"));
    if (!extensions || !defaultScreen) return;
    const char* list = extensions(info.info.x11.display, defaultScreen(info.info.x11.display));
    if (!list || !SDL_strstr(list, "GLX_MESA_copy_sub_buffer")) return;
    copy_ = reinterpret_cast<Copy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display_ = info.info.x11.display;
    drawable_ = info.info.x11.window;
#else
    (void)window;
#endif
}

void WindowAreaCopy::show(const SDL_Rect& area, int height) const {
    // GL counts rows from the bottom.
    if (copy_) copy_(display_, drawable_, area.x, height - area.y - area.h, area.w, area.h);
}

}  // namespace engine
