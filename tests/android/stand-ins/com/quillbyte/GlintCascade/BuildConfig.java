package com.quillbyte.GlintCascade;

// Stand-in for the class the Android build generates from android/gradle.properties. Never shipped.
public final class BuildConfig {
    public static final String GLINT_RATE_ADDRESS =
        "https://play.google.com/store/apps/details?id=com.quillbyte.GlintCascade";
    public static final String GLINT_DEVELOPER_ADDRESS = "https://play.google.com/store/apps/dev?id=0";
}
