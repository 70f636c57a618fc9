#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "HostStageFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Settings.h"
#include "shell/AdManagerAndroid.h"
#include "shell/AndroidUtils.h"
#include "shell/CommonAd.h"
#include "shell/HostBridge.h"
#include "shell/host/DemoAdBanner.h"
#include "shell/host/DemoAdCard.h"
#include "shell/host/DesktopHost.h"
#include "shell/host/HostConfig.h"
#include "shell/host/HostSetup.h"
#include "ui/OutOfMoveBanner.h"

namespace {

constexpr const char* kExtraMoveSound = "sound/extramove.mp3";

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change below, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty, because the two are
    // different states.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The first node with the tag anywhere below `root`.
engine::Node* findByTag(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        if (child->tag() == tag) return child.get();
        if (engine::Node* found = findByTag(child.get(), tag)) return found;
    }
    return nullptr;
}

TEST(DesktopHostTable, AnswersExactlyTheHostMethodsWithTheirSignatures) {
    DesktopHost host({});
    const struct {
        const char* name;
        const char* signature;
        bool present;
    } cases[] = {
        {"JNI_setChartBoostInfo", "(Ljava/lang/String;Ljava/lang/String;)V", true},
        {"JNI_setAdMobInfo", "(Ljava/lang/String;Ljava/lang/String;I)V", true},
        {"JNI_showBanner", "()V", true},
        {"JNI_hideBanner", "()V", true},
        {"JNI_cacheFullScreenAd", "(I)V", true},
        {"JNI_showFullScreenAd", "()V", true},
        {"JNI_isRewardedVideoReady", "()I", true},
        {"JNI_showRewardedVideo", "()V", true},
        {"JNI_ShowMoreGame", "(Ljava/lang/String;I)V", true},
        {"JNI_OpenVoteUs", "()V", true},
        {"JNI_IsChineseSimplified", "()I", true},
        {"JNI_getRewardedVideoMoves", "()I", true},
        {"JNI_IsChineseSimplified", "()Z", false},  // the right name with another signature
        {"JNI_showMoreGame", "(Ljava/lang/String;I)V", false},
        {"JNI_cacheFullScreenAd", "(J)V", false},
    };
    // Name and signature must match together, so each false row differs from a real entry in just
    // one of them: ()Z for ()I, a lower-case s in showMoreGame, or (J)V for (I)V.
    for (const auto& c : cases)
        EXPECT_EQ(host.hasMethod(c.name, c.signature), c.present) << c.name << c.signature;
    EXPECT_EQ(host.callInt("JNI_isRewardedVideoReady", "()I"), 1) << "a desktop video is always ready";
    EXPECT_EQ(host.callInt("JNI_getRewardedVideoMoves", "()I"), DesktopHost::kGrantedMoves);
}

TEST(DesktopHostLanguage, SimplifiedChineseComesFromTheLocale) {
    const struct {
        const char* locale;
        bool chinese;
    } names[] = {
        {"zh_CN.UTF-8", true},  {"zh_CN", true},    {"zh_Hans_HK", true}, {"zh_Hans", true},
        {"zh_TW.UTF-8", false}, {"zh_Hant", false}, {"zh", false},        {"en_GB.UTF-8", false},
        {"C", false},           {"", false},
    };
    for (const auto& c : names)
        EXPECT_EQ(DesktopHost::isChineseSimplifiedName(c.locale), c.chinese) << c.locale;

    // The first variable set wins: LC_ALL, then LC_MESSAGES, then LANG.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_CN.UTF-8");
    // One host answers all four questions below while the variables change, so the locale has to
    // be read at each call and not remembered from construction.
    DesktopHost host({});
    EXPECT_EQ(host.callInt("JNI_IsChineseSimplified", "()I"), 1);
    {
        // LC_MESSAGES now beats the Chinese LANG, giving 0, until LC_ALL beats both and gives 1.
        // Leaving the block unsets the two again, so LANG alone decides afterwards.
        ScopedEnv english("LC_MESSAGES", "en_US.UTF-8");
        EXPECT_EQ(host.callInt("JNI_IsChineseSimplified", "()I"), 0);
        ScopedEnv chinese("LC_ALL", "zh_Hans");
        EXPECT_EQ(host.callInt("JNI_IsChineseSimplified", "()I"), 1);
    }
    // With all three variables unset there is no locale name to go by, and the answer must be no.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(host.callInt("JNI_IsChineseSimplified", "()I"), 0);
}

