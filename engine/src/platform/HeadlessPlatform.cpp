/*
 * Runs the platform without a visible window, and draws into memory only when the configuration
 * asks for it. Creation tries the offscreen video driver first and the software renderer second;
 * if both fail, the platform still works but has no renderer, and the frame calls do nothing. The
 * two ways of drawing share one SDL renderer pointer, and a non-null target texture marks the
 * offscreen driver. A shared flag tells graphics objects whether that SDL renderer still exists.
 */
#include "HeadlessPlatform.h"

#include <algorithm>
#include <cmath>

#include "SdlGraphics.h"
#include "SdlLibraries.h"
#include "engine/Log.h"

namespace engine {

namespace {
const int kMinSide = 1;
const int kMaxSide = 8192;
}  // namespace

std::unique_ptr<Platform> HeadlessPlatform::create(const Config& config) {
    startSdlLibraries();
    // Rounded and clamped to whole pixels, so a size of 0 becomes 1 and 10000 becomes 8192.
    const int w = std::clamp(static_cast<int>(std::lround(config.windowSize.width)), kMinSide, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(config.windowSize.height)), kMinSide, kMaxSide);
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform(Size(float(w), float(h))));
    if (!config.drawHeadless) return platform;

    // The software renderer is tried when it is the only one allowed or when the offscreen driver
    // did not start.
    if (!(!config.softwareOnly && platform->startOffscreenDriver()) && !platform->startSoftware()) {
        log("PLATFORM: cannot draw offscreen (%s); running without drawing", SDL_GetError());
        return platform;
    }
    *platform->rendererAlive_ = true;
    platform->renderer_ = std::make_unique<SdlRenderer>(platform->sdlRenderer_);
    return platform;
}

bool HeadlessPlatform::startOffscreenDriver() {
    // Only when no other video driver runs in this process (a window would be lost otherwise).
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return false;
    // The override priority beats a driver chosen through the environment. The hint is reset right
    // after the start, so a later start of video in this process is not forced offscreen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) return false;
    videoStarted_ = true;
    const int w = static_cast<int>(size_.width);
    const int h = static_cast<int>(size_.height);
    window_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window_)
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (sdlRenderer_) {
        // Drawing goes into a texture of our own: its pixels stay readable after a frame ends.
        target_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target_ && SDL_SetRenderTarget(sdlRenderer_, target_) == 0) return true;
    }
    // Undone in reverse order of creation, since a texture belongs to its renderer and a renderer
    // to its window. The pointers are cleared because startSoftware() judges success by
    // sdlRenderer_, endFrame() looks at target_, and the destructor would otherwise free them
    // twice.
    if (target_) SDL_DestroyTexture(target_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    target_ = nullptr;
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    return false;
}

bool HeadlessPlatform::startSoftware() {
    // If the renderer cannot be made, the surface stays in surface_ and the destructor frees it.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size_.width),
                                              static_cast<int>(size_.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    return sdlRenderer_ != nullptr;
}

HeadlessPlatform::~HeadlessPlatform() {
    // The wrapper goes first, while the SDL renderer it was built on still exists. The surface is
    // freed after the software renderer that draws into it.
    renderer_.reset();
    *rendererAlive_ = false;
    if (target_) SDL_DestroyTexture(target_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessPlatform::beginFrame(const Color4B& clearColor) {
    if (renderer_) renderer_->beginFrame(clearColor);
}

void HeadlessPlatform::endFrame() {
    if (!renderer_) return;
    renderer_->finishFrame();
    // The offscreen driver's picture is a texture: nothing to present, but the drawing must finish.
    if (!target_)
        SDL_RenderPresent(sdlRenderer_);
    else
        SDL_RenderFlush(sdlRenderer_);
}

void HeadlessPlatform::setView(float scale, const Vec2& visibleOrigin) {
    if (renderer_) renderer_->setView(scale, visibleOrigin, size_);
}

Screenshot HeadlessPlatform::capture() {
    if (!renderer_) return {};
    // Triangles still waiting in the renderer must reach the picture before it is read back.
    renderer_->flush();
    const int w = static_cast<int>(size_.width);
    const int h = static_cast<int>(size_.height);
    // Four bytes a pixel with no padding between rows: 640 by 480 takes 1228800 bytes, with a row
    // pitch of 2560.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log("PLATFORM: cannot read the offscreen picture: %s", SDL_GetError());
        return {};
    }
    return Screenshot(w, h, std::move(rgba));
}

std::unique_ptr<Graphics> HeadlessPlatform::createGraphics() {
    // Without drawing, this passes a null renderer and a flag that is false.
    return std::make_unique<SdlGraphics>(sdlRenderer_, rendererAlive_);
}

double HeadlessPlatform::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
