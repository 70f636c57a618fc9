#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Application;
}

// The game as the engine's application sees it: the start-up sequence, going to the background
// and coming back, and the back key.
class AppDelegate {
  public:
    // Bits of the drawing surface the game asks for before the view is created.
    struct SurfaceAttributes {
        int red = 8;
        int green = 8;
        int blue = 8;
        int alpha = 8;
        int depth = 24;
        int stencil = 8;
    };

    // Choices made on the command line (or by a test) before start-up.
    struct LaunchOptions {
        // Seed of the run's random draws; the wall clock's seconds when none is given.
        std::optional<unsigned> seed;
        // Start straight in the play field of this level instead of the title.
        std::optional<int> startLevel;
        // Start straight in the play field of this level line (it wins over startLevel).
        std::optional<std::string> startLine;
        // Runs the first scene instead of the game's (a tool such as the level editor); wins over both.
        std::function<void()> startScene;
    };

    // The drawing-surface attributes: 8 bits per colour channel and alpha, depth 24, stencil 8.
    static SurfaceAttributes getSurfaceAttributes();

    explicit AppDelegate(LaunchOptions options = {});

    // The start-up sequence, in its fixed order, ending with the title scene (no fade); true.
    bool applicationDidFinishLaunching();
    // Going to the background: the frame loop stops, music and effects pause.
    void applicationDidEnterBackground();
    // Back in the foreground: the frame loop and the effects resume, the music only when switched on.
    void applicationWillEnterForeground();
    // The back key: closes the topmost dialog, or pauses play (see BackKeyHandler).
    void applicationBackKey();
    // Routes the platform loop's background, foreground and back-key reports to this game; the
    // game must outlive the loop's run.
    void attachTo(engine::Application& app);

  private:
    LaunchOptions options;
};
