/*
 * Gives the game one set of ad calls and forwards them to AdManagerAndroid, choosing the host call
 * by ad type. Set-up passes on the configured identifiers, while preparing and showing an ad are
 * separate steps. A false result from showing comes only from a rewarded video that is not ready.
 */
#include "shell/CommonAd.h"

#include "Common/Utils.h"
#include "engine/Log.h"
#include "shell/AdManagerAndroid.h"
#include "shell/UserData.h"
#include "shell/host/HostConfig.h"

#include <string>

namespace {
constexpr int kAdMobOption = 5;
}

void CommonAd::initAd() {
    // The second network's identifier and signature are the publisher's configuration (see
    // HostConfig); a value set to nothing skips that network's set-up.
    const std::string appId = HostConfig::chartBoostAppId();
    const std::string signature = HostConfig::chartBoostSignature();
    // Both values are needed; one alone skips this network, and the other set-up below still runs.
    if (appId.empty() || signature.empty()) {
        engine::log("CHARTBOOST ID OR SIGNATURE NOT CONFIGURED, SKIPPED");
    } else {
        AdManagerAndroid::setChartBoostInfo(appId, signature);
    }
    AdManagerAndroid::setAdMobInfo(UserData::sharedUserData()->getAdMobIDBanner(),
                                   UserData::sharedUserData()->getAdMobIDFull(), kAdMobOption);
}

void CommonAd::showBannerAd() {
    AdManagerAndroid::showBannerAd();
}

void CommonAd::hideBannerAd() {
    AdManagerAndroid::hideBannerAd();
}

void CommonAd::initFullScreenAd(AdType type) {
    AdManagerAndroid::cacheFullScreenAd(type);
}

void CommonAd::initRandomFullScreenAd() {
    // The draw relies on the two interstitial values being neighbours, 2 and 3; a type numbered
    // between them would join it.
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
            // Asked first, so false tells the caller that no video was requested.
            if (!AdManagerAndroid::isRewardedVideoReady()) return false;
            AdManagerAndroid::showRewardedVideo();
            return true;
    }
    return true;
}

bool CommonAd::isRewardedVideoReady() {
    return AdManagerAndroid::isRewardedVideoReady();
}

int CommonAd::rewardedVideoMoves() {
    return AdManagerAndroid::rewardedVideoMoves();
}
