package com.makeover.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.graphics.Insets;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.widget.FrameLayout;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import java.security.SecureRandom;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The example app's one activity: the game full screen on a GLSurfaceView (landscape, as the
 * manifest locks it), in immersive mode and clear of the display's cut-out. It hands the view's
 * and its own callbacks to GameLib, each on the thread it comes on: GameLib takes touches, back,
 * pause and resume from any thread.
 *
 * <p>The game outlives the activity when Android recreates it (for a change the manifest does not
 * take, or to reclaim memory): the activity keeps the game's owner in its saved state, and the
 * activity made again takes the game over where it was. The game ends only with an activity that
 * is finishing, and only if that activity still owns it: a new activity may well be running
 * before the old one's onDestroy arrives.
 *
 * <p>It is also the host activity the game calls, com.makeover.game.HostActivity: four static
 * methods, called on the view's GL thread; what needs the activity is done on its UI thread. The
 * store's pages open only after a grown-up has answered the parental gate.
 */
public final class HostActivity extends Activity {
    private static final String TAG = "makeover";
    private static final String OWNER_KEY = "com.makeover.game.owner";
    // The page of the more-games button: an app sets its developer page on the store (none is set
    // here, so the button only says so in the log).
    private static final String MORE_GAMES_PAGE = "";
    // The rate button opens the app's own page: in the store's app, or else in a browser.
    private static final String STORE_APP_PAGE = "market://details?id=";
    private static final String STORE_WEB_PAGE = "https://play.google.com/store/apps/details?id=";
    // Before Android 11 (API 30), the bars hide through the decor's system UI flags.
    @SuppressWarnings("deprecation")
    private static final int IMMERSIVE_FLAGS =
            View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                    | View.SYSTEM_UI_FLAG_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION;

    static {
        System.loadLibrary("makeover");
    }

    // The activity on the screen, for the game's calls.
    private static volatile HostActivity shown;

