#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PlatformEvent.h"
#include "engine/Screenshot.h"

namespace engine {

class Graphics;
class Renderer;

// What the application needs from the machine: a drawing surface, input events, presenting a frame.
// Two back ends: a desktop window (SDL2), and headless (no window, optionally drawing into an
// offscreen picture). Nothing here runs a loop of its own: the application calls it once per frame,
// so a phone or browser port can own the loop.
class Platform {
  public:
    // Options for creating a back end.
    struct Config {
        std::string title = "Glint";
        Size windowSize{540.0f, 960.0f};  // wanted window (or offscreen picture) size in pixels
        bool windowSizeGiven = false;     // false: the window opens to a good share of the desktop's height
        bool headless = false;
        bool drawHeadless = false;  // headless only: draw into an offscreen picture
        bool softwareOnly = false;  // headless only: skip the offscreen GPU driver, draw in software
        bool vsync = true;
    };

    // Creates the back end the config asks for; nullptr (after one log line) when it cannot start.
    static std::unique_ptr<Platform> create(const Config& config);

    virtual ~Platform() = default;

    // Takes the next pending event; false when none is left.
    bool pollEvent(PlatformEvent& event);
    // Queues an event as if the machine had sent it (tests, tools, and ports that feed their own input).
    void pushEvent(const PlatformEvent& event) { injected_.push_back(event); }

    // Current size of the drawing surface in pixels.
    virtual Size surfaceSize() const = 0;
    // The renderer, or nullptr when this back end does not draw.
    virtual Renderer* renderer() = 0;
    // Starts a frame's drawing (clears the surface).
    virtual void beginFrame(const Color4B& clearColor) = 0;
    // Ends a frame's drawing and shows it.
    virtual void endFrame() = 0;
    // Maps design space onto the surface (pixels per unit, visible part's lower-left corner).
    virtual void setView(float scale, const Vec2& visibleOrigin) = 0;
    // Reads what the last frame drew; an empty picture when this back end does not draw.
    virtual Screenshot capture() = 0;
    // The picture and text service that matches this back end's drawing.
    virtual std::unique_ptr<Graphics> createGraphics() = 0;

    // True when there is no window (no input but pushed events, a virtual clock).
    virtual bool isHeadless() const = 0;
    // Seconds from a steady clock (real time; only meaningful for windowed runs).
    virtual double seconds() const = 0;
    // Waits up to `seconds` for input to arrive (used to idle while in the background).
    virtual void waitForEvents(double seconds) = 0;
    // Sleeps for a while (frame pacing).
    virtual void sleep(double seconds) = 0;
    // Gives the window an icon from a picture file's bytes (PNG); nothing where there is no window.
    virtual void setWindowIcon(const std::vector<unsigned char>& /*picture*/) {}

  protected:
    // Takes the next event from the machine itself.
    virtual bool pollSystemEvent(PlatformEvent& event) = 0;
    // Queues an event the back end made itself (one machine event may give two).
    void queueEvent(const PlatformEvent& event) { injected_.push_back(event); }

  private:
    std::deque<PlatformEvent> injected_;
};

}  // namespace engine
