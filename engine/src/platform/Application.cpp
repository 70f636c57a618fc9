#include "engine/Application.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/OptionText.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"

#ifdef __EMSCRIPTEN__
#include "BrowserLoop.h"
#endif

namespace engine {

namespace {

const uint32_t kHeadlessSeed = 1;
const int kMinSurfaceSide = 64;
const int kMaxSurfaceSide = 8192;
const double kBackgroundIdleSeconds = 0.1;
const double kPacingSlack = 0.001;  // wake this much early; vsync or the next frame absorbs it
const double kAfterTolerance = 1e-9;
// Longest wait for input while nothing changes: work posted from other threads waits no longer.
const double kMaxIdleWait = 0.25;
#ifdef __GLIBC__
const int kOwnMappingBytes = 128 * 1024;
#endif

bool readSize(const std::string& text, Size& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    double w = 0;
    double h = 0;
    if (!readOptionNumber(text.substr(0, x), w) || !readOptionNumber(text.substr(x + 1), h)) return false;
    if (w < kMinSurfaceSide || h < kMinSurfaceSide || w > kMaxSurfaceSide || h > kMaxSurfaceSide)
        return false;
    if (w != std::floor(w) || h != std::floor(h)) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// With GLINT_FIRST_PRESENT_FD=N in the environment, one line goes to file descriptor N once the
// first frame is shown: measuring scripts time start-up to it (the floor program gives the same).
void markFirstPresent() {
    const char* fd = std::getenv("GLINT_FIRST_PRESENT_FD");
    if (!fd || !*fd) return;
    const int out = std::atoi(fd);
    const char line[] = "first present\n";
    if (write(out, line, sizeof line - 1) < 0) log("START: cannot write the first-present mark to %d", out);
    close(out);
}

}  // namespace

Application::Application(std::string title, std::string dataFolder)
    : title_(std::move(title)), dataFolder_(std::move(dataFolder)) {
    Settings::setAppName(dataFolder_);
    setLogTag(dataFolder_);
}

Application::~Application() {
    Director::shared().reset();
    Audio::shared().abandonForExit();
    // Textures go before the renderer that holds them.
    Graphics::install(nullptr);
    platform_.reset();
    if (!options_.logFile.empty()) setLogFile("");
}

std::string Application::usage() {
    return "  --screenshot FILE   run without a window, drawing offscreen, and write the last frame as a "
           "PNG\n"
           "  --after SECONDS     run this many seconds of game time, then end (default 0 without a window)\n"
           "  --headless          run without a window, without sound and without drawing\n"
           "  --sound             with --headless or --screenshot: play the sound all the same, game\n"
           "                      time kept to real time (SDL_AUDIODRIVER=disk records it)\n"
           "  --size WxH          window or picture size in pixels (default: a window 9:16 fitting the "
           "desktop's\n"
           "                      height; a 540x960 picture)\n"
           "  --seed N            seed of the run's random generators\n"
           "  --log-file FILE     copy the run's log to FILE as well (for bug reports)\n"
           "  --help              this text\n"
           "  --version           the release, then end\n";
}

bool Application::parseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0) {
            if (const size_t eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        const bool takesValue = arg == "--screenshot" || arg == "--after" || arg == "--size" ||
                                arg == "--seed" || arg == "--log-file";
        if (takesValue && !hasValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--sound") {
            options.sound = true;
        } else if (arg == "--screenshot") {
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = value;
            options.headless = true;
        } else if (arg == "--after") {
            double seconds = 0;
            if (!readOptionNumber(value, seconds) || seconds < 0) {
                error = "--after wants seconds of game time (0 or more), not \"" + value + "\"";
                return false;
            }
            options.after = seconds;
        } else if (arg == "--size") {
            if (!readSize(value, options.windowSize)) {
                error = "--size wants WIDTHxHEIGHT in whole pixels from 64 to 8192, not \"" + value + "\"";
                return false;
            }
            options.windowSizeGiven = true;
        } else if (arg == "--log-file") {
            if (value.empty()) {
                error = "--log-file needs a file name";
                return false;
            }
            options.logFile = value;
        } else if (arg == "--seed") {
            double seed = 0;
            if (!readOptionNumber(value, seed) || seed < 0 || seed > UINT32_MAX || seed != std::floor(seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            options.seed = static_cast<uint32_t>(seed);
        } else {
            options.extra.push_back(argv[i]);
        }
    }
    return true;
}

bool Application::start(const Options& options) {
#ifdef __GLIBC__
    // Picture buffers of a few megabytes come and go with the scenes: served by their own mappings
    // they go back to the system when freed, instead of staying in a heap that only grows.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    options_ = options;
    if (options_.headless && !options_.after) options_.after = 0.0;
    if (!options_.logFile.empty()) setLogFile(options_.logFile);

    Platform::Config config;
    config.title = title_;
    config.windowSize = options_.windowSize;
    config.windowSizeGiven = options_.windowSizeGiven;
    config.headless = options_.headless;
    config.drawHeadless = !options_.screenshotPath.empty();
    platform_ = Platform::create(config);
    if (!platform_) return false;

    Graphics::install(platform_->createGraphics());
#ifdef __EMSCRIPTEN__
    // A page may not sound before the player's first tap, click or key: the browser loop opens the
    // device then, and opening it now would only hold up the first frame.
#else
    if (!options_.headless || options_.sound) Audio::shared().open(true);
#endif

    if (options_.seed) {
        seed_ = *options_.seed;
    } else if (options_.headless) {
        seed_ = kHeadlessSeed;
    } else {
        seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    }
    Random::shared().seed(seed_);

    Director::shared().setDrawsFrames(!options_.headless || !options_.screenshotPath.empty());
    Director::shared().setFrameSize(platform_->surfaceSize());
    updateView();
    firstFrame_ = true;
    elapsed_ = 0.0;
    if (onLaunch) onLaunch();
    return true;
}

void Application::updateView() {
    const Director& director = Director::shared();
    platform_->setView(director.viewScale(), director.viewRect().origin);
    // A window much smaller than the design size holds its pictures coarser; screenshots (drawn
    // headless) always get them whole. A window grown past that loads what it holds again.
    if (!platform_->isHeadless() && Graphics::shared().fitPicturesTo(director.viewScale()))
        TextureCache::shared().reloadAll();
}

void Application::handle(const PlatformEvent& event) {
    Director& director = Director::shared();
    EventDispatcher& touches = director.eventDispatcher();
    switch (event.type) {
        case PlatformEvent::Type::Quit:
            // The application may keep the run going (to ask about unsaved work first).
            if (!onQuitRequest || onQuitRequest()) quitting_ = true;
            break;
        case PlatformEvent::Type::TouchBegan:
            touches.touchBegan(event.touchId, director.windowToDesign(event.pixel));
            break;
        case PlatformEvent::Type::TouchMoved:
            touches.touchMoved(event.touchId, director.windowToDesign(event.pixel));
            break;
        case PlatformEvent::Type::TouchEnded:
            touches.touchEnded(event.touchId, director.windowToDesign(event.pixel));
            // A tap may have opened or closed something under a mouse that stays where it is.
            if (pointer_) touches.pointerMoved(director.windowToDesign(*pointer_));
            break;
        case PlatformEvent::Type::PointerMoved:
            pointer_ = event.pixel;
            if (!background_) touches.pointerMoved(director.windowToDesign(event.pixel));
            break;
        case PlatformEvent::Type::PointerLeft:
            pointer_.reset();
            touches.pointerLeft();
            break;
        case PlatformEvent::Type::Wheel:
            if (onWheel && !background_) onWheel(event.wheel);
            break;
        case PlatformEvent::Type::Key:
            if (onKey && !background_) onKey(event.key);
            break;
        case PlatformEvent::Type::TouchCancelled:
            touches.touchCancelled(event.touchId, director.windowToDesign(event.pixel));
            break;
        case PlatformEvent::Type::Back:
            if (onBack && !background_) onBack();
            break;
        case PlatformEvent::Type::Resized:
            director.setFrameSize(event.size);
            updateView();
            break;
        case PlatformEvent::Type::Exposed:
            director.setNeedsRedraw();
            break;
        case PlatformEvent::Type::Background:
            if (background_) break;
            background_ = true;
            if (onBackground) {
                onBackground();
            } else {
                director.stopAnimation();
                Audio::shared().pauseAllEffects();
                Audio::shared().pauseMusic();
            }
            break;
        case PlatformEvent::Type::Foreground:
            if (!background_) break;
            background_ = false;
            lastTime_ = platform_->seconds();  // the time away is not a frame
            director.setNeedsRedraw();
            if (onForeground) {
                onForeground();
            } else {
                director.startAnimation();
                Audio::shared().resumeAllEffects();
                Audio::shared().resumeMusic();
            }
            break;
    }
}

bool Application::runFrame() {
    if (!platform_ || quitting_) return false;
    frameStart_ = platform_->seconds();
    PlatformEvent event;
    while (platform_->pollEvent(event)) handle(event);
    if (quitting_) return false;

    Director& director = Director::shared();
    double dt = 0.0;
    if (firstFrame_) {
        firstFrame_ = false;
    } else if (platform_->isHeadless()) {
        dt = director.animationInterval();
    } else {
        dt = frameStart_ - lastTime_;
    }
    lastTime_ = frameStart_;

    if (director.isAnimating()) {
        // After waiting through a quiet time the step covers all of it, so the game clock loses
        // nothing; otherwise long gaps are cut short as usual.
        const double maxDelta = std::max<double>(Director::kMaxFrameDelta, idleAllowance_);
        idleAllowance_ = 0.0;
        dt = std::min(dt, maxDelta);
        director.step(static_cast<float>(dt), static_cast<float>(maxDelta));
        elapsed_ += dt;
    }
    const bool done = options_.after && elapsed_ >= *options_.after - kAfterTolerance;

    // A headless run only needs the last frame's picture; a window only a frame that shows a change.
    Renderer* renderer = platform_->renderer();
    if (renderer && (platform_->isHeadless() ? done : director.needsRedraw() || done)) {
        updateView();
        platform_->beginFrame(clearColor);
        director.draw(*renderer);
        platform_->endFrame();
        if (!presented_) {
            presented_ = true;
            markFirstPresent();
        }
    }
    if (done) {
        if (!options_.screenshotPath.empty() && !finishScreenshot()) failed_ = true;
        quitting_ = true;
        return false;
    }
    return true;
}

void Application::waitForNextFrame() {
    if (!platform_) return;
    if (platform_->isHeadless()) {
        // With sound, game time keeps to real time so the sounds come out as a player hears them.
        if (!options_.sound) return;
        const double remaining =
            Director::shared().animationInterval() - (platform_->seconds() - frameStart_);
        if (remaining > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        return;
    }
    if (background_) {
        platform_->waitForEvents(kBackgroundIdleSeconds);
        return;
    }
    Director& director = Director::shared();
    const double interval = director.animationInterval();
    const double spent = platform_->seconds() - frameStart_;
    double quiet = director.needsRedraw() ? 0.0 : director.quietTime();
    if (options_.after) quiet = std::min(quiet, *options_.after - elapsed_);
    if (quiet > interval) {
        // Nothing would change in the frames until then: wait for input instead, and let the
        // next step cover the time waited.
        const double wait = std::min(quiet, kMaxIdleWait);
        idleAllowance_ = wait + Director::kMaxFrameDelta;
        if (wait - spent > kPacingSlack) platform_->waitForEvents(wait - spent);
        return;
    }
    const double remaining = interval - spent;
    if (remaining > kPacingSlack) platform_->sleep(remaining - kPacingSlack);
}

bool Application::finishScreenshot() {
    const Screenshot shot = platform_->capture();
    if (!shot.savePng(options_.screenshotPath)) return false;
    log("SCREENSHOT: wrote \"%s\" (%dx%d) after %.3f s of game time", options_.screenshotPath.c_str(),
        shot.width(), shot.height(), elapsed_);
    return true;
}

void Application::pageVisibilityChanged(bool hidden) {
    PlatformEvent event;
    event.type = hidden ? PlatformEvent::Type::Background : PlatformEvent::Type::Foreground;
    handle(event);
}

int Application::run() {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop; this returns only in name (main's locals stay alive).
    runInBrowser(*this);
#else
    while (runFrame()) waitForNextFrame();
#endif
    return exitCode();
}

}  // namespace engine
