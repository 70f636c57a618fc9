package com.quillbyte.GlintCascade;

import android.app.Activity;
import android.util.Log;

/** The host's default ad network: shows nothing and never has a video ready. */
public final class NoAdNetwork implements AdNetwork {
    private static final String TAG = "GlintCascade";

    @Override
    public void configureChartboost(Activity activity, String appId, String appSignature) {
        Log.i(TAG, "no ad network: the second network's account is not used");
    }

    @Override
    public void configureAdMob(Activity activity, String bannerUnit, String interstitialUnit, int option) {
        Log.i(TAG, "no ad network: no banners or interstitials are shown");
    }

    @Override
    public void showBanner(Activity activity) {}

    @Override
    public void hideBanner(Activity activity) {}

    @Override
    public void cacheFullScreenAd(Activity activity, int type) {}

    @Override
    public void showFullScreenAd(Activity activity) {}

    @Override
    public boolean isRewardedVideoReady() {
        return false;
    }

    @Override
    public int rewardedVideoMoves() {
        return 0;
    }

    @Override
    public void showRewardedVideo(Activity activity) {}

    @Override
    public void release(Activity activity) {}
}
