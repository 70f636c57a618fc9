#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FadeTransition.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed: nodes freed late at exit still find their director.
    static Director* director = new Director();
    return *director;
}

Director::Director() {
    updateVisibleArea();
}

Director::~Director() = default;

// --- screen ----------------------------------------------------------------------------------------

void Director::setDesignResolution(const Size& design, ResolutionPolicy policy) {
    if (!(design.width > 0.0f && design.height > 0.0f)) {
        log("Director::setDesignResolution: size %gx%g is not usable; kept %gx%g", design.width,
            design.height, design_.width, design_.height);
        return;
    }
    design_ = design;
    policy_ = policy;
    updateVisibleArea();
}

void Director::setFrameSize(const Size& pixels) {
    if (!(pixels.width > 0.0f && pixels.height > 0.0f)) {
        log("Director::setFrameSize: window size %gx%g is not usable; kept %gx%g", pixels.width,
            pixels.height, frame_.width, frame_.height);
        return;
    }
    frame_ = pixels;
    updateVisibleArea();
}

void Director::updateVisibleArea() {
    const bool wider = frame_.width * design_.height > design_.width * frame_.height;
    if (policy_ == ResolutionPolicy::FixedWidth ||
        (policy_ == ResolutionPolicy::FixedWidthPillarbox && !wider)) {
        scale_ = frame_.width / design_.width;
        visible_ = {design_.width, frame_.height / scale_};
    } else if (policy_ == ResolutionPolicy::FixedHeight) {
        scale_ = frame_.height / design_.height;
        visible_ = {frame_.width / scale_, design_.height};
    } else {
        scale_ = frame_.height / design_.height;
        visible_ = design_;
    }
    visibleOrigin_ = {};  // the visible area starts at the design origin; viewRect centres it
    setNeedsRedraw();
}

Rect Director::viewRect() const {
    // The area to fit: the running scene's, as it was laid out, else the current visible area.
    Size area = visible_;
    if (running_) {
        const Size& laidOut = running_->contentSize();
        if (laidOut.width > 0.0f && laidOut.height > 0.0f) area = laidOut;
    }
    const float scale = std::min(frame_.width / area.width, frame_.height / area.height);
    const Size shown{frame_.width / scale, frame_.height / scale};
    const Vec2 origin{visibleOrigin_.x + (area.width - shown.width) * 0.5f,
                      visibleOrigin_.y + (area.height - shown.height) * 0.5f};
    return Rect{origin, shown};
}

float Director::viewScale() const {
    const Rect view = viewRect();
    return frame_.width / view.size.width;
}

Vec2 Director::windowToDesign(const Vec2& pixel) const {
    const Rect view = viewRect();
    const float scale = frame_.width / view.size.width;
    return {pixel.x / scale + view.origin.x, (frame_.height - pixel.y) / scale + view.origin.y};
}

// --- scenes ----------------------------------------------------------------------------------------

