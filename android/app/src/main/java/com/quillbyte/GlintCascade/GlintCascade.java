package com.quillbyte.GlintCascade;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import java.util.Locale;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL's activity makes the drawing surface, feeds touches and the back key,
 * pauses and resumes the game and runs its main() on a thread of its own. The public static methods
 * below are the host calls the game makes from that thread, by name and exact type signature; work
 * that belongs to the UI thread is posted there and the call returns at once.
 */
public class GlintCascade extends SDLActivity {
    private static final String TAG = "GlintCascade";
    private static final String SECURE_WEB = "https://";

    private static volatile GlintCascade current;
    private static volatile AdNetwork adNetwork = new NoAdNetwork();

    /** Puts an ad network behind the host (before the game starts); null goes back to none. */
    public static void setAdNetwork(AdNetwork network) {
        adNetwork = network != null ? network : new NoAdNetwork();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        current = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        adNetwork.release(this);
        if (current == this) current = null;
        super.onDestroy();
    }

    /** Runs work on the UI thread of the running activity; skipped (logged) when there is none. */
    private static void onUiThread(String what, UiWork work) {
        final GlintCascade activity = current;
        if (activity == null) {
            Log.w(TAG, what + ": no activity is running; skipped");
            return;
        }
        activity.runOnUiThread(() -> {
            try {
                work.run(activity);
            } catch (RuntimeException failure) {
                Log.e(TAG, what + " failed: " + failure);
            }
        });
    }

    private interface UiWork {
        void run(Activity activity);
    }

    /** Opens a web page in the phone's browser or store application; only https addresses. */
    private static void openPage(String what, String address) {
        if (address == null || !address.startsWith(SECURE_WEB)) {
            Log.w(TAG, what + ": \"" + address + "\" is not an https address; not opened");
            return;
        }
        onUiThread(what, activity -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
            } catch (ActivityNotFoundException missing) {
                Log.w(TAG, what + ": nothing on this phone opens " + address);
            }
        });
    }

    public static void JNI_setChartBoostInfo(String appId, String appSignature) {
        onUiThread("second ad network set-up", a -> adNetwork.configureChartboost(a, appId, appSignature));
    }

    public static void JNI_setAdMobInfo(String bannerUnit, String interstitialUnit, int option) {
        onUiThread("ad units set-up", a -> adNetwork.configureAdMob(a, bannerUnit, interstitialUnit, option));
    }

    public static void JNI_showBanner() { onUiThread("banner", a -> adNetwork.showBanner(a)); }

    public static void JNI_hideBanner() { onUiThread("banner", a -> adNetwork.hideBanner(a)); }

    public static void JNI_cacheFullScreenAd(int type) {
        onUiThread("full-screen ad " + type, a -> adNetwork.cacheFullScreenAd(a, type));
    }

    public static void JNI_showFullScreenAd() {
        onUiThread("full-screen ad", a -> adNetwork.showFullScreenAd(a));
    }

    public static int JNI_isRewardedVideoReady() { return adNetwork.isRewardedVideoReady() ? 1 : 0; }

    /** The moves a watched video grants, for the out-of-moves offer; 0 when the network cannot tell. */
    public static int JNI_getRewardedVideoMoves() { return Math.max(0, adNetwork.rewardedVideoMoves()); }

    public static void JNI_showRewardedVideo() {
        onUiThread("rewarded video", a -> adNetwork.showRewardedVideo(a));
    }

    /** The publisher's developer page: the game's address, else the one the build was configured with. */
    public static void JNI_ShowMoreGame(String address, int option) {
        final boolean usable = address != null && address.startsWith(SECURE_WEB);
        openPage("more games", usable ? address : BuildConfig.GLINT_DEVELOPER_ADDRESS);
    }

    /** The game's rating page in the store, as the build was configured. */
    public static void JNI_OpenVoteUs() { openPage("rating", BuildConfig.GLINT_RATE_ADDRESS); }

    /**
     * 1 when the phone's language is simplified Chinese: the Hans script, or Chinese of China, of
     * Singapore or of no region named (simplified is the likely script of plain Chinese).
     */
    public static int JNI_IsChineseSimplified() {
        final Locale locale = Locale.getDefault();
        if (!"zh".equals(locale.getLanguage())) return 0;
        final String script = locale.getScript();
        if ("Hans".equals(script)) return 1;
        if ("Hant".equals(script)) return 0;
        final String country = locale.getCountry();
        return country.isEmpty() || "CN".equals(country) || "SG".equals(country) ? 1 : 0;
    }
}
