#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

// The platform loop: creates the back end, feeds its events to the director's touch dispatcher,
// steps and draws the director, and reports going to the background and back.
//
// Who owns the loop: runFrame() runs exactly one frame and never waits, so a platform that owns
// the loop (a browser's animation frames) calls it once per frame. run() is the desktop loop:
// runFrame(), then waitForNextFrame() (frame pacing, idling in the background), until the end.
//
// Clock: a windowed run uses real time. Headless runs (--headless, --screenshot) use a virtual
// clock that advances by the director's frame interval every frame, so the same options give the
// same frames on every machine.
class Application {
  public:
    // The options every build of the game understands.
    struct Options {
        bool headless = false;        // --headless: no window, no audio, virtual clock
        bool sound = false;           // --sound: a headless run opens the audio device and keeps real time
        std::string screenshotPath;   // --screenshot FILE: headless, drawn offscreen, PNG at the end
        std::optional<double> after;  // --after SECONDS of game time, then the run ends
        Size windowSize{540.0f, 960.0f};  // --size WIDTHxHEIGHT in pixels
        bool windowSizeGiven = false;     // --size was given (else a window fits the desktop's height)
        std::optional<uint32_t> seed;     // --seed N for the run's random generators
        std::string logFile;              // --log-file FILE: the run's log lines copied there too
        bool help = false;                // --help
        bool version = false;             // --version
        std::vector<std::string> extra;   // everything else, in order, for the game's own flags
    };

    // `title` names the window; `dataFolder` names the settings folder under the user's data folder.
    Application(std::string title, std::string dataFolder);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Reads the common options; false with a message naming the bad one.
    static bool parseArguments(int argc, const char* const* argv, Options& options, std::string& error);
    // One paragraph describing the common options.
    static std::string usage();

    // Creates the back end, installs graphics, opens audio (windowed only), seeds the engine's
    // random generator and calls onLaunch. False (after a log line) when no back end can start.
    bool start(const Options& options);
    // Runs one frame: pending events, one director step, draw and present. It does not wait.
    // False once the run is over (quit, or --after reached); later calls do nothing.
    bool runFrame();
    // Waits until the next frame is due: the rest of the frame interval, or a while for input when
    // in the background. Returns at once in headless runs (virtual clock).
    void waitForNextFrame();
    // Runs frames until the end (runFrame, then waitForNextFrame); gives the process exit code.
    int run();
    // The process exit code once the run is over: 1 when the screenshot could not be written.
    int exitCode() const { return failed_ ? 1 : 0; }
    // The web page the game runs in was hidden or shown again: going to the background or coming
    // back at once (no frames run while a page is hidden, so this cannot wait for the next one).
    void pageVisibilityChanged(bool hidden);
    // Ends the run after the current frame.
    void quit() { quitting_ = true; }

    const Options& options() const { return options_; }
    Platform* platform() { return platform_.get(); }
    // Seed of the run: --seed, else a fixed one for headless runs, else the time.
    uint32_t seed() const { return seed_; }

    // Called once after start-up (build and run the first scene here).
    std::function<void()> onLaunch;
    // Called on going to the background / coming back. When unset, the loop stops and music and
    // effects pause (and resume on the way back).
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // Called when the window is asked to close; answering false keeps the run going (the
    // application then calls quit() itself when it is ready). Unset: the run ends.
    std::function<bool()> onQuitRequest;
    // Called when the back key is pressed (Esc, the phone's back button); nothing when unset.
    std::function<void()> onBack;
    // Called for the other keys the game may use (arrows, Page Up/Down, Home, End).
    std::function<void(PlatformEvent::Key key)> onKey;
    // Called when the mouse wheel turns (steps; y > 0 away from the player).
    std::function<void(const Vec2& steps)> onWheel;
    // Colour the surface is cleared to before every frame.
    Color4B clearColor = Color4B::black();

  private:
    void handle(const PlatformEvent& event);
    void updateView();
    bool finishScreenshot();

    std::string title_;
    std::string dataFolder_;
    Options options_;
    std::unique_ptr<Platform> platform_;
    uint32_t seed_ = 0;
    bool quitting_ = false;
    bool failed_ = false;
    bool background_ = false;
    bool firstFrame_ = true;
    bool presented_ = false;  // the first frame has been shown
    double lastTime_ = 0.0;
    double frameStart_ = 0.0;      // platform seconds at the start of the current frame
    double idleAllowance_ = 0.0;   // longest step after a wait through a quiet time
    double elapsed_ = 0.0;         // game seconds run so far (virtual or real)
    std::optional<Vec2> pointer_;  // where the mouse hovers, in window pixels, while it is in the window
};

}  // namespace engine
