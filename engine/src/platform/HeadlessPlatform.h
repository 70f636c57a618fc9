#pragma once

#include <SDL.h>

#include <memory>

#include "SdlRenderer.h"
#include "engine/Platform.h"

namespace engine {

// No window and no device: events come only from pushEvent. When asked to draw, frames are drawn
// into an offscreen picture that needs no display: through SDL's offscreen video driver with an
// accelerated renderer where the machine has one (Mesa's EGL), else with SDL's software renderer.
class HeadlessPlatform : public Platform {
  public:
    static std::unique_ptr<Platform> create(const Config& config);
    ~HeadlessPlatform() override;

    Size surfaceSize() const override { return size_; }
    Renderer* renderer() override { return renderer_.get(); }
    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void setView(float scale, const Vec2& visibleOrigin) override;
    Screenshot capture() override;
    std::unique_ptr<Graphics> createGraphics() override;
    bool isHeadless() const override { return true; }
    double seconds() const override;
    void waitForEvents(double seconds) override {}
    void sleep(double seconds) override {}

  protected:
    bool pollSystemEvent(PlatformEvent& event) override { return false; }

  private:
    explicit HeadlessPlatform(const Size& size) : size_(size) {}
    bool startOffscreenDriver();
    bool startSoftware();

    Size size_;
    SDL_Surface* surface_ = nullptr;  // software drawing's picture
    SDL_Window* window_ = nullptr;    // hidden window of the offscreen driver
    SDL_Texture* target_ = nullptr;   // the offscreen driver's picture
    bool videoStarted_ = false;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<bool> rendererAlive_ = std::make_shared<bool>(false);
};

}  // namespace engine
