#pragma once

#include <cstdint>
#include <memory>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class FadeTransition;
class Renderer;
class Scene;

// How the design space is fitted to the window.
enum class ResolutionPolicy {
    FixedWidth,   // scale = window width / design width; visible height = window height / scale
    FixedHeight,  // scale = window height / design height; visible width = window width / scale
    // Fixed width while the window is at least as tall as the design shape; a wider window keeps
    // the full design height and shows the design area centred, the sides left to the backdrop.
    FixedWidthPillarbox,
};

// Runs the scenes and the frame loop.
//
// One frame, step(dt), in this fixed order:
//   1. nothing at all while the loop is stopped (stopAnimation); otherwise work posted from other
//      threads runs first (MainThreadQueue);
//   2. dt is clamped to 0..kMaxFrameDelta and added to the game clock (getTotalTime);
//   3. a scene switch asked for since the last frame takes place (the old scene leaves the stage;
//      with a fade the new scene enters now and the old one leaves when the fade ends);
//   4. actions advance (ActionManager);
//   5. per-frame updates, in the order they were scheduled, then interval timers (Scheduler);
//   6. a running fade advances and, once its duration is over, hands over to the new scene;
//   7. the deferred-release pool is drained (objects created and not attached are freed). When a
//      scene has left the stage, the textures nothing uses any more are released after the next
//      draw (so the scene that follows has taken what it shows), or at the end of the next frame.
// Drawing is separate: draw(renderer) after step. A headless run without drawing only steps.
class Director {
  public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;
    // Longest frame time passed on: after a long pause nothing jumps.
    static constexpr float kMaxFrameDelta = 0.1f;

    static Director& shared();

    // --- screen ------------------------------------------------------------------------------
    // Design resolution and policy (default 1080 x 1920, fixed width).
    void setDesignResolution(const Size& design, ResolutionPolicy policy);
    const Size& designResolution() const { return design_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Size of the window (or offscreen surface) in pixels; the platform reports it and every resize.
    void setFrameSize(const Size& pixels);
    const Size& frameSize() const { return frame_; }
    // Window pixels per design unit.
    float contentScale() const { return scale_; }
    // The part of design space the window shows, in design units.
    const Size& visibleSize() const { return visible_; }
    // Lower-left corner of the visible part in design space.
    const Vec2& visibleOrigin() const { return visibleOrigin_; }
    // Converts a window pixel (origin top-left, y down) to design space (origin bottom-left).
    Vec2 windowToDesign(const Vec2& pixel) const;
    // The part of design space the whole window shows (it may reach past the visible area on the
    // sides, or past a scene laid out for another window shape). The running scene's own area
    // is fitted whole into the window and centred: a scene built before a resize stays whole.
    Rect viewRect() const;
    // Window pixels per design unit as drawn (see viewRect).
    float viewScale() const;

    // Wanted seconds per frame (the platform's loop paces itself by it).
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // --- scenes -----------------------------------------------------------------------------
    // Shows the first scene at once (entering the stage); with a scene running it acts as replaceScene.
    void runWithScene(const Ref<Scene>& scene);
    // Replaces the running scene at the start of the next frame.
    void replaceScene(const Ref<Scene>& scene);
    // Replaces the running scene with a fade through `color` lasting `duration` seconds: the old
    // scene fades out over the first half, the new one in over the second half.
    void replaceScene(const Ref<Scene>& scene, float duration, const Color3B& color = Color3B::black());
    // The running scene: the newest scene asked for (during a fade, the incoming one); nullptr at first.
    Scene* runningScene() const;
    // True while a fade between two scenes is running or waiting to start.
    bool isInTransition() const;

    // --- frame loop -------------------------------------------------------------------------
    // Stops the frame loop (going to the background): step() does nothing until startAnimation().
    void stopAnimation() { animating_ = false; }
    // Restarts the frame loop.
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Runs one frame (see the order above).
    void step(float dt) { step(dt, kMaxFrameDelta); }
    // The same with another bound on dt: a loop that waited through quietTime() steps over all of it.
    void step(float dt, float maxDelta);
    // Draws the running scene (and a fade in progress); afterwards nothing needs drawing.
    void draw(Renderer& renderer);
    // True when what is seen has changed since the last draw (a node's look, the tree, a scene
    // switch, a fade, the window): a frame that does not need drawing is not drawn.
    bool needsRedraw() const { return needsRedraw_; }
    // Asks for the next frame to be drawn (nodes on the stage do when they change).
    void setNeedsRedraw() { needsRedraw_ = true; }
    // Seconds of game time during which stepping the loop would change nothing seen and run no
    // game code, so a windowed loop may wait that long (for input) and then step once over the
    // whole wait: 0 while any action moves something, a per-frame update, a fade or posted work is
    // waiting; else the time to the next interval timer or to the end of the shortest wait of a
    // running action (infinity when there is none).
    double quietTime() const;

    // False when no frame of this run is ever drawn (headless runs and tools without a picture):
    // work that only changes what is seen, particles and ribbons, is then skipped. Reset makes it true.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    bool drawsFrames() const { return drawsFrames_; }

    // Game clock: sum of the frame times so far (seconds). Every time stamp of the game uses it.
    double getTotalTime() const { return totalTime_; }
    // The clamped dt of the last frame.
    float frameDelta() const { return lastDelta_; }
    uint64_t frameCount() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return events_; }

    // Ends the running scene and clears the loop: schedules, actions, listeners, posted work, pool, clock.
    // Used between tests and at shut-down.
    void reset();

  private:
    Director();
    ~Director();
    void updateVisibleArea();
    void switchTo(const Ref<Scene>& scene);
    void releaseUnusedTextures();

    Size design_{kDesignWidth, kDesignHeight};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size frame_{kDesignWidth, kDesignHeight};
    float scale_ = 1.0f;
    Size visible_{kDesignWidth, kDesignHeight};
    Vec2 visibleOrigin_;
    double interval_ = 1.0 / 60.0;

    Ref<Scene> running_;
    Ref<Scene> next_;
    float nextFade_ = -1.0f;
    Color3B nextFadeColor_;
    std::unique_ptr<FadeTransition> fade_;

    bool animating_ = true;
    bool sceneLeft_ = false;   // a scene left the stage in this frame
    bool releaseDue_ = false;  // unused textures go after the next draw or frame
    bool needsRedraw_ = true;
    bool drawsFrames_ = true;
    double totalTime_ = 0.0;
    float lastDelta_ = 0.0f;
    uint64_t frames_ = 0;

    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_;
};

}  // namespace engine
