#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "SdlRenderer.h"
#include "WindowAreaCopy.h"
#include "engine/Platform.h"

namespace engine {

// The desktop back end: a resizable SDL window drawn by SDL's renderer. The left mouse button is
// one finger (id 0); touch screens give one finger per contact. Losing focus or being minimised is
// going to the background.
class SdlWindowPlatform : public Platform {
  public:
    static std::unique_ptr<Platform> create(const Config& config);
    ~SdlWindowPlatform() override;

    Size surfaceSize() const override;
    Renderer* renderer() override { return renderer_.get(); }
    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void setView(float scale, const Vec2& visibleOrigin) override;
    Screenshot capture() override;
    std::unique_ptr<Graphics> createGraphics() override;
    bool isHeadless() const override { return false; }
    double seconds() const override;
    void waitForEvents(double seconds) override;
    void sleep(double seconds) override;
    void setWindowIcon(const std::vector<unsigned char>& picture) override;

  protected:
    bool pollSystemEvent(PlatformEvent& event) override;

  private:
    SdlWindowPlatform() = default;
    // Turns one SDL event into ours; false when it means nothing to the game.
    bool translate(const SDL_Event& sdl, PlatformEvent& event);
    // Window coordinates (points) to surface pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const;
    bool goBackground(PlatformEvent& event);
    bool goForeground(PlatformEvent& event);
    // F11 and Alt+Enter: between a window and the desktop's full screen.
    void toggleFullscreen();
    // The surface's size as a Resized event; false while the window has no size (minimised).
    bool reportSize(PlatformEvent& event);
    // Where the last frame is kept, to draw only what changed over it.
    enum class Keeping { Nothing, InWindow, InTexture };
    static Keeping howToKeep(SDL_Renderer* renderer);
    // Follows the surface's size (a new size is drawn whole; the kept texture takes the size);
    // false when there is no kept picture.
    bool keepPicture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<bool> rendererAlive_ = std::make_shared<bool>(false);
    Keeping keeping_ = Keeping::Nothing;
    // InTexture: frames are drawn into it, only where they changed, and copied whole to the window.
    SDL_Texture* kept_ = nullptr;
    int keptW_ = 0;
    int keptH_ = 0;
    // InWindow: shows only the areas redrawn, in place of a whole present.
    std::unique_ptr<WindowAreaCopy> areaCopy_;
    bool exposed_ = false;  // the window must be shown again even when the frame did not change
    bool mouseDown_ = false;
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;  // live touches by SDL finger, our ids from 1
    int nextFinger_ = 1;
};

}  // namespace engine