TEST(DesktopHostOptions, HostAndDemoAdOptionsAreTakenOut) {
    // Options the setup knows are removed and the rest keep their order: "--host none --level 3"
    // leaves "--level 3". When the host is given twice the later value wins, so none followed by
    // desktop ends as Desktop.
    const struct {
        std::vector<std::string> arguments;
        HostSetup::Choice choice;
        bool demoAds;
        std::vector<std::string> left;
    } cases[] = {
        {{}, HostSetup::Choice::Desktop, false, {}},
        {{"--host", "none", "--level", "3"}, HostSetup::Choice::None, false, {"--level", "3"}},
        {{"--host=none", "--host=desktop", "--demo-ads"}, HostSetup::Choice::Desktop, true, {}},
        {{"--host", "phone", "--x"}, HostSetup::Choice::Desktop, false, {"--x"}},  // logged, kept as it was
        {{"--host"}, HostSetup::Choice::Desktop, false, {}},
        {{"--host", "--demo-ads"}, HostSetup::Choice::Desktop, false, {}},  // read as the host's value
    };
    for (const auto& c : cases) {
        HostSetup setup;
        // takeOptions edits the list it is given, so each case works on a copy and on a fresh
        // HostSetup that carries nothing over.
        std::vector<std::string> extra = c.arguments;
        setup.takeOptions(extra);
        EXPECT_EQ(setup.choice(), c.choice);
        EXPECT_EQ(setup.demoAds(), c.demoAds);
        EXPECT_EQ(extra, c.left);
    }
}

TEST(DesktopHostOptions, NoHostSkipsEveryCallAndAnswersFalse) {
    HostSetup setup;
    std::vector<std::string> extra{"--host", "none"};
    setup.takeOptions(extra);
    setup.install(true);
    // Choosing none still puts an object on the bridge, so the false answers below are given with
    // a host installed, not with an empty bridge.
    ASSERT_NE(HostBridge::installed(), nullptr);
    EXPECT_FALSE(CommonAd::isRewardedVideoReady());
    EXPECT_FALSE(AndroidUtils::isChineseSimplified());
    EXPECT_FALSE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    // The bridge outlives this test, so it is emptied here for the tests that follow.
    HostBridge::install(nullptr);
}

