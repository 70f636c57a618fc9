/*
 * Launches the game and follows it from the title through the level list to a board, checking what
 * start-up decides (art folders, frame interval, random seed) and what reaches the game from
 * outside (taps, the back key, going to the background, scripted input). Some cases go through
 * AppDelegate, others start at the title scene; they then advance the shared Director and read its
 * main layer. Search paths and the music switch are shared as well, so a case sets what it relies
 * on or puts back what it changed.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "ScenesFixture.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/PlatformEvent.h"
#include "select/LevelItem.h"
#include "shell/AppDelegate.h"
#include "shell/GameIndex.h"
#include "shell/ScriptedInput.h"
#include "shell/host/DesktopHost.h"
#include "ui/SceneSwitch.h"

namespace {

using scenestest::kClick;
using scenestest::ScenesTest;
using StartUpTest = ScenesTest;

// Sets the locale variables for one case and puts the old values back afterwards.
class LocaleScope {
  public:
    // Clears all three variables before setting LANG, because LC_ALL and LC_MESSAGES take
    // precedence over it and a value from the developer's shell would decide the case. A null lang
    // leaves all three unset.
    explicit LocaleScope(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt records a variable that was not set, which differs from one set to an empty
            // text; the destructor unsets the first and restores the second.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (lang) ::setenv("LANG", lang, 1);
    }
    ~LocaleScope() {
        // saved[i] belongs to kNames[i], as the constructor pushes one entry per name in the same
        // order.
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) {
                ::setenv(kNames[i], saved[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

// Gives the name of the folder directly above a file: for "a/ipadhd/bg.jpg" the slashes are at 8
// and 1, so six characters from index 2 give "ipadhd". With a single slash start is npos, start +
// 1 wraps to 0 and the result is still the text before that slash.
std::string folderOf(const std::string& name) {
    const std::string path = engine::FileUtils::shared().locationOf(name);
    const size_t end = path.rfind('/');
    const size_t start = path.rfind('/', end - 1);
    return path.substr(start + 1, end - start - 1);
}

TEST_F(StartUpTest, StartsAtTheTitleWithArtChosenByTheSystemLanguage) {
    struct Case {
        const char* lang;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"en_US.UTF-8", {"ipadhd"}},
        {"zh_CN.UTF-8", {"ipadhd_cn", "ipadhd"}},
    };
    // The desktop host answers the language question from the locale.
    DesktopHost::Options hostOptions;
    hostOptions.openBrowser = false;
    HostBridge::install(std::make_shared<DesktopHost>(hostOptions));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        engine::Director::shared().reset();
        // Has to stand before the launch, since the art folders are chosen during it and the host
        // answers from these variables. The old values return at the end of each pass.
        LocaleScope locale(c.lang);
        AppDelegate::LaunchOptions options;
        options.seed = 7;
        ASSERT_TRUE(AppDelegate(options).applicationDidFinishLaunching());
        step(0.0f);

        EXPECT_EQ(engine::FileUtils::shared().searchPaths(), c.paths);
        // Art in both folders comes from the first; art in "ipadhd" alone is still found.
        EXPECT_EQ(folderOf("index.png"), c.paths.front());
        EXPECT_EQ(folderOf("bg.jpg"), "ipadhd");

        EXPECT_DOUBLE_EQ(engine::Director::shared().animationInterval(), 1.0 / 60.0);
        EXPECT_EQ(engine::Director::shared().resolutionPolicy(),
                  engine::ResolutionPolicy::FixedWidthPillarbox);
        EXPECT_EQ(engine::Director::shared().runningScene()->childCount(), 1u);
        EXPECT_NE(mainLayer<GameIndex>(), nullptr);
        EXPECT_FALSE(engine::Director::shared().isInTransition()) << "the title comes without a fade";
    }
    // The search paths are set once for the whole suite, not per case, so without this line the
    // cases that follow would keep looking in "ipadhd_cn" first.
    engine::FileUtils::shared().setSearchPaths({"ipadhd"});
}

TEST_F(StartUpTest, TheSeedGivenAtStartUpDrivesTheGamesDraws) {
    AppDelegate::LaunchOptions options;
    options.seed = 1234;
    AppDelegate(options).applicationDidFinishLaunching();
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Utils::randRange(1, 1000));
    // Seeding again with the number used at launch must repeat the same eight draws. This also
    // requires that the launch makes no draws of its own after seeding, or the first list would
    // start further along the sequence.
    Utils::setRandomSeed(1234);
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) again.push_back(Utils::randRange(1, 1000));
    EXPECT_EQ(first, again);
}

TEST_F(StartUpTest, TitlePlayStopsThePulseAndOpensTheListAtTheReadyLevel) {
    run(GameIndex::scene());
    GameIndex* title = mainLayer<GameIndex>();
    engine::MenuItem* play = title->getPlayButton();
    EXPECT_GT(play->runningActionCount(), 0u) << "the play button pulses on the stage";

    tap(centreOf(play));
    step(0.0f);
    EXPECT_EQ(play->runningActionCount(), 0u);
    EXPECT_EQ(playedCount(kClick), 1);
    step(1.0f / 60);
    // With W = 1080 this is 540 - 1620 = -1080, reached within the single frame stepped above.
    EXPECT_FLOAT_EQ(title->positionX(), W / 2 - 1.5f * W) << "the title moves a screen to the left";

    step(0.6f);
    auto* list = mainLayer<LevelListPanel>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCurrentPage(), 2);
    // Levels 1 to 13 are completed by the fixture, so kCompleted + 1 is level 14, the ready one,
    // whose item is animated.
    EXPECT_GT(list->getItem(kCompleted + 1)->runningActionCount(), 0u);
}

TEST_F(StartUpTest, TitlePulseStartsAgainEachTimeTheTitleEntersTheStage) {
    run(GameIndex::scene());
    // This reference keeps the title alive while it has no parent; a plain pointer could dangle
    // after removeFromParent.
    engine::Ref<GameIndex> title(mainLayer<GameIndex>());
    engine::Scene* scene = engine::Director::shared().runningScene();
    title->removeFromParent(false);
    EXPECT_EQ(title->getPlayButton()->runningActionCount(), 0u);
    scene->addChild(title, 0, SceneManager::kTagMainLayer);
    EXPECT_GT(title->getPlayButton()->runningActionCount(), 0u);
    EXPECT_EQ(title->position(), Utils::getScreenCenter());
}

TEST_F(StartUpTest, ComingBackResumesTheMusicOnlyWhenItIsSwitchedOn) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        AppDelegate game;
        // Switched on at the start of each pass so that the music really plays before the game
        // goes to the background; the pass itself may leave the switch off.
        UserData::sharedUserData()->setMusicEnable(true);
        SoundUtils::playBgmMain();
        ASSERT_TRUE(engine::Audio::shared().isMusicPlaying());

        game.applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::shared().isAnimating());
        EXPECT_FALSE(engine::Audio::shared().isMusicPlaying());

        // The switch changes while the game is in the background, so the expected result depends
        // on its value at the return and not on what was playing before.
        UserData::sharedUserData()->setMusicEnable(musicOn);
        game.applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::shared().isAnimating());
        EXPECT_EQ(engine::Audio::shared().isMusicPlaying(), musicOn);
        SoundUtils::stopBgm();
    }
}

TEST_F(StartUpTest, TheApplicationLoopsReportsReachTheGame) {
    engine::Application::Options options;
    options.headless = true;
    options.after = 10.0;
    engine::Application app("test", "GlintScenesTest");
    AppDelegate game;
    app.onLaunch = [&] {
        game.attachTo(app);
        game.applicationDidFinishLaunching();
    };
    ASSERT_TRUE(app.start(options));
    ASSERT_TRUE(app.runFrame());
    // Queues one platform event and runs the frame that handles it, so the caller can check the
    // effect at once. The result is runFrame's own, and the assertions on it stop the case if the
    // loop ends early.
    auto push = [&](engine::PlatformEvent::Type type) {
        engine::PlatformEvent event;
        event.type = type;
        app.platform()->pushEvent(event);
        return app.runFrame();
    };
    GameIndex* title = mainLayer<GameIndex>();
    ASSERT_NE(title, nullptr);
    title->onOptions(nullptr);
    ASSERT_TRUE(app.runFrame());
    ASSERT_EQ(title->childCount(), 4u) << "backdrop, picture, menu and the options dialog";

    ASSERT_TRUE(push(engine::PlatformEvent::Type::Back));
    EXPECT_EQ(title->childCount(), 3u) << "the back key closed the options dialog";

    UserData::sharedUserData()->setMusicEnable(false);
    ASSERT_TRUE(push(engine::PlatformEvent::Type::Background));
    EXPECT_FALSE(engine::Director::shared().isAnimating());
    ASSERT_TRUE(push(engine::PlatformEvent::Type::Foreground));
    EXPECT_TRUE(engine::Director::shared().isAnimating());
    EXPECT_FALSE(engine::Audio::shared().isMusicPlaying()) << "music switched off stays silent";
}

TEST_F(StartUpTest, DialogsOfTheBoardReachTheSceneSwitcher) {
    run(GameIndex::scene());
    // The fixture's SetUp installed SceneManager's handlers, so these calls arrive there; the 0.6
    // s after each lets the change of scene finish before the main layer is read.
    SceneSwitch::showMap(3, false);
    step(0.6f);
    EXPECT_NE(mainLayer<LevelListPanel>(), nullptr);
    SceneSwitch::showGameBoard(4);
    step(0.6f);
    ASSERT_NE(mainLayer<PopStagePanel>(), nullptr);
    EXPECT_EQ(mainLayer<PopStagePanel>()->getLevel(), 4);
}

TEST_F(StartUpTest, ScriptedTapsAndDragsArriveAtTheirGameTime) {
    ScriptedInput script;
    // The first --tap and the --drag are well formed and cover both spellings, with a space and
    // with "=". "12@1" lacks a second coordinate, and "1,2,3@x" has three coordinates and no
    // numeric time. The malformed options are taken out of the list with the rest, so just the
    // unrelated "--keep" remains.
    std::vector<std::string> options = {"--tap",  "540,520@0.3", "--drag=540,1330,100,1330@1.2",
                                        "--tap",  "12@1",        "--keep",
                                        "--drag", "1,2,3@x"};
    EXPECT_FALSE(script.takeOptions(options)) << "two malformed ones";
    EXPECT_EQ(options, std::vector<std::string>{"--keep"});

    run(GameIndex::scene());
    script.start();
    // The script's time starts at start(): the steps end at 0.25, 0.35, 0.95 and 1.95 s, so the
    // tap falls in the second and the drag in the fourth. Changing one step shifts all later ones
    // against the script.
    step(0.25f);
    EXPECT_NE(mainLayer<GameIndex>(), nullptr);
    step(0.1f);  // the tap on play at 0.3 s
    step(0.6f);
    auto* list = mainLayer<LevelListPanel>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCurrentPage(), 2);
    step(1.0f);  // the drag to the left at 1.2 s turns one page
    EXPECT_EQ(list->getCurrentPage(), 3);
}

}  // namespace
