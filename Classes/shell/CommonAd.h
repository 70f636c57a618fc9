#pragma once

// Kinds of full-screen ad, sent to the host as these 32-bit values.
enum AdType : int {
    AD_INTERSTITIAL_A = 2,
    AD_INTERSTITIAL_B = 3,
    AD_REWARDED_VIDEO = 4,
};

// The ad operations the rest of the game uses; they forward to the host bridge.
class CommonAd {
  public:
    // Start-up set-up: the second network's identifiers first, then the banner and interstitial units.
    static void initAd();
    // Shows the banner ad.
    static void showBannerAd();
    // Hides the banner ad.
    static void hideBannerAd();
    // Asks the host to prepare an ad of this type.
    static void initFullScreenAd(AdType type);
    // Prepares one of the two interstitial sources, drawn at random.
    static void initRandomFullScreenAd();
    // Asks the host to show an interstitial; always answers true (callers then hide the banner).
    static bool showFullScreenAd();
    // Shows an ad of this type; a rewarded video only when one is ready (false otherwise).
    static bool showFullScreenAd(AdType type);
    // True when the host reports a rewarded video ready.
    static bool isRewardedVideoReady();
    // Moves a watched rewarded video brings, when the host tells; 0 when it does not.
    static int rewardedVideoMoves();
};
