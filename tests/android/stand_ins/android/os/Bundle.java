package android.os;

/** Stand-in of Android's Bundle: the app keeps nothing in it. */
public final class Bundle {}
