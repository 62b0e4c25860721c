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
 *   <li>created, takeOver, pause, resume and destroyed may come from any thread, the activity's
 *       own callbacks on the UI thread. They take effect before they return: call pause() before
 *       the view's onPause(), which stops the GL thread, and the game's sound has paused by then.
 * </ul>
 *
 * <p>The host activity's static methods (showInterstitial, OpenMoreGame, openRateGame,
 * BackButtonClicked) are called on the thread of the call that made them (the GL thread), once
 * that call has let go of the game: they may call GameLib themselves.
 *
 * <p>The game outlives its activity when the activity is recreated: created and takeOver give the
 * activity an owner, which it keeps in its saved state; a recreated activity takes the game over
 * with it, and only the game's latest owner ends it with destroyed.
 *
 * <p>The game plays its sound through GameAudio (SoundPool and MediaPlayer), reading the files
 * through the AssetManager given to created.
 */
public final class GameLib {
    private GameLib() {}

    /**
     * A fresh game, and its owner. The files come from the APK's assets under assetRoot ("" for
     * the top) through assetManager, an android.content.res.AssetManager, or, when it is null,
     * from the folder assetRoot. The music asks for the audio focus through audioManager, an
     * android.media.AudioManager (null: it never asks). Give the application's own (from
     * getApplicationContext()), which live as long as the game may. A game still running ends.
     *
     * @throws IllegalArgumentException when assetManager or audioManager is of another class
     */
    public static native long created(Object assetManager, Object audioManager, String assetRoot);

    /**
     * The running game that owner owns goes on for a new activity, where it was: the same screen
     * in the same state, its textures made again on the new view's surface. The new owner, or 0
     * when owner has no running game (it ended, or owner came from an earlier process): then
     * call created.
     */
    public static native long takeOver(long owner);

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

    /** Back was pressed (the back key, or the system's back gesture). */
    public static native void backKey();

    /**
     * The activity of this owner is gone for good (Activity.onDestroy when it is finishing): the
     * game ends, unless a newer activity has taken it over or created another.
     */
    public static native void destroyed(long owner);
}
