#include "shell/AdManagerAndroid.h"

#include "shell/HostBridge.h"

void AdManagerAndroid::setChartBoostInfo(const std::string& appId, const std::string& appSignature) {
    HostBridge::send("JNI_setChartBoostInfo", "(Ljava/lang/String;Ljava/lang/String;)V", {appId, appSignature});
}

void AdManagerAndroid::setAdMobInfo(const std::string& bannerUnit, const std::string& fullUnit, int option) {
    HostBridge::send("JNI_setAdMobInfo", "(Ljava/lang/String;Ljava/lang/String;I)V", {bannerUnit, fullUnit, option});
}

void AdManagerAndroid::showBannerAd() { HostBridge::send("JNI_showBanner", "()V"); }

void AdManagerAndroid::hideBannerAd() { HostBridge::send("JNI_hideBanner", "()V"); }

void AdManagerAndroid::cacheFullScreenAd(int adType) { HostBridge::send("JNI_cacheFullScreenAd", "(I)V", {adType}); }

void AdManagerAndroid::showFullScreenAd() { HostBridge::send("JNI_showFullScreenAd", "()V"); }

bool AdManagerAndroid::isRewardedVideoReady() { return HostBridge::ask("JNI_isRewardedVideoReady", "()I") != 0; }

void AdManagerAndroid::showRewardedVideo() { HostBridge::send("JNI_showRewardedVideo", "()V"); }