    private long owner;
    private GLSurfaceView view;
    private OnBackInvokedCallback backCallback;
    private final ParentalGate gate = new ParentalGate(new SecureRandom());
    // The pointer id of the finger the game follows; the game takes one finger at a time.
    private int finger = -1;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        owner = gameFor(savedInstanceState);
        view = new GLSurfaceView(this);
        // The surface the game asks for: OpenGL ES 2, RGBA 8888, depth 24, stencil 8, no
        // multisampling.
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GameRenderer());
        view.setOnTouchListener((touched, event) -> followFinger(event));
        // The window goes edge to edge; the view inside it keeps clear of the cut-out and of
        // any system bar still shown, on the window's black.
        FrameLayout frame = new FrameLayout(this);
        frame.addView(view);
        frame.setOnApplyWindowInsetsListener(HostActivity::keepClear);
        setContentView(frame);
        goFullScreen();
        takeBack();
        shown = this;
    }

    /**
     * The game this activity plays: the one an activity before it left running, when it was
     * made again with that activity's saved state, or a fresh one. The game reads the
     * application's assets and asks the application's audio focus, which last as long as the
     * process does.
     */
    private long gameFor(Bundle saved) {
        long kept = saved != null ? saved.getLong(OWNER_KEY) : 0;
        long taken = kept != 0 ? GameLib.takeOver(kept) : 0;
        if (taken != 0) return taken;
        Context application = getApplicationContext();
        return GameLib.created(
                application.getAssets(),
                application.getSystemService(Context.AUDIO_SERVICE),
                "");
    }

    @Override
    protected void onSaveInstanceState(Bundle outState) {
        super.onSaveInstanceState(outState);
        outState.putLong(OWNER_KEY, owner);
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
        gate.close();
        if (backCallback != null)
            getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
        // Finishing, the game ends with it (unless a newer activity owns it by now). Destroyed to
        // be made again, it leaves the game running for the next one.
        if (isFinishing()) GameLib.destroyed(owner);
        super.onDestroy();
    }

    // --- The window -----------------------------------------------------------------------

    /** The system bars hidden, until a swipe from an edge shows them over the game a while. */
    private void goFullScreen() {
        Window window = getWindow();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            // Into the cut-out's edges too; keepClear keeps the game itself out of it.
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode =
                    Build.VERSION.SDK_INT >= Build.VERSION_CODES.R
                            ? WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_ALWAYS
                            : WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
        hideSystemBars();
    }

    private void hideSystemBars() {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            Window window = getWindow();
            window.setDecorFitsSystemWindows(false);
            WindowInsetsController bars = window.getInsetsController();
            if (bars == null) return;
            bars.hide(WindowInsets.Type.systemBars());
            bars.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            hideSystemBarsBeforeR();
        }
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBarsBeforeR() {
        getWindow().getDecorView().setSystemUiVisibility(IMMERSIVE_FLAGS);
    }

    /** A dialog or a system panel shows the bars again; they go when the game has the focus. */
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    /** The game's view laid out inside the cut-out and the bars still shown (none, mostly). */
    private static WindowInsets keepClear(View frame, WindowInsets insets) {
        Insets clear = clearOf(insets);
        frame.setPadding(clear.left, clear.top, clear.right, clear.bottom);
        return insets;
    }

    @SuppressWarnings("deprecation")
    private static Insets clearOf(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R)
            return insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
        int left = insets.getSystemWindowInsetLeft(), top = insets.getSystemWindowInsetTop();
        int right = insets.getSystemWindowInsetRight(), bottom = insets.getSystemWindowInsetBottom();
        DisplayCutout cutout =
                Build.VERSION.SDK_INT >= Build.VERSION_CODES.P ? insets.getDisplayCutout() : null;
        if (cutout != null) {
            left = Math.max(left, cutout.getSafeInsetLeft());
            top = Math.max(top, cutout.getSafeInsetTop());
            right = Math.max(right, cutout.getSafeInsetRight());
            bottom = Math.max(bottom, cutout.getSafeInsetBottom());
        }
        return Insets.of(left, top, right, bottom);
    }

    // --- Input ----------------------------------------------------------------------------

    /** The first finger down is the game's until it leaves; other fingers are not. */
    private boolean followFinger(MotionEvent event) {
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

    /**
     * Back is the game's, wherever it comes from: on Android 13 (API 33) and later the system's
     * back (the gesture, or the button) comes to this callback; before, it is the back key below.
     */
    private void takeBack() {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.TIRAMISU) return;
        backCallback = GameLib::backKey;
        getOnBackInvokedDispatcher()
                .registerOnBackInvokedCallback(
                        OnBackInvokedDispatcher.PRIORITY_DEFAULT, backCallback);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) return true;
        return super.onKeyDown(keyCode, event);
    }

    /** The back key: on the home screen the game asks BackButtonClicked to leave. */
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
        HostActivity activity = shown;
        if (MORE_GAMES_PAGE.isEmpty() || activity == null) {
            Log.i(TAG, "host: no page is set for more games");
            return;
        }
        activity.runOnUiThread(
                () -> activity.gate.ask(activity, "more games", () -> activity.open(MORE_GAMES_PAGE)));
    }

    public static void openRateGame() {
        HostActivity activity = shown;
        if (activity == null) return;
        String app = activity.getPackageName();
        activity.runOnUiThread(
                () ->
                        activity.gate.ask(
                                activity,
                                "the game's page on the store",
                                () -> {
                                    if (!activity.open(STORE_APP_PAGE + app))
                                        activity.open(STORE_WEB_PAGE + app);
                                }));
    }

    /** The back key on the home screen: the player leaves the game. */
    public static void BackButtonClicked() {
        HostActivity activity = shown;
        if (activity != null) activity.runOnUiThread(activity::finish);
    }

    /** Opens the page on the UI thread; false when nothing on this phone opens it. */
    private boolean open(String page) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(page)));
            return true;
        } catch (ActivityNotFoundException e) {
            Log.i(TAG, "host: nothing on this phone opens " + page);
            return false;
        }
    }
}
