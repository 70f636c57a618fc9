package android.app;

import android.content.Intent;
import android.os.Bundle;

// Stand-in for compiling the host here: only what the host touches. Never shipped.
public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public final void runOnUiThread(Runnable action) { action.run(); }

    public void startActivity(Intent intent) {}

    public String getPackageName() { return "com.quillbyte.GlintCascade"; }
}
