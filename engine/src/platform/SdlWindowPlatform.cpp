#include "SdlWindowPlatform.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include "SdlGraphics.h"
#include "SdlLibraries.h"
#include "engine/Log.h"

namespace engine {

namespace {

const int kMouseTouchId = 0;
const float kDesktopShare = 0.9f;         // the window takes at most this much of the usable desktop
const float kOpeningHeightShare = 0.85f;  // without --size the window opens this tall on the desktop
const int kMinWindowWidth = 360;
const int kMinWindowHeight = 360;

// Shrinks the wanted size (keeping its shape) until it fits the usable part of the desktop; with
// `fillHeight` (no size asked for) it also grows, to a good share of the desktop's height.
void fitDesktop(int& w, int& h, bool fillHeight) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    float fit = std::min(kDesktopShare * usable.w / static_cast<float>(w),
                         kDesktopShare * usable.h / static_cast<float>(h));
    if (fillHeight) {
        fit = std::min(fit, kOpeningHeightShare * usable.h / static_cast<float>(h));
    } else {
        fit = std::min(fit, 1.0f);
    }
    w = std::max(kMinWindowWidth, static_cast<int>(std::lround(w * fit)));
    h = std::max(kMinWindowHeight, static_cast<int>(std::lround(h * fit)));
}

// SDL's stand-in video drivers draw nowhere; a window on them is a window nobody sees.
bool isInvisibleDriver(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                      SDL_strcmp(driver, "evdev") == 0);
}

PlatformEvent::Key gameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return PlatformEvent::Key::Left;
        case SDLK_RIGHT:
            return PlatformEvent::Key::Right;
        case SDLK_UP:
            return PlatformEvent::Key::Up;
        case SDLK_DOWN:
            return PlatformEvent::Key::Down;
        case SDLK_PAGEUP:
            return PlatformEvent::Key::PageUp;
        case SDLK_PAGEDOWN:
            return PlatformEvent::Key::PageDown;
        case SDLK_HOME:
            return PlatformEvent::Key::Home;
        case SDLK_END:
            return PlatformEvent::Key::End;
        default:
            return PlatformEvent::Key::None;
    }
}

}  // namespace

// Only what changed is drawn again, over the last frame kept. Mesa's software rasterizers on X
// copy the back buffer to the window at a present and keep it, so the last frame stays in the
// window's own buffer; elsewhere a window's buffers hold nothing certain after a present, and the
// frame is kept in a texture of our own, copied whole to the window. A software SDL renderer gains
// nothing (and draws some triangle pairs its own way); a browser page runs its own loop.
SdlWindowPlatform::Keeping SdlWindowPlatform::howToKeep(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return Keeping::Nothing;
#else
    SDL_RendererInfo about{};
    if (SDL_GetRendererInfo(renderer, &about) != 0 || (about.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        !SDL_RenderTargetSupported(renderer))
        return Keeping::Nothing;
    const char* video = SDL_GetCurrentVideoDriver();
    if (about.name && SDL_strncmp(about.name, "opengl", 6) == 0 && video && SDL_strcmp(video, "x11") == 0) {
        // The renderer's GL context is current: it was made with the renderer.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        if (name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe"))) return Keeping::InWindow;
    }
    return Keeping::InTexture;
#endif
}

std::unique_ptr<Platform> SdlWindowPlatform::create(const Config& config) {
    // Touch screens report fingers; without this SDL would also report them as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("PLATFORM: no display to open a window on (%s); run with --headless, or --screenshot FILE "
            "for an offscreen picture",
            SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to a driver that draws nowhere; only someone who asked for
    // it by name (SDL_VIDEODRIVER) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (isInvisibleDriver(driver) && !(asked && SDL_strcmp(asked, driver) == 0)) {
        log("PLATFORM: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY reaches one); "
            "run with --headless, or --screenshot FILE for an offscreen picture");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    startSdlLibraries();

    int w = std::max(kMinWindowWidth, static_cast<int>(std::lround(config.windowSize.width)));
    int h = std::max(kMinWindowHeight, static_cast<int>(std::lround(config.windowSize.height)));
    fitDesktop(w, h, !config.windowSizeGiven);

    std::unique_ptr<SdlWindowPlatform> platform(new SdlWindowPlatform());
    platform->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window_) {
        log("PLATFORM: cannot open the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(platform->window_, kMinWindowWidth, kMinWindowHeight);

    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    platform->sdlRenderer_ = SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!platform->sdlRenderer_) {
        log("PLATFORM: no accelerated drawing (%s); drawing in software", SDL_GetError());
        platform->sdlRenderer_ = SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!platform->sdlRenderer_) {
        log("PLATFORM: cannot draw in the window: %s", SDL_GetError());
        return nullptr;
    }
    *platform->rendererAlive_ = true;
    platform->renderer_ = std::make_unique<SdlRenderer>(platform->sdlRenderer_);
    platform->keeping_ = howToKeep(platform->sdlRenderer_);
    if (platform->keeping_ != Keeping::Nothing) platform->renderer_->setRedrawsChangesOnly(true);
    if (platform->keeping_ == Keeping::InWindow) {
        platform->areaCopy_ = std::make_unique<WindowAreaCopy>(platform->window_);
        if (!platform->areaCopy_->available()) platform->areaCopy_.reset();
    }
    // Making the renderer may hide and show the window again (to give it a GL context): those
    // window events are part of opening, not a trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return platform;
}

SdlWindowPlatform::~SdlWindowPlatform() {
    renderer_.reset();
    if (kept_) SDL_DestroyTexture(kept_);
    *rendererAlive_ = false;
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlWindowPlatform::surfaceSize() const {
    int w = 0;
    int h = 0;
    if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0) return Size(float(w), float(h));
    SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

void SdlWindowPlatform::setWindowIcon(const std::vector<unsigned char>& picture) {
    SDL_RWops* rw =
        picture.empty() ? nullptr : SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
    SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!icon) {
        log("PLATFORM: the window icon does not decode (%s); the window keeps the system's",
            rw ? IMG_GetError() : "no picture");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindowPlatform::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("PLATFORM: cannot %s full screen: %s", full ? "leave" : "enter", SDL_GetError());
}

bool SdlWindowPlatform::reportSize(PlatformEvent& event) {
    const Size size = surfaceSize();
    // A minimised window may report no size at all; the last real size stays.
    if (!(size.width >= 1.0f && size.height >= 1.0f)) return false;
    event.type = PlatformEvent::Type::Resized;
    event.size = size;
    return true;
}

bool SdlWindowPlatform::keepPicture() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (w == keptW_ && h == keptH_ && (keeping_ == Keeping::InWindow || kept_)) return true;
    keptW_ = w;
    keptH_ = h;
    renderer_->redrawAll();  // a new size: the picture kept so far is gone
    if (keeping_ == Keeping::InWindow) return true;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!kept_) {
        log("PLATFORM: cannot keep the window's picture (%s); every frame is drawn whole", SDL_GetError());
        keeping_ = Keeping::Nothing;
        renderer_->setRedrawsChangesOnly(false);
        return false;
    }
    // Copied to the window pixel for pixel, alpha left behind.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    return true;
}

