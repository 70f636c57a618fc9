#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/FrameNames.h"
#include "Common/SoundUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TouchListener.h"
#include "shell/HostBridge.h"
#include "shell/UserData.h"
#include "ui/SceneSwitch.h"
#include "ui/StageControl.h"

#include "../common/TemporaryProfile.h"
#include "../host/RecordingHost.h"

namespace uitest {

// The play field as the dialogs see it: records what they ask of it.
class FakeStage : public engine::Layer, public StageControl {
  public:
    static engine::Ref<FakeStage> create() {
        engine::Ref<FakeStage> stage(new FakeStage());
        stage->autorelease();
        return stage;
    }
    void onHide() override { ++hides; }
    void onRetry() override { ++retries; }
    void showLevelFailed() override { ++failures; }
    std::vector<int> goalPairs() const override { return pairs; }
    bool keepsResults() const override { return keeps; }

    int hides = 0;
    int retries = 0;
    int failures = 0;
    std::vector<int> pairs{1, 10};  // the goal the dialogs show
    bool keeps = true;              // false: a designer's line is played
};

// A running scene with the play field in it, every sprite frame registered with a size of its own,
// the shared profile over a store in a temporary folder, the test language file, a recording host
// and scene switcher, and every effect that plays recorded.
class UiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = TemporaryProfile::open("glint_ui_");
        engine::FileUtils::shared().setResourceRoot(GLINT_TEST_DIR "/fixtures");
        engine::FileUtils::shared().setSearchPaths({});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    void SetUp() override {
        engine::Director::shared().reset();
        SoundUtils::resetState();
        UserData::sharedUserData()->setSoundEnable(true);
        SoundUtils::setEffectListener([this](const std::string& file) { played.push_back(file); });

        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        int side = 40;
        for (const std::string& name : FrameNames::allRequired()) {
            engine::Ref<engine::Texture> texture(new engine::Texture(side, side + 1));
            cache.addFrame(name, engine::SpriteFrame::createWhole(texture));
            ++side;
        }

        host = std::make_shared<RecordingHost>();
        HostBridge::install(host);
        SceneSwitch::setHandlers({[this](int level, bool justCompleted) {
                                      mapCalls.push_back({level, justCompleted ? 1 : 0});
                                  },
                                  [this](int level) { boardCalls.push_back(level); }});

        scene = engine::Scene::create();
        stage = FakeStage::create();
        scene->addChild(stage, 0, 1);
        engine::Director::shared().runWithScene(scene);
        step(0.0f);
    }

    void TearDown() override {
        SceneSwitch::setHandlers({});
        HostBridge::install(nullptr);
        SoundUtils::setEffectListener(nullptr);
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().clear();
    }

    // Runs the frame loop for `seconds` of game time in frames of 1/60 s.
    static void step(float seconds, float dt = 1.0f / 60.0f) {
        engine::Director& director = engine::Director::shared();
        if (seconds <= 0.0f) {
            director.step(0.0f);
            return;
        }
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) director.step(dt);
    }

    // A touch down and up at a point of the screen.
    static void tap(const engine::Vec2& point) {
        engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
        events.touchBegan(1, point);
        events.touchEnded(1, point);
    }

    // The centre of a node on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    }

    // How many times an effect file played.
    int playedCount(const std::string& file) const {
        int n = 0;
        for (const auto& f : played) n += f == file ? 1 : 0;
        return n;
    }

    // A listener beneath everything that claims every touch it is offered and counts them.
    void addTouchCounterBeneath() {
        counter = engine::TouchListener::create();
        counter->onBegan = [this](const engine::Touch&) {
            ++touchesBeneath;
            return true;
        };
        stage->addTouchListener(counter);
    }

    static inline std::filesystem::path folder;
    engine::Ref<engine::Scene> scene;
    engine::Ref<FakeStage> stage;
    std::shared_ptr<RecordingHost> host;
    std::vector<std::string> played;
    std::vector<std::pair<int, int>> mapCalls;
    std::vector<int> boardCalls;
    engine::Ref<engine::TouchListener> counter;
    int touchesBeneath = 0;
};

}  // namespace uitest
