package com.makeover.game;

/** The game library, run headlessly inside this JVM with the JNI host bridge. */
final class NativeGame {
    private NativeGame() {}

    /** Starts the game as a fresh launch on a view of this pixel size: the home screen runs. */
    static native boolean boot(int widthPixels, int heightPixels);

    static native void shutdown();

    /** A tap at a design point of the 1024 x 768 canvas. */
    static native void tap(float designX, float designY);

    /** The back key, pressed and released. */
    static native void keyBack();

    /** Game time, in whole 1/60 s frames. */
    static native void seconds(float s);

    /** The sound switch: 1 on, 0 off. */
    static native int music();

    /** The class name of the screen being shown (or entered). */
    static native String screenName();

    /** The game's log lines since the last call. */
    static native String[] takeLog();
}
