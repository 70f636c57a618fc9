package com.quillbyte.GlintCascade;

import android.app.Activity;

/**
 * The ad networks behind the host: banners, interstitials and rewarded videos. The host calls every
 * method except {@link #isRewardedVideoReady()} on the UI thread. A network reports on rewarded
 * videos through {@link JNIHelper}: onRewardVideoReady when a video has loaded, onRewardVideoComplete
 * with the number of moves when it was watched to the end, onRewardVideoClosed every time its screen
 * goes away. The default, {@link NoAdNetwork}, shows nothing.
 */
public interface AdNetwork {
    /** The second network's account; an empty id or signature means no account. */
    void configureChartboost(Activity activity, String appId, String appSignature);

    /** The AdMob ad units and the game's option value (5). */
    void configureAdMob(Activity activity, String bannerUnit, String interstitialUnit, int option);

    void showBanner(Activity activity);

    void hideBanner(Activity activity);

    /** Prepares a full-screen ad: 2 or 3 an interstitial source, 4 a rewarded video. */
    void cacheFullScreenAd(Activity activity, int type);

    void showFullScreenAd(Activity activity);

    /** Answers at once, from any thread: whether a rewarded video can play now. */
    boolean isRewardedVideoReady();

    /** Answers at once, from any thread: the moves a watched video grants, 0 when it cannot tell. */
    int rewardedVideoMoves();

    void showRewardedVideo(Activity activity);

    /** The activity goes away: drop every view and listener that holds it. */
    void release(Activity activity);
}
