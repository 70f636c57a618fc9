#pragma once

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"

// Draws scenes into an offscreen picture with the real drawing service, resources read from this
// folder's fixtures. `softwareOnly` picks the software renderer over the best one the machine has.
class OffscreenStage {
  public:
    OffscreenStage(bool softwareOnly, const engine::Size& picture) {
        engine::FileUtils::shared().setResourceRoot(std::string(GLINT_TEST_DIR) + "/fixtures");
        engine::Platform::Config config;
        config.headless = true;
        config.drawHeadless = true;
        config.windowSize = picture;
        config.softwareOnly = softwareOnly;
        platform_ = engine::Platform::create(config);
        if (!ready()) return;
        engine::Graphics::install(platform_->createGraphics());
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setFrameSize(platform_->surfaceSize());
        platform_->setView(director.contentScale(), director.visibleOrigin());
    }
    ~OffscreenStage() {
        engine::Director::shared().reset();
        engine::Graphics::install(nullptr);
        platform_.reset();
        engine::FileUtils::shared().setResourceRoot("");
    }
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    engine::Platform& platform() { return *platform_; }

    // True when the platform can draw offscreen.
    bool ready() const { return platform_ && platform_->renderer(); }

    // Runs the scene for one frame on a black background and gives what it drew.
    engine::Screenshot draw(const engine::Ref<engine::Scene>& scene) {
        engine::Director& director = engine::Director::shared();
        director.runWithScene(scene);
        director.step(0.0f);
        platform_->beginFrame(engine::Color4B{0, 0, 0, 255});
        director.draw(*platform_->renderer());
        platform_->endFrame();
        return platform_->capture();
    }

  private:
    std::unique_ptr<engine::Platform> platform_;
};
