package com.makeover.game;

/**
 * The game library's entry points. The app loads the library first (System.loadLibrary
 * ("makeover")) and calls every method on its GLSurfaceView's rendering thread: the renderer's
 * own callbacks are there already, and touches, the back key and the activity's lifecycle are
 * handed over with GLSurfaceView.queueEvent.
 */
public final class GameLib {
    private GameLib() {}

    /**
     * The activity is created: a fresh game. With an android.content.res.AssetManager the files
     * come from the APK's assets under assetRoot ("" for the top); with null, from the folder
     * assetRoot.
     */
    public static native void created(Object assetManager, String assetRoot);

    /** GLSurfaceView.Renderer.onSurfaceCreated: a new GL context, the old one's textures gone. */
    public static native void surfaceCreated();

    /** GLSurfaceView.Renderer.onSurfaceChanged, in pixels; the first call launches the game. */
    public static native void surfaceChanged(int width, int height);

    /** GLSurfaceView.Renderer.onDrawFrame, with the seconds since the previous frame. */
    public static native void drawFrame(float seconds);

    /** Touches in the view's pixels, y down (MotionEvent's getX and getY). */
    public static native void touchBegan(float x, float y);

    public static native void touchMoved(float x, float y);

    public static native void touchEnded(float x, float y);

    public static native void touchCancelled(float x, float y);

    /** Activity.onPause: the game stops and its sound pauses. */
    public static native void pause();

    /** Activity.onResume: the game goes on where it stopped. */
    public static native void resume();

    /** The back key was released. */
    public static native void backKey();

    /** Activity.onDestroy: the game ends. */
    public static native void destroyed();
}
