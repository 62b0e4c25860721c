package com.makeover.game;

/**
 * The test's own natives: a GL context as a GL view would make it (on the thread that calls, one
 * for each thread), and a look at the engine, from any thread.
 */
final class GlViewProbe {
    private GlViewProbe() {}

    /** Makes a GL ES 2 context with a surface of this size, current on this thread. */
    static native boolean makeContext(int width, int height);

    /** This thread's context is gone, and everything in it. */
    static native void loseContext();

    /** The frame last drawn on this thread's context, RGBA rows from the top. */
    static native byte[] readFrame();

    /** Starts recording the engine's trace (after GameLib.created, which starts a fresh app). */
    static native void recordTrace();

    /** "music pause", "effects resume" and the like, since the last call. */
    static native String[] takeSoundEvents();

    /** The game's log lines since the last call. */
    static native String[] takeLogLines();

    /** Game seconds since launch. */
    static native double gameTime();

    /** The class name of the screen being shown (or entered); "" for none. */
    static native String screenName();

    /** Whether the running scene has a node of this name, shown. */
    static native boolean nodeShown(String name);

    /** The visible size in drawing units, "1366x768". */
    static native String visibleSize();
}
