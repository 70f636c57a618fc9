package android.util;

// Stand-in for compiling the host here. Never shipped.
public final class Log {
    public static int i(String tag, String msg) { return 0; }

    public static int w(String tag, String msg) { return 0; }

    public static int e(String tag, String msg) { return 0; }
}
