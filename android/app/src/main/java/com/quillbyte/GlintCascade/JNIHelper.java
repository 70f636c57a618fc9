package com.quillbyte.GlintCascade;

/**
 * The game's four entry points for the host's reports, exported by the game library (libmain.so).
 * They may be called from any thread; the game acts on each before its next frame, in the order
 * received. Pass "" rather than null for unused texts.
 */
public final class JNIHelper {
    private JNIHelper() {}

    /** A line for the game's log; nothing else. */
    public static native void SendInfo(String text);

    /** A rewarded video has loaded. */
    public static native void onRewardVideoReady(String text);

    /** The video was watched to the end: the player gains this many moves ("5"). */
    public static native void onRewardVideoComplete(String moves);

    /** The video screen closed; without a complete report first the player gave up and loses the level. */
    public static native void onRewardVideoClosed(String text);
}