void SdlWindowPlatform::beginFrame(const Color4B& clearColor) {
    if (keeping_ != Keeping::Nothing && keepPicture() && kept_) SDL_SetRenderTarget(sdlRenderer_, kept_);
    renderer_->beginFrame(clearColor);
}

void SdlWindowPlatform::endFrame() {
    const bool changed = renderer_->finishFrame();
    if (kept_) SDL_SetRenderTarget(sdlRenderer_, nullptr);
    if (keeping_ != Keeping::Nothing && !changed && !exposed_) return;  // the window shows this frame
    const std::vector<SDL_Rect>& areas = renderer_->lastRedrawn();
    if (areaCopy_ && !exposed_ && !(areas.size() == 1 && areas[0].w == keptW_ && areas[0].h == keptH_)) {
        // Only those areas changed, and the back buffer stays as it is: copy just them.
        SDL_RenderFlush(sdlRenderer_);
        for (const SDL_Rect& area : areas) areaCopy_->show(area, keptH_);
        return;
    }
    exposed_ = false;
    if (kept_) SDL_RenderCopy(sdlRenderer_, kept_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

void SdlWindowPlatform::setView(float scale, const Vec2& visibleOrigin) {
    renderer_->setView(scale, visibleOrigin, surfaceSize());
}

Screenshot SdlWindowPlatform::capture() {
    renderer_->flush();
    const Size size = surfaceSize();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // The kept picture is the last frame; the window's buffer may not be after a present.
    const bool fromKept = kept_ != nullptr;
    if (fromKept) SDL_SetRenderTarget(sdlRenderer_, kept_);
    const int read = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    if (fromKept) SDL_SetRenderTarget(sdlRenderer_, nullptr);
    if (read != 0) {
        log("PLATFORM: cannot read the window's picture: %s", SDL_GetError());
        return {};
    }
    return Screenshot(w, h, std::move(rgba));
}

std::unique_ptr<Graphics> SdlWindowPlatform::createGraphics() {
    return std::make_unique<SdlGraphics>(sdlRenderer_, rendererAlive_);
}

double SdlWindowPlatform::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindowPlatform::waitForEvents(double seconds) {
    const int ms = std::max(0, static_cast<int>(seconds * 1000.0));
    if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;  // the event stays queued for pollEvent
}

void SdlWindowPlatform::sleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

bool SdlWindowPlatform::pollSystemEvent(PlatformEvent& event) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (translate(sdl, event)) return true;
    }
    return false;
}

