package com.makeover.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The example app's one activity: the game full screen on a GLSurfaceView (landscape, as the
 * manifest locks it). It hands the view's and its own callbacks to GameLib, each on the thread
 * it comes on: GameLib takes touches, the back key, pause and resume from any thread.
 *
 * <p>It is also the host activity the game calls, com.makeover.game.HostActivity: four static
 * methods, called on the view's GL thread; what needs the activity is done on its UI thread.
 */
public final class HostActivity extends Activity {
    private static final String TAG = "makeover";
    // The pages the more-games and rate buttons open; an app sets its own (none is set here, so
    // the buttons only say so in the log).
    private static final String MORE_GAMES_PAGE = "";
    private static final String RATE_PAGE = "";

    static {
        System.loadLibrary("makeover");
    }

    // The activity on the screen, for the game's calls.
    private static volatile HostActivity shown;

    private GLSurfaceView view;
    // The pointer id of the finger the game follows; the game takes one finger at a time.
    private int finger = -1;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        GameLib.created(getAssets(), "");
        view = new GLSurfaceView(this);
        // The surface the game asks for: OpenGL ES 2, RGBA 8888, depth 24, stencil 8, no
        // multisampling.
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GameRenderer());
        setContentView(view);
        shown = this;
    }

    @Override
    protected void onPause() {
        // The game is away, its touch cancelled and its sound paused, before the view stops its
        // GL thread (no frame comes after this until onResume).
        GameLib.pause();
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        GameLib.resume();
    }

    @Override
    protected void onDestroy() {
        if (shown == this) shown = null;
        GameLib.destroyed();
        super.onDestroy();
    }

    /** The first finger down is the game's until it leaves; other fingers are not. */
    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int index = event.getActionIndex();
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
                finger = event.getPointerId(index);
                GameLib.touchBegan(event.getX(index), event.getY(index));
                break;
            case MotionEvent.ACTION_MOVE:
                int at = event.findPointerIndex(finger);
                if (finger >= 0 && at >= 0) GameLib.touchMoved(event.getX(at), event.getY(at));
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                if (finger < 0 || event.getPointerId(index) != finger) break;
                GameLib.touchEnded(event.getX(index), event.getY(index));
                finger = -1;
                break;
            case MotionEvent.ACTION_CANCEL:
                int last = event.findPointerIndex(finger);
                if (finger >= 0 && last >= 0)
                    GameLib.touchCancelled(event.getX(last), event.getY(last));
                finger = -1;
                break;
            default:
                break;
        }
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) return true;
        return super.onKeyDown(keyCode, event);
    }

    /** The back key is the game's: on the home screen it asks BackButtonClicked to leave. */
    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyUp(keyCode, event);
        GameLib.backKey();
        return true;
    }

    /** The view's GL thread: the surface and the frames, with the time between them. */
    private static final class GameRenderer implements GLSurfaceView.Renderer {
        private long lastFrame;

        @Override
        public void onSurfaceCreated(GL10 gl, EGLConfig config) {
            GameLib.surfaceCreated();
            lastFrame = System.nanoTime();
        }

        @Override
        public void onSurfaceChanged(GL10 gl, int width, int height) {
            GameLib.surfaceChanged(width, height);
        }

        @Override
        public void onDrawFrame(GL10 gl) {
            long now = System.nanoTime();
            GameLib.drawFrame((now - lastFrame) / 1e9f);
            lastFrame = now;
        }
    }

    // --- The game's calls, on the GL thread -----------------------------------------------

    public static void showInterstitial() {
        Log.i(TAG, "host: the example app shows no advertisements");
    }

    public static void OpenMoreGame() {
        openPage(MORE_GAMES_PAGE, "more games");
    }

    public static void openRateGame() {
        openPage(RATE_PAGE, "rating");
    }

    /** The back key on the home screen: the player leaves the game. */
    public static void BackButtonClicked() {
        HostActivity activity = shown;
        if (activity != null) activity.runOnUiThread(activity::finish);
    }

    private static void openPage(String page, String what) {
        HostActivity activity = shown;
        if (page.isEmpty() || activity == null) {
            Log.i(TAG, "host: no page is set for " + what);
            return;
        }
        activity.runOnUiThread(
                () -> {
                    try {
                        activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(page)));
                    } catch (ActivityNotFoundException e) {
                        Log.i(TAG, "host: nothing on this phone opens " + page);
                    }
                });
    }
}
