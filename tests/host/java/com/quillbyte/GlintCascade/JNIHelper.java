package com.quillbyte.GlintCascade;

// The host's door into the game: the four reports, implemented by the game library, which is
// loaded from the path in the "glint.jni.library" property (the phone's host loads it by name).
public final class JNIHelper {
    static {
        System.load(System.getProperty("glint.jni.library"));
    }

    private JNIHelper() {}

    public static native void SendInfo(String text);

    public static native void onRewardVideoReady(String text);

    public static native void onRewardVideoComplete(String text);

    public static native void onRewardVideoClosed(String text);

    // Sends the reports, in order, from a new Java thread, as an ad network's callback thread
    // would, and waits for that thread to finish. Each report is "name:text".
    public static void reportFromOtherThread(final String[] reports) throws InterruptedException {
        Thread sender = new Thread(() -> {
            for (String report : reports) {
                int colon = report.indexOf(':');
                String name = report.substring(0, colon);
                String text = report.substring(colon + 1);
                switch (name) {
                    case "ready": onRewardVideoReady(text); break;
                    case "complete": onRewardVideoComplete(text); break;
                    case "closed": onRewardVideoClosed(text); break;
                    default: SendInfo(text); break;
                }
            }
        }, "ad-network-callbacks");
        sender.start();
        sender.join();
    }
}