TEST(DesktopHostBrowser, OnlyPlainHttpsAddressesAreOpened) {
    const struct {
        const char* address;
        bool safe;
    } cases[] = {
        {"https://play.google.com/store/apps/dev?id=Quillbyte+Games", true},
        {"https://example.com/?q=$(id)&x=`id`;echo", true},  // harmless once it is one argument
        {"http://example.com/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com/\nsecond", false},
        {"--help", false},
        {"HTTPS://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopHost::isSafeAddress(c.address), c.safe) << c.address;
}

// xdg-open is a stand-in on PATH that writes its arguments to a file: the address must arrive as
// one argument, untouched by any shell.
TEST(DesktopHostBrowser, XdgOpenGetsTheAddressAsItsOneArgument) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glint_xdg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path out = folder / "arguments";
    {
        // The inner block closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(folder / "xdg-open");
        // printf repeats its format for each argument, so the argument count comes out on the
        // first line and every argument on a line of its own. The output is written to "partial"
        // and then renamed, so the waiting loop below cannot see a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "partial").string()
               << "\"\nmv \"" << (folder / "partial").string() << "\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path =
        folder.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv searchPath("PATH", path.c_str());

    // If a shell ever parsed this text, its substitutions and the command after the semicolon
    // would run, and the last one would leave a file named "pwned".
    const std::string address = "https://example.com/?q=$(touch%20pwned)&x=`id`;touch${IFS}pwned";
    ASSERT_TRUE(DesktopHost::openWithXdgOpen(address));
    // The script runs in another process, so its result is polled for: at most 500 waits of 10 ms,
    // about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // One argument, then the address byte for byte. A split address would raise the count, and an
    // expanded one would change the second line.
    EXPECT_EQ(text.str(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(DesktopHost::openWithXdgOpen("http://example.com/"));
    std::filesystem::remove_all(folder);
}

// --- the desktop host with a running play field ----------------------------------------------------

class DesktopHostStageTest : public HostStageTest {
  protected:
    // Puts a fresh host on the bridge in place of any earlier one. Addresses go into `opened`
    // instead of to a browser, and the opener reports success, so the host carries on as after a
    // real opening.
    void install(bool demoAds, bool openBrowser = true) {
        DesktopHost::Options options;
        options.demoAds = demoAds;
        options.openBrowser = openBrowser;
        host = std::make_shared<DesktopHost>(options);
        host->setBrowserOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        HostBridge::install(host);
    }
    // The host is taken off the bridge and released while the stage still exists. The settings are
    // shared between tests, so the keys a test may have set are removed to bring the defaults
    // back.
    void TearDown() override {
        HostBridge::install(nullptr);
        host.reset();
        engine::Settings& store = engine::Settings::shared();
        for (const char* key : {HostConfig::kKeyChartBoostAppId, HostConfig::kKeyChartBoostSignature,
                                HostConfig::kKeyMoreGamesAddress, HostConfig::kKeyRateAddress})
            store.remove(key);
        HostStageTest::TearDown();
    }
    // Presses and releases at the node's anchor point, with a frame after each half. The point is
    // worked out first and the node is not read again, so the tap may remove it. A null node fails
    // here but returns only from this helper, not from the calling test.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 point = node->convertToWorldSpaceAR({0.0f, 0.0f});
        engine::EventDispatcher& touches = engine::Director::shared().eventDispatcher();
        touches.touchBegan(7, point);
        stage->stepFrame();
        touches.touchEnded(7, point);
        stage->stepFrame();
    }
    // Asks the host afresh each time, because the card comes and goes; null means that no card is
    // up.
    DemoAdCard* card() const { return host->card(); }

    std::shared_ptr<DesktopHost> host;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostStageTest, WatchedVideoGrantsFiveMovesAndPlaysTheExtraMoveSoundOnce) {
    install(false);
    const int moves = panel().getMovesLeft();
    ASSERT_TRUE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->kind(), DemoAdCard::Kind::RewardedVideo);
    EXPECT_EQ(card()->secondsLeft(), DesktopHost::kVideoSeconds);
    // Worded for a player: what it gives, the countdown, the close button.
    auto* title = dynamic_cast<engine::Label*>(findByTag(card(), DemoAdCard::kTagTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Watch a short video for 5 more moves");
    auto* countdown = dynamic_cast<engine::Label*>(findByTag(card(), DemoAdCard::kTagCountdown));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->string(), std::to_string(DesktopHost::kVideoSeconds));
    EXPECT_NE(card()->closeButton(), nullptr);

    // The board beneath cannot be touched while the card is up.
    stepSeconds(DesktopHost::kVideoSeconds - 1);
    ASSERT_NE(card(), nullptr);
    // One second before the end nothing has been granted yet: the moves come with completion, not
    // with the start of the video.
    EXPECT_EQ(panel().getMovesLeft(), moves);
    // Brings the total to half a second past the countdown, so the end does not hinge on one exact
    // frame.
    stepSeconds(1.5);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(panel().getMovesLeft(), moves + 5);
    EXPECT_EQ(playedCount(kExtraMoveSound), 1);
    EXPECT_FALSE(hasFailedDialog());
    // The completion mark must be used up by the grant, or a later video closed early could count
    // as watched.
    EXPECT_FALSE(AdManagerAndroid::isRewardVideoCompleted());
    EXPECT_EQ(logCount("ON REWARDED VIDEO LOADED..."), 1);
    EXPECT_EQ(logCount("ON REWARDED VIDEO COMPLETE..."), 1);
    EXPECT_EQ(logCount("ON REWARDED VIDEO CLOSED..."), 1);
}

// The out-of-moves banner says what watching gives: the host's number when it tells one.
TEST_F(DesktopHostStageTest, OutOfMovesBannerSaysWhatTheVideoGives) {
    // Builds a new banner at each call, so its text reflects the host installed at that moment.
    // The text is returned by value and does not depend on the banner's lifetime.
    const auto offerOf = [] {
        auto banner = OutOfMoveBanner::create();
        auto* offer = banner->getContent()->childByTag<engine::Label>(OutOfMoveBanner::kTagOffer);
        // A missing label yields a readable mismatch in the test output instead of a null access.
        return offer ? offer->string() : std::string("(no offer line)");
    };
    install(false);
    EXPECT_EQ(offerOf(), "Watch a short video for 5 more moves");
    HostBridge::install(nullptr);  // a host that does not say how many
    EXPECT_EQ(offerOf(), "Watch a short video for more moves");
}

TEST_F(DesktopHostStageTest, ClosingTheVideoEarlyLosesTheLevel) {
    install(false);
    // A completion left over from an earlier video must not count for this one.
    AdManagerAndroid::setRewardVideoCompleted(true);
    const int moves = panel().getMovesLeft();
    ASSERT_TRUE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    stepSeconds(1.0);
    ASSERT_NE(card(), nullptr);
    tap(card()->closeButton());
    stepSeconds(0.1);
    EXPECT_EQ(card(), nullptr);
    // Closing without completion ends in the failed dialog, with no moves, no sound and no
    // completion report.
    EXPECT_TRUE(hasFailedDialog());
    EXPECT_EQ(panel().getMovesLeft(), moves);
    EXPECT_EQ(playedCount(kExtraMoveSound), 0);
    EXPECT_EQ(logCount("ON REWARDED VIDEO COMPLETE..."), 0);
    // Nothing more arrives when the countdown would have ended.
    stepSeconds(DesktopHost::kVideoSeconds);
    // Still one report after a further full video length, so the dismissed card's countdown did
    // not fire a second close.
    EXPECT_EQ(logCount("ON REWARDED VIDEO CLOSED..."), 1);
}

TEST_F(DesktopHostStageTest, CardSwallowsTouchesMeantForTheBoard) {
    install(false);
    const int moves = panel().getMovesLeft();
    ASSERT_TRUE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    stage->stepFrame();
    // Tries up to 9 x 9 x 2 = 162 swaps and stops at the first one accepted. Right and up are
    // enough, since left and down are the same swaps seen from the neighbouring cell.
    auto trySwaps = [&] {
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 9; ++col)
                for (SwapDirection direction : {SwapDirection::Right, SwapDirection::Up})
                    if (stage->swap(SwapMove{row, col, direction}, false, 2.0).accepted) return true;
        return false;
    };
    EXPECT_FALSE(trySwaps());
    EXPECT_EQ(panel().getMovesLeft(), moves);
    ASSERT_NE(card(), nullptr);
    // Without the card the same touches do make a move.
    card()->removeFromParent();
    // This is the control: it shows the board did have a possible move, so the refusals above came
    // from the card.
    EXPECT_TRUE(trySwaps());
}

TEST_F(DesktopHostStageTest, DemoBannerStripStaysClearOfTheBoardAndEveryButton) {
    install(true);
    CommonAd::showBannerAd();
    stage->stepFrame();
    auto* strip = scene()->childByTag(DemoAdBanner::kTagBanner);
    ASSERT_NE(strip, nullptr);
    // The strip's upper edge in world space; it equals the strip's height only if the strip stands
    // on the bottom edge of the screen.
    const float top = strip->convertToWorldSpace({0.0f, strip->contentSize().height}).y;
    EXPECT_FLOAT_EQ(top, DemoAdBanner::kHeight);
    EXPECT_FLOAT_EQ(strip->contentSize().width, Utils::getDisplayWidth());

    // The board's lowest cell and every button of the screen lie above the strip.
    const engine::Node* board = panel().getBlockPanel();
    const float boardBottom = board->convertToWorldSpace(FindUtils::getBlockPosition(0, 0)).y - 57.5f;
    EXPECT_GT(boardBottom, top);
    int buttons = 0;
    // A std::function because the lambda calls itself by name. A hidden node is skipped with
    // everything below it, and so is the strip, which would otherwise be measured against itself.
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (!node->isVisible() || node == strip) return;
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            const engine::Size size = item->contentSize();
            // Starts above any real coordinate. All four corners are converted because scaling or
            // rotation can make a corner other than (0, 0) the lowest.
            float lowest = 1e9f;
            for (const engine::Vec2& corner :
                 {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
                  engine::Vec2{size.width, size.height}})
                lowest = std::min(lowest, item->convertToWorldSpace(corner).y);
            EXPECT_GT(lowest, top) << "a button with tag " << item->tag();
            ++buttons;
        }
        for (const auto& child : node->children()) visit(child.get());
    };
    visit(scene());
    // Guards against an empty pass: had the walk found no button, the checks inside it would never
    // have run.
    EXPECT_GT(buttons, 0);

    // A new screen gets the strip too; hiding takes it away for good.
    auto next = engine::Scene::create();
    engine::Director::shared().replaceScene(next);
    stage->stepFrame();
    stage->stepFrame();
    // showBannerAd was not called again, so the host has to carry the wish for a banner over to
    // the new scene by itself.
    EXPECT_NE(next->childByTag(DemoAdBanner::kTagBanner), nullptr);
    CommonAd::hideBannerAd();
    stage->stepFrame();
    EXPECT_EQ(next->childByTag(DemoAdBanner::kTagBanner), nullptr);
    EXPECT_FALSE(host->isBannerWanted());
}

