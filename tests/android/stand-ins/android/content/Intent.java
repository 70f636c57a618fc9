package android.content;

import android.net.Uri;

// Stand-in for compiling the host here. Never shipped.
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";

    public Intent(String action, Uri uri) {}
}
