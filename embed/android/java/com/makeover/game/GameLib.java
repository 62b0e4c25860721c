package com.makeover.game;

/**
 * The game library's entry points. The app loads the library first (System.loadLibrary
 * ("makeover")). The game runs one call at a time, whichever thread makes it:
 *
 * <ul>
 *   <li>surfaceCreated, surfaceChanged and drawFrame come from the GLSurfaceView's renderer, on
 *       its GL thread (the thread of the last surfaceCreated); from another thread they are
 *       refused, with a line in the log;
 *   <li>the touches and backKey may come from any thread, straight from onTouchEvent and onKeyUp
 *       on the UI thread: they reach the game at its next frame;
 *   <li>created, pause, resume and destroyed may come from any thread, the activity's own
 *       callbacks on the UI thread. They take effect before they return: call pause() before the
 *       view's onPause(), which stops the GL thread, and the game's sound has paused by then.
 * </ul>
 *
 * <p>The game plays its sound through GameAudio (SoundPool and MediaPlayer), reading the files
 * through the AssetManager given to created.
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

    /** Activity.onPause: the game stops, its touch is cancelled and its sound pauses, at once. */
    public static native void pause();

    /** Activity.onResume: the game goes on where it stopped. */
    public static native void resume();

    /** The back key was released. */
    public static native void backKey();

    /** Activity.onDestroy: the game ends. */
    public static native void destroyed();
}
