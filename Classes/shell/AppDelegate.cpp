#include "shell/AppDelegate.h"

#include <string>
#include <vector>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "level/LevelData.h"
#include "select/LevelListPanel.h"
#include "shell/AndroidUtils.h"
#include "shell/BackKeyHandler.h"
#include "shell/GameIndex.h"
#include "shell/SceneManager.h"
#include "shell/UserData.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
constexpr const char* kChineseFolder = "ipadhd_cn";
constexpr const char* kArtFolder = "ipadhd";
}  // namespace

AppDelegate::SurfaceAttributes AppDelegate::getSurfaceAttributes() {
    return SurfaceAttributes{};
}

AppDelegate::AppDelegate(LaunchOptions launchOptions) : options(launchOptions) {}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    // 1. The view is attached by the platform loop before the game is called.
    // 2. Frame interval.
    director.setAnimationInterval(kFrameInterval);
    // 3. Design resolution: fixed height on tablets of the iPad kind; elsewhere fixed width, except
    //    that a screen wider than the design shape (a desktop window, a square tablet) keeps the
    //    full design height with the design area centred, so nothing is cut off at the bottom.
    director.setDesignResolution({kDesignWidth, kDesignHeight},
                                 Utils::isIPad() ? engine::ResolutionPolicy::FixedHeight
                                                 : engine::ResolutionPolicy::FixedWidthPillarbox);
    // 4. Search paths by language. The host answers the language question (the desktop host reads
    //    the locale), so it is installed before start-up.
    Utils::setChineseSimplifiedQuery([] { return AndroidUtils::isChineseSimplified(); });
    const bool chinese = Utils::isChineseSimplified();
    engine::FileUtils::shared().setSearchPaths(chinese ? std::vector<std::string>{kChineseFolder, kArtFolder}
                                                       : std::vector<std::string>{kArtFolder});
    // 5. The run's one random generator.
    Utils::setRandomSeed(options.seed ? *options.seed : Utils::getWallClockSeconds());
    // 6. The engine draws in two dimensions only: there is no projection to choose.
    // 7.-11. Profile, atlases, particle pictures, sounds, ads.
    UserData::sharedUserData()->init();
    FindUtils::initGameRes();
    // The title's pictures decode on worker threads while the rest starts.
    const bool title = !options.startScene && !options.startLine && !options.startLevel;
    if (title) engine::Graphics::shared().decodeAhead(GameIndex::pictures());
    ParticleUtils::initParticle();
    SoundUtils::initSound();
    FindUtils::initAd();
    SceneManager::installSceneSwitch();

    // 12. The first scene, without a fade.
    if (options.startScene) {
        options.startScene();
    } else if (options.startLine) {
        LevelData::synConfig();
        SceneManager::runGameBoardWithLine(*options.startLine);
    } else if (options.startLevel) {
        const int total = LevelData::getTotalLevel();
        int level = *options.startLevel;
        if (level < 1 || level > total) {
            engine::log("START: there is no level %d (levels 1 to %d); starting level 1", level, total);
            level = 1;
        }
        LevelData::synConfig();
        SceneManager::runGameBoard(level);
    } else {
        director.runWithScene(GameIndex::scene());
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::shared().stopAnimation();
    engine::Audio::shared().pauseMusic();
    engine::Audio::shared().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::shared().startAnimation();
    engine::Audio::shared().resumeAllEffects();
    if (UserData::sharedUserData()->isMusicEnable()) engine::Audio::shared().resumeMusic();
}

void AppDelegate::applicationBackKey() {
    BackKeyHandler::onBackKey();
}

void AppDelegate::attachTo(engine::Application& app) {
    app.onBackground = [this] { applicationDidEnterBackground(); };
    app.onForeground = [this] { applicationWillEnterForeground(); };
    app.onBack = [this] { applicationBackKey(); };
    // Desktop paging of the level list; other screens have no use for these.
    app.onKey = [](engine::PlatformEvent::Key key) {
        if (LevelListPanel* list = LevelListPanel::running()) list->onPageKey(key);
    };
    app.onWheel = [](const engine::Vec2& steps) {
        if (LevelListPanel* list = LevelListPanel::running()) list->onWheel(steps);
    };
}
