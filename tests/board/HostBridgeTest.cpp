// The game-facing side of the host bridge: what is sent, and the answers without a host.
#include "BoardFixture.h"
#include "engine/MenuItem.h"
#include "shell/AndroidUtils.h"
#include "shell/CommonAd.h"

namespace boardtest {
namespace {

class HostBridgeTest : public BoardTest {};

// Covers two separate cases: no host installed at all, and an installed host that reports itself
// as not present. Calls without a result must simply return, and questions must answer false.
TEST_F(HostBridgeTest, MissingHostOrMethodSkipsCallsAndAnswersFalse) {
    HostBridge::install(nullptr);
    CommonAd::showBannerAd();
    EXPECT_FALSE(CommonAd::isRewardedVideoReady());
    EXPECT_FALSE(AndroidUtils::isChineseSimplified());
    EXPECT_FALSE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));

    host->present = false;
    HostBridge::install(host);
    CommonAd::showBannerAd();
    EXPECT_FALSE(CommonAd::isRewardedVideoReady());
    // The banner call and the readiness question above must both stop before they reach the host's
    // record.
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(HostBridgeTest, RewardedVideoIsShownOnlyWhenReady) {
    // The host has no video ready yet, so the request returns false and the count below shows that
    // nothing was sent.
    EXPECT_FALSE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    EXPECT_EQ(host->count("JNI_showRewardedVideo"), 0);
    host->videoReady = true;
    EXPECT_TRUE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    EXPECT_EQ(host->count("JNI_showRewardedVideo"), 1);
    // An interstitial goes out through a different host method than the rewarded video, so the two
    // counts stay apart.
    EXPECT_TRUE(CommonAd::showFullScreenAd(AD_INTERSTITIAL_B));
    EXPECT_EQ(host->count("JNI_showFullScreenAd"), 1);
}

TEST_F(HostBridgeTest, RandomInterstitialIsAlwaysOneOfTheTwoSources) {
    // The choice is random, so the test draws fifty times and checks that each value is allowed,
    // not which one comes up.
    for (int i = 0; i < 50; ++i) CommonAd::initRandomFullScreenAd();
    ASSERT_EQ(host->arguments.size(), 50u);
    for (const auto& args : host->arguments) {
        ASSERT_EQ(args.size(), 1u);
        const int type = std::get<int>(args[0]);
        EXPECT_TRUE(type == AD_INTERSTITIAL_A || type == AD_INTERSTITIAL_B);
    }
}

TEST_F(HostBridgeTest, StartUpSendsTheAdUnitsAndStorePagesSendTheirAddress) {
    CommonAd::initAd();
    ASSERT_EQ(host->count("JNI_setAdMobInfo"), 1);
    // This reference points into the host's record. The showMoreGame call below adds to that
    // record and may move its entries, so read adMob only before that call.
    const auto& adMob = host->arguments.back();
    ASSERT_EQ(adMob.size(), 3u);
    EXPECT_EQ(std::get<std::string>(adMob[0]), UserData::sharedUserData()->getAdMobIDBanner());
    EXPECT_EQ(std::get<int>(adMob[2]), 5);
    AndroidUtils::showMoreGame();
    ASSERT_EQ(host->arguments.back().size(), 2u);
    EXPECT_FALSE(std::get<std::string>(host->arguments.back()[0]).empty());
    EXPECT_EQ(std::get<int>(host->arguments.back()[1]), 0);
}

TEST_F(HostBridgeTest, VideoReportsOutsideThePlayFieldChangeNothing) {
    // An empty scene takes the play field away, so the video reports that follow find no panel to
    // act on.
    engine::Director::shared().replaceScene(engine::Scene::create());
    step(kFrame);
    EXPECT_EQ(AdManagerAndroid::findPlayField(), nullptr);
    AdManagerAndroid::RewardVideoWatchComplete("5");
    EXPECT_TRUE(AdManagerAndroid::isRewardVideoCompleted());  // kept until ready or a closed report
    // With no play field, a closed report leaves the completed flag set; only the ready report
    // further down clears it.
    AdManagerAndroid::RewardVideoClosed("");
    EXPECT_TRUE(AdManagerAndroid::isRewardVideoCompleted());
    AdManagerAndroid::RewardVideoLoadReady("");
    EXPECT_FALSE(AdManagerAndroid::isRewardVideoCompleted());
}

TEST_F(HostBridgeTest, LevelStartShowsTheBannerAndPreparesAds) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe, false);
    EXPECT_EQ(host->count("JNI_showBanner"), 1);
    EXPECT_GE(host->count("JNI_cacheFullScreenAd"), 1);
    // The last preparation asked for is the rewarded video.
    int lastCache = -1;
    // calls and arguments run in parallel, entry i of one belonging to entry i of the other. Later
    // matches overwrite earlier ones, so the loop ends with the last ad type asked for, or -1 if
    // there was none.
    for (size_t i = 0; i < host->calls.size(); ++i) {
        if (host->calls[i] == "JNI_cacheFullScreenAd") lastCache = std::get<int>(host->arguments[i][0]);
    }
    EXPECT_EQ(lastCache, AD_REWARDED_VIDEO);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(HostBridgeTest, OptionsButtonOpensThePauseDialogAndAsksForAnAd) {
    LevelRecipe recipe;
    recipe.rows = {"2 3 1 5 3 . . . .", "1 1 2 4 3 4 4 5 4"};
    start(recipe);
    // The button is a child of the menu node, not of the panel, so it takes two lookups by tag.
    engine::Node* menu = panel->childByTag(PopStagePanel::kTagOptionsMenu);
    auto* button = menu->childByTag<engine::MenuItem>(PopStagePanel::kTagOptionsButton);
    ASSERT_NE(button, nullptr);
    // Activating the item directly runs its action without a simulated touch, so the test does not
    // depend on where the button is drawn.
    button->activate();
    EXPECT_NE(panel->childByTag(PopStagePanel::kTagPauseDialog), nullptr);
    EXPECT_EQ(host->count("JNI_showFullScreenAd"), 1);
    // The count is a running total for the test, so a hide call made while the level starts would
    // be part of it.
    EXPECT_EQ(host->count("JNI_hideBanner"), 2);
    // While the board resolves a move, the button is disabled.
    panel->disableUserOp();
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace boardtest