TEST_F(DesktopHostStageTest, WithoutDemoAdsBannerAndInterstitialAreOnlyLogged) {
    install(false);
    CommonAd::showBannerAd();
    // The call still reports success although no card appears, so the game goes on as if the ad
    // had been shown.
    EXPECT_TRUE(CommonAd::showFullScreenAd());
    stage->stepFrame();
    EXPECT_EQ(scene()->childByTag(DemoAdBanner::kTagBanner), nullptr);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(logCount("DESKTOP HOST: show banner"), 1);
    EXPECT_EQ(logCount("DESKTOP HOST: show full-screen ad"), 1);
}

TEST_F(DesktopHostStageTest, DemoInterstitialIsAShortCardThePlayerMaySkip) {
    install(true);
    EXPECT_TRUE(CommonAd::showFullScreenAd());
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->kind(), DemoAdCard::Kind::Interstitial);
    // Half a second past the end, the card must have closed without any tap.
    stepSeconds(DesktopHost::kInterstitialSeconds + 0.5);
    EXPECT_EQ(card(), nullptr);

    EXPECT_TRUE(CommonAd::showFullScreenAd());
    tap(card()->closeButton());
    EXPECT_EQ(card(), nullptr);
    // Two cards were shown, but the first ran out by itself, so only the second counts as skipped.
    EXPECT_EQ(logCount("DESKTOP HOST: full-screen ad skipped"), 1);
    // An interstitial sends no video reports.
    EXPECT_EQ(logCount("JNI CALL"), 0);
}

