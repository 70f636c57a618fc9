package com.quillbyte.GlintCascade;

import java.util.ArrayList;
import java.util.List;

// The test's stand-in for the phone's host class: every static method the game calls, each
// recording its name and arguments ("JNI_setAdMobInfo|banner|full|5") for the test to read back.
public final class GlintCascade {
    private static final List<String> calls = new ArrayList<>();

    // Answers of the two queries, and a method that throws, set by the test.
    public static volatile int rewardedVideoReady = 1;
    public static volatile int chineseSimplified = 0;
    public static volatile int rewardedVideoMoves = 5;
    public static volatile boolean bannerThrows = false;

    private GlintCascade() {}

    private static synchronized void record(String call) { calls.add(call); }

    // Every call recorded since the last take, oldest first; the record starts empty again.
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void JNI_setChartBoostInfo(String appId, String signature) {
        record("JNI_setChartBoostInfo|" + appId + "|" + signature);
    }

    public static void JNI_setAdMobInfo(String bannerUnit, String fullUnit, int option) {
        record("JNI_setAdMobInfo|" + bannerUnit + "|" + fullUnit + "|" + option);
    }

    public static void JNI_showBanner() {
        record("JNI_showBanner");
        if (bannerThrows) throw new IllegalStateException("banner view is gone");
    }

    public static void JNI_hideBanner() { record("JNI_hideBanner"); }

    public static void JNI_cacheFullScreenAd(int adType) { record("JNI_cacheFullScreenAd|" + adType); }

    public static void JNI_showFullScreenAd() { record("JNI_showFullScreenAd"); }

    public static int JNI_isRewardedVideoReady() {
        record("JNI_isRewardedVideoReady");
        return rewardedVideoReady;
    }

    public static int JNI_getRewardedVideoMoves() {
        record("JNI_getRewardedVideoMoves");
        return rewardedVideoMoves;
    }

    public static void JNI_showRewardedVideo() { record("JNI_showRewardedVideo"); }

    public static void JNI_ShowMoreGame(String address, int option) {
        record("JNI_ShowMoreGame|" + address + "|" + option);
    }

    public static void JNI_OpenVoteUs() { record("JNI_OpenVoteUs"); }

    public static int JNI_IsChineseSimplified() {
        record("JNI_IsChineseSimplified");
        return chineseSimplified;
    }
}
