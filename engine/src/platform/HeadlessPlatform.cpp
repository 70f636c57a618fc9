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
    const int w = std::clamp(static_cast<int>(std::lround(config.windowSize.width)), kMinSide, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(config.windowSize.height)), kMinSide, kMaxSide);
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform(Size(float(w), float(h))));
    if (!config.drawHeadless) return platform;

    platform->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (platform->surface_) platform->sdlRenderer_ = SDL_CreateSoftwareRenderer(platform->surface_);
    if (!platform->sdlRenderer_) {
        log("PLATFORM: cannot draw offscreen (%s); running without drawing", SDL_GetError());
        return platform;
    }
    *platform->rendererAlive_ = true;
    platform->renderer_ = std::make_unique<SdlRenderer>(platform->sdlRenderer_);
    return platform;
}

HeadlessPlatform::~HeadlessPlatform() {
    renderer_.reset();
    *rendererAlive_ = false;
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessPlatform::beginFrame(const Color4B& clearColor) {
    if (renderer_) renderer_->beginFrame(clearColor);
}

void HeadlessPlatform::endFrame() {
    if (!renderer_) return;
    renderer_->flush();
    SDL_RenderPresent(sdlRenderer_);
}

void HeadlessPlatform::setView(float scale, const Vec2& visibleOrigin) {
    if (renderer_) renderer_->setView(scale, visibleOrigin, size_);
}

Screenshot HeadlessPlatform::capture() {
    if (!renderer_) return {};
    renderer_->flush();
    const int w = surface_->w;
    const int h = surface_->h;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log("PLATFORM: cannot read the offscreen picture: %s", SDL_GetError());
        return {};
    }
    return Screenshot(w, h, std::move(rgba));
}

std::unique_ptr<Graphics> HeadlessPlatform::createGraphics() {
    return std::make_unique<SdlGraphics>(sdlRenderer_, rendererAlive_);
}

double HeadlessPlatform::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
