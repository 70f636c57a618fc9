#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/FrameNames.h"
#include "Common/SoundUtils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "select/LevelListPanel.h"
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"
#include "shell/UserData.h"

#include "../common/TemporaryProfile.h"
#include "../host/RecordingHost.h"

namespace scenestest {

// The real scenes over the shipped level table, language file and particle files, with every
// sprite frame the game asks for registered on a blank texture, the shared profile in a folder of
// this process, a recording host and every effect that plays recorded.
//
// The shared profile only ever gains results within one process, so every case works from the
// same progress: levels 1 to 13 completed (level 5 with 2 stars, the others with 3), level 14 ready.
class ScenesTest : public ::testing::Test {
  public:
    static constexpr float W = 1080.0f;
    static constexpr float H = 1920.0f;
    static constexpr int kCompleted = 13;
    static constexpr int kTwoStarLevel = 5;

    static void SetUpTestSuite() {
        folder = TemporaryProfile::open("glint_scenes_");
        engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
        engine::FileUtils::shared().setSearchPaths({"ipadhd"});
        completeLevels(kCompleted);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    // Completes levels 1..last (3 stars each, 2 on the two-star level).
    static void completeLevels(int last) {
        for (int level = 1; level <= last; ++level) {
            const int stars = level == kTwoStarLevel ? 2 : 3;
            UserData::sharedUserData()->setRatingForLevel(level, stars * 10, stars);
        }
    }

  protected:
    void SetUp() override {
        engine::Director::shared().reset();
        SoundUtils::resetState();
        UserData::sharedUserData()->setSoundEnable(true);
        UserData::sharedUserData()->setMusicEnable(true);
        SoundUtils::setEffectListener([this](const std::string& file) { played.push_back(file); });

        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        std::vector<std::string> frames = FrameNames::allRequired();
        // The pictures of the particle effects, registered under their frame names at start-up.
        frames.insert(frames.end(), {"CRUSH_GEM", "BURST_COLLECT", "BURST_EGG", "CRUSH_COOKIE"});
        for (const std::string& name : frames) {
            engine::Ref<engine::Texture> texture(new engine::Texture(60, 60));
            cache.addFrame(name, engine::SpriteFrame::createWhole(texture));
        }

        host = std::make_shared<RecordingHost>();
        HostBridge::install(host);
        SceneManager::installSceneSwitch();
    }

    void TearDown() override {
        HostBridge::install(nullptr);
        SoundUtils::setEffectListener(nullptr);
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().clear();
    }

  public:
    // Runs the frame loop for `seconds` of game time in frames of 1/60 s.
    static void step(float seconds) {
        engine::Director& director = engine::Director::shared();
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        if (frames == 0) director.step(0.0f);
        for (int i = 0; i < frames; ++i) director.step(1.0f / 60.0f);
    }

    // Runs a scene as the first one and lets it settle for a frame.
    static void run(const engine::Ref<engine::Scene>& scene) {
        engine::Director::shared().runWithScene(scene);
        step(0.0f);
    }

    // The running scene's main layer as a T (nullptr when it is something else).
    template <class T>
    static T* mainLayer() {
        engine::Scene* scene = engine::Director::shared().runningScene();
        return scene ? scene->childByTag<T>(SceneManager::kTagMainLayer) : nullptr;
    }

    static void tap(const engine::Vec2& point) {
        engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
        events.touchBegan(1, point);
        events.touchEnded(1, point);
    }

    // A drag from `from` by `dx` horizontally in `steps` even moves.
    static void drag(const engine::Vec2& from, float dx, int steps = 8) {
        engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
        events.touchBegan(2, from);
        for (int i = 1; i <= steps; ++i) events.touchMoved(2, {from.x + dx * i / steps, from.y});
        events.touchEnded(2, {from.x + dx, from.y});
    }

    // The centre of a node on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    }

    // Opens the level list as the first scene.
    static LevelListPanel* openList(bool justCompleted = false) {
        run(LevelListPanel::scene(1, justCompleted));
        return mainLayer<LevelListPanel>();
    }

    // Starts a level as the first scene and lets its opening banner go by.
    static PopStagePanel* openBoard(int level) {
        SceneManager::runGameBoard(level);
        step(6.0f);
        return mainLayer<PopStagePanel>();
    }

    int playedCount(const std::string& file) const {
        int n = 0;
        for (const auto& f : played) n += f == file ? 1 : 0;
        return n;
    }

    static inline std::filesystem::path folder;
    std::shared_ptr<RecordingHost> host;
    std::vector<std::string> played;
};

inline constexpr const char* kClick = "sound/click.mp3";

}  // namespace scenestest