Vec2 SdlWindowPlatform::toPixels(int x, int y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Size out = surfaceSize();
    const float sx = ww > 0 ? out.width / ww : 1.0f;
    const float sy = wh > 0 ? out.height / wh : 1.0f;
    return {x * sx, y * sy};
}

bool SdlWindowPlatform::goBackground(PlatformEvent& event) {
    if (background_) return false;
    background_ = true;
    event.type = PlatformEvent::Type::Background;
    // A finger held while the game leaves is taken away, so no handler waits for its end.
    if (mouseDown_) {
        mouseDown_ = false;
        PlatformEvent cancel;
        cancel.type = PlatformEvent::Type::TouchCancelled;
        cancel.touchId = kMouseTouchId;
        queueEvent(cancel);
    }
    for (const auto& [finger, id] : fingers_) {
        PlatformEvent cancel;
        cancel.type = PlatformEvent::Type::TouchCancelled;
        cancel.touchId = id;
        queueEvent(cancel);
    }
    fingers_.clear();
    return true;
}

bool SdlWindowPlatform::goForeground(PlatformEvent& event) {
    if (!background_) return false;
    background_ = false;
    event.type = PlatformEvent::Type::Foreground;
    return true;
}

bool SdlWindowPlatform::translate(const SDL_Event& sdl, PlatformEvent& event) {
    event = PlatformEvent{};
    switch (sdl.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            event.type = PlatformEvent::Type::Quit;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            return goBackground(event);
        case SDL_APP_DIDENTERFOREGROUND:
            return goForeground(event);
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept picture's pixels are gone: the next frame is drawn whole.
            renderer_->redrawAll();
            exposed_ = true;
            event.type = PlatformEvent::Type::Exposed;
            return true;
        case SDL_WINDOWEVENT:
            switch (sdl.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return goBackground(event);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:  // a browser page shown again keeps the focus it had
                    return goForeground(event);
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another density
                    return reportSize(event);
                case SDL_WINDOWEVENT_LEAVE:
                    event.type = PlatformEvent::Type::PointerLeft;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed_ = true;
                    event.type = PlatformEvent::Type::Exposed;
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    event.type = PlatformEvent::Type::Quit;
                    return true;
                default:
                    return false;
            }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = sdl.key.keysym.sym;
            const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
            if (key == SDLK_F11 || (enter && (sdl.key.keysym.mod & KMOD_ALT) != 0)) {
                if (!sdl.key.repeat) toggleFullscreen();
                return false;  // the new size arrives as a size change
            }
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (sdl.key.repeat) return false;
                event.type = PlatformEvent::Type::Back;
                return true;
            }
            if ((sdl.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0) return false;
            event.key = gameKey(key);
            if (event.key == PlatformEvent::Key::None) return false;
            event.type = PlatformEvent::Type::Key;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (sdl.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const float flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            event.type = PlatformEvent::Type::Wheel;
            event.wheel = {sdl.wheel.preciseX * flip, sdl.wheel.preciseY * flip};
            return event.wheel.x != 0.0f || event.wheel.y != 0.0f;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (sdl.button.button != SDL_BUTTON_LEFT || sdl.button.which == SDL_TOUCH_MOUSEID || mouseDown_)
                return false;
            mouseDown_ = true;
            event.type = PlatformEvent::Type::TouchBegan;
            event.touchId = kMouseTouchId;
            event.pixel = toPixels(sdl.button.x, sdl.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (sdl.motion.which == SDL_TOUCH_MOUSEID) return false;
            event.type = mouseDown_ ? PlatformEvent::Type::TouchMoved : PlatformEvent::Type::PointerMoved;
            event.touchId = kMouseTouchId;
            event.pixel = toPixels(sdl.motion.x, sdl.motion.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (sdl.button.button != SDL_BUTTON_LEFT || !mouseDown_ || sdl.button.which == SDL_TOUCH_MOUSEID)
                return false;
            mouseDown_ = false;
            event.type = PlatformEvent::Type::TouchEnded;
            event.touchId = kMouseTouchId;
            event.pixel = toPixels(sdl.button.x, sdl.button.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Size out = surfaceSize();
            event.pixel = {sdl.tfinger.x * out.width, sdl.tfinger.y * out.height};
            auto found = fingers_.find(sdl.tfinger.fingerId);
            if (sdl.type == SDL_FINGERDOWN) {
                if (found != fingers_.end()) return false;
                event.touchId = nextFinger_++;
                fingers_[sdl.tfinger.fingerId] = event.touchId;
                event.type = PlatformEvent::Type::TouchBegan;
                return true;
            }
            if (found == fingers_.end()) return false;  // a finger that began while in the background
            event.touchId = found->second;
            if (sdl.type == SDL_FINGERMOTION) {
                event.type = PlatformEvent::Type::TouchMoved;
            } else {
                event.type = PlatformEvent::Type::TouchEnded;
                fingers_.erase(found);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
