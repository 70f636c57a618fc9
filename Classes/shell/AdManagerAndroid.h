#pragma once

#include <string>

class PopStagePanel;

// The ad side of the host bridge: one host call per operation, and the handlers of the host's
// rewarded-video reports. The handlers touch the play field directly, so they run on the game's
// main thread only: the hosts hand their reports to HostCallbacks, which posts them there.
class AdManagerAndroid {
  public:
    // Hands the host the second ad network's application identifier and signature.
    static void setChartBoostInfo(const std::string& appId, const std::string& appSignature);
    // Hands the host the banner and interstitial ad unit identifiers and the option value.
    static void setAdMobInfo(const std::string& bannerUnit, const std::string& fullUnit, int option);
    // Shows the banner ad.
    static void showBannerAd();
    // Hides the banner ad.
    static void hideBannerAd();
    // Asks the host to prepare a full-screen ad of the given AdType value.
    static void cacheFullScreenAd(int adType);
    // Asks the host to show a full-screen interstitial.
    static void showFullScreenAd();
    // True when the host reports a rewarded video ready; false without a host.
    static bool isRewardedVideoReady();
    // Moves the host grants for a watched rewarded video, as it tells beforehand; 0 when it does
    // not say (a host without the method, or none).
    static int rewardedVideoMoves();
    // Asks the host to play the rewarded video.
    static void showRewardedVideo();

    // Host report: a line of information, only logged.
    static void SendInformation(const std::string& text);
    // Host report: a rewarded video has loaded.
    static void RewardVideoLoadReady(const std::string& text);
    // Host report: a rewarded video was watched to the end; text is the number of moves granted.
    static void RewardVideoWatchComplete(const std::string& text);
    // Host report: the rewarded video was closed (after completing it, or abandoned).
    static void RewardVideoClosed(const std::string& text);

    // The process-wide "a rewarded video was watched to the end" flag.
    static bool isRewardVideoCompleted();
    // Sets the flag (a new run, or a test).
    static void setRewardVideoCompleted(bool completed);

    // The running scene's play field (child with tag 1 of the right type), or none.
    static PopStagePanel* findPlayField();
};
