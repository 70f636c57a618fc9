package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

// Stand-in for SDL's activity, with only the members the host overrides. Never shipped: the real
// one comes with SDL's Java sources (see android/get-sdl-java.sh).
public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[0]; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}
}