TEST_F(DesktopHostStageTest, StorePagesOpenTheConfiguredAddressesOnly) {
    install(false);
    AndroidUtils::showMoreGame();
    AndroidUtils::showVoteUs();
    // Nothing is configured yet, so both defaults are opened, in the order of the calls.
    EXPECT_EQ(opened, (std::vector<std::string>{HostConfig::kDefaultMoreGamesAddress,
                                                HostConfig::kDefaultRateAddress}));

    engine::Settings::shared().setString(HostConfig::kKeyMoreGamesAddress,
                                         "https://store.example/dev/Quillbyte");
    // Not an https address, so it is refused and logged. The default is not used in its place,
    // which is why only one address is expected below.
    engine::Settings::shared().setString(HostConfig::kKeyRateAddress, "javascript:alert(1)");
    opened.clear();
    AndroidUtils::showMoreGame();
    AndroidUtils::showVoteUs();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/dev/Quillbyte"}));
    EXPECT_EQ(logCount("is not a plain https address; not opened"), 1);

    // A run without a window only logs the address.
    install(false, false);
    opened.clear();
    AndroidUtils::showMoreGame();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(logCount("not opened in a run without a window"), 1);
}

TEST_F(DesktopHostStageTest, StartUpSendsTheConfiguredAccountAndNeverLogsTheSignature) {
    install(false);
    const std::string signature = "9f0c2b7d1e4a8c3f6b5d0e9a7c1b3d5f7e9a0b2c";
    // Both values must be stored before initAd, which is the call that sends them on.
    engine::Settings::shared().setString(HostConfig::kKeyChartBoostAppId, "5f1a2b3c4d5e6f7a8b9c0d1e");
    engine::Settings::shared().setString(HostConfig::kKeyChartBoostSignature, signature);
    CommonAd::initAd();
    EXPECT_EQ(logCount("app id \"5f1a2b3c4d5e6f7a8b9c0d1e\""), 1);
    EXPECT_EQ(logCount("signature of 40 characters"), 1);
    // Searches every recorded line for the whole signature, so it would be found inside a longer
    // message too; only its length may be logged.
    EXPECT_EQ(logCount(signature), 0);
    EXPECT_EQ(logCount("option 5"), 1);
}

}  // namespace
