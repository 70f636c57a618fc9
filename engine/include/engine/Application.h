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
// steps and draws the director, and reports going to the background and back. runFrame() runs one
// frame, so a port whose platform owns the loop calls it from there; run() is the desktop loop.
//
// Clock: a windowed run uses real time. Headless runs (--headless, --screenshot) use a virtual
// clock that advances by the director's frame interval every frame, so the same options give the
// same frames on every machine.
class Application {
  public:
    // The options every build of the game understands.
    struct Options {
        bool headless = false;            // --headless: no window, no audio, virtual clock
        std::string screenshotPath;       // --screenshot FILE: headless, drawn offscreen, PNG at the end
        std::optional<double> after;      // --after SECONDS of game time, then the run ends
        Size windowSize{540.0f, 960.0f};  // --size WIDTHxHEIGHT in pixels
        std::optional<uint32_t> seed;     // --seed N for the run's random generators
        bool help = false;                // --help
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
    // Runs one frame: events, step, draw. False once the run is over (quit, or --after reached).
    bool runFrame();
    // Runs frames until the end; gives the process exit code.
    int run();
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
    // Called when the back key is pressed (Esc, the phone's back button); nothing when unset.
    std::function<void()> onBack;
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
    double lastTime_ = 0.0;
    double elapsed_ = 0.0;  // game seconds run so far (virtual or real)
};

}  // namespace engine