void Director::runWithScene(const Ref<Scene>& scene) {
    if (!scene) {
        log("Director::runWithScene: no scene given; ignored");
        return;
    }
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(const Ref<Scene>& scene) {
    if (!scene) {
        log("Director::replaceScene: no scene given; ignored");
        return;
    }
    next_ = scene;
    nextFade_ = -1.0f;
}

void Director::replaceScene(const Ref<Scene>& scene, float duration, const Color3B& color) {
    if (!scene) {
        log("Director::replaceScene: no scene given; ignored");
        return;
    }
    next_ = scene;
    nextFade_ = duration > 0.0f ? duration : -1.0f;
    nextFadeColor_ = color;
}

Scene* Director::runningScene() const {
    return next_ ? next_.get() : running_.get();
}

bool Director::isInTransition() const {
    return fade_ != nullptr || (next_ && nextFade_ > 0.0f);
}

void Director::switchTo(const Ref<Scene>& scene) {
    events_.cancelAllTouches();
    if (fade_) {
        // A new switch while fading: the fade ends at once.
        Ref<Scene> old = fade_->fromRef();
        fade_.reset();
        if (old && old != scene) {
            old->onExit();
            old->cleanup();
            old->autorelease();
            sceneLeft_ = true;
        }
    }
    if (running_ == scene) return;
    Ref<Scene> old = running_;
    if (nextFade_ > 0.0f) {
        running_ = scene;
        fade_ = std::make_unique<FadeTransition>(old, scene, nextFade_, nextFadeColor_);
        scene->onEnter();  // the new scene enters now; the old one leaves when the fade is over
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
        old->autorelease();
        sceneLeft_ = true;
    }
    running_ = scene;
    running_->onEnter();
}

// --- frame loop ------------------------------------------------------------------------------------

void Director::step(float dt, float maxDelta) {
    if (!animating_) return;
    // Work posted from other threads runs first, between the last frame and this one.
    MainThreadQueue::shared().runPending();
    if (!(dt >= 0.0f)) dt = 0.0f;  // negative or NaN
    if (dt > maxDelta) dt = maxDelta;
    lastDelta_ = dt;
    totalTime_ += dt;
    ++frames_;

    if (next_) {
        Ref<Scene> scene = std::move(next_);
        next_ = nullptr;
        switchTo(scene);
    }
    actions_.update(dt);
    scheduler_.update(dt);
    if (fade_) {
        setNeedsRedraw();
        fade_->advance(dt);
        if (fade_->isDone()) {
            Ref<Scene> old = fade_->fromRef();
            fade_.reset();
            if (old && old != running_) {
                old->onExit();
                old->cleanup();
                old->autorelease();
                sceneLeft_ = true;
            }
        }
    }
    AutoreleasePool::shared().drain();
    // The scene that left is freed by now: the pictures only it showed go after the next draw, by
    // which the scene that follows holds what it shows (or at the end of the next frame).
    if (releaseDue_) releaseUnusedTextures();
    if (sceneLeft_) {
        sceneLeft_ = false;
        releaseDue_ = true;
    }
}

void Director::draw(Renderer& renderer) {
    if (fade_) {
        fade_->draw(renderer, viewRect());
    } else if (running_) {
        running_->visit(renderer, AffineTransform::identity(), 255, Color3B::white());
    }
    // Changes made while drawing (a sprite fitting itself to the view) are in this picture already.
    needsRedraw_ = false;
    if (releaseDue_) releaseUnusedTextures();
}

double Director::quietTime() const {
    if (!animating_) return std::numeric_limits<double>::infinity();
    if (next_ || fade_ || MainThreadQueue::shared().pendingCount() > 0) return 0.0;
    return std::min(actions_.quietTime(), scheduler_.quietTime());
}

void Director::releaseUnusedTextures() {
    releaseDue_ = false;
    TextureCache::shared().releaseUnused();
}

void Director::reset() {
    events_.clear();
    Ref<Scene> fadingOut = fade_ ? fade_->fromRef() : nullptr;
    fade_.reset();
    for (Ref<Scene> scene : {fadingOut, running_}) {
        if (scene && scene->isRunning()) {
            scene->onExit();
            scene->cleanup();
        }
    }
    running_ = nullptr;
    next_ = nullptr;
    nextFade_ = -1.0f;
    actions_.clear();
    scheduler_.clear();
    MainThreadQueue::shared().clear();
    // Freeing objects may autorelease others; a few rounds empty the pool.
    for (int round = 0; round < 8 && AutoreleasePool::shared().size() > 0; ++round)
        AutoreleasePool::shared().drain();
    animating_ = true;
    sceneLeft_ = false;
    releaseDue_ = false;
    needsRedraw_ = true;
    drawsFrames_ = true;
    totalTime_ = 0.0;
    lastDelta_ = 0.0f;
    frames_ = 0;
}

}  // namespace engine
