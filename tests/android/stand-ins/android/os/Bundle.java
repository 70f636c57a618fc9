package android.os;

// Stand-in for compiling the host here. Never shipped.
public final class Bundle {}
