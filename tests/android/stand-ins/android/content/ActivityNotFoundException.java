package android.content;

// Stand-in for compiling the host here. Never shipped.
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
