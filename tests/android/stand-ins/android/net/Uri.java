package android.net;

// Stand-in for compiling the host here. Never shipped.
public abstract class Uri {
    public static Uri parse(String uriString) { return null; }
}
