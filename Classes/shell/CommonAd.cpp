#include "shell/CommonAd.h"

#include "Common/Utils.h"
#include "engine/Log.h"
#include "shell/AdManagerAndroid.h"
#include "shell/UserData.h"

#include <string>

// The second ad network's application identifier and signature belong to the publisher's ad
// account: they come with the build's configuration, never from the sources.
#ifndef GLINT_CHARTBOOST_APP_ID
#define GLINT_CHARTBOOST_APP_ID ""
#endif
#ifndef GLINT_CHARTBOOST_APP_SIGNATURE
#define GLINT_CHARTBOOST_APP_SIGNATURE ""
#endif

namespace {
constexpr int kAdMobOption = 5;
}

void CommonAd::initAd() {
    const std::string appId = GLINT_CHARTBOOST_APP_ID;
    const std::string signature = GLINT_CHARTBOOST_APP_SIGNATURE;
    if (appId.empty() || signature.empty()) {
        engine::log("CHARTBOOST ID OR SIGNATURE NOT CONFIGURED IN THIS BUILD, SKIPPED");
    } else {
        AdManagerAndroid::setChartBoostInfo(appId, signature);
    }
    AdManagerAndroid::setAdMobInfo(UserData::sharedUserData()->getAdMobIDBanner(),
                                   UserData::sharedUserData()->getAdMobIDFull(), kAdMobOption);
}

void CommonAd::showBannerAd() { AdManagerAndroid::showBannerAd(); }

void CommonAd::hideBannerAd() { AdManagerAndroid::hideBannerAd(); }

void CommonAd::initFullScreenAd(AdType type) { AdManagerAndroid::cacheFullScreenAd(type); }

void CommonAd::initRandomFullScreenAd() {
    initFullScreenAd(static_cast<AdType>(Utils::randRange(AD_INTERSTITIAL_A, AD_INTERSTITIAL_B)));
}

bool CommonAd::showFullScreenAd() {
    AdManagerAndroid::showFullScreenAd();
    return true;
}

bool CommonAd::showFullScreenAd(AdType type) {
    switch (type) {
    case AD_INTERSTITIAL_A:
    case AD_INTERSTITIAL_B:
        AdManagerAndroid::showFullScreenAd();
        return true;
    case AD_REWARDED_VIDEO:
        if (!AdManagerAndroid::isRewardedVideoReady()) return false;
        AdManagerAndroid::showRewardedVideo();
        return true;
    }
    return true;
}

bool CommonAd::isRewardedVideoReady() { return AdManagerAndroid::isRewardedVideoReady(); }
