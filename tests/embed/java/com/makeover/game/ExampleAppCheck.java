package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.app.AlertDialog;
import android.content.DialogInterface;
import android.graphics.Insets;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.ViewGroup;
import android.view.WindowInsets;
import android.widget.EditText;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import standin.StandIns;

/**
 * The example app's activity (embed/android/app) run as the phone runs it, on the stand-ins of
 * Android's classes, on the Android version the system property standin.sdk names. The test
 * plays the UI thread; each activity's GLSurfaceView draws the game on a GL thread of its own.
 * Run as: ExampleAppCheck SCENARIO ASSETS, with the game library on java.library.path, where
 * SCENARIO is one of:
 *
 * <ul>
 *   <li>lifecycle: created and resumed, back, a tap while a second finger comes and goes, paused
 *       and resumed, finished and destroyed;
 *   <li>relaunch: back finishes the activity and the child taps the icon at once, so that the new
 *       activity is running before the old one's onDestroy arrives;
 *   <li>recreate: the activity is destroyed and made again in the middle of level 1;
 *   <li>gate: the store's pages behind the parental gate;
 *   <li>window: full screen, and clear of the cut-out and of the bars still shown.
 * </ul>
 *
 * <p>Exits with 1 after printing every failed check.
 */
public final class ExampleAppCheck {
    // A small 16:9 view: the phone's GPU is the test's CPU here.
    private static final int WIDTH = 640;
    private static final int HEIGHT = 360;
    private static final int SDK = Build.VERSION.SDK_INT;

    private ExampleAppCheck() {}

    // --- The phone, as the test plays it ----------------------------------------------------

    /** An activity on the screen, and its game's view. */
    private static final class Shown {
        final HostActivity activity;
        final GLSurfaceView view;

        Shown(HostActivity activity, GLSurfaceView view) {
            this.activity = activity;
            this.view = view;
        }
    }

    /** A new activity, created (from saved state, when there is some) and resumed. */
    private static Shown show(Bundle saved) {
        HostActivity activity = new HostActivity();
        activity.onCreate(saved);
        GlViewProbe.recordTrace();
        View content = StandIns.contentView();
        View view = content instanceof ViewGroup ? ((ViewGroup) content).getChildAt(0) : null;
        expect(view instanceof GLSurfaceView, "the game's view is in the activity's content");
        activity.onResume();
        return new Shown(activity, (GLSurfaceView) view);
    }

    /** A fresh activity, with the home screen shown and ready for touches. */
    private static Shown showHomeScreen() {
        Shown shown = show(null);
        waitForGameTime(1.0);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "the home screen");
        StandIns.finishLoads();
        return shown;
    }

    /** The activity goes for good: back left it, and its window closes. */
    private static void close(Shown shown) {
        shown.activity.onPause();
        shown.activity.onDestroy();
        shown.view.standInDetach();
    }

    /** The calls of the stand-ins' whose names start so, since the last look at them. */
    private static List<String> calls(String... prefixes) {
        List<String> out = new ArrayList<>();
        for (String call : StandIns.takeCalls())
            for (String prefix : prefixes)
                if (call.startsWith(prefix)) {
                    out.add(call);
                    break;
                }
        return out;
    }

    private static void sleep(int milliseconds) {
        try {
            Thread.sleep(milliseconds);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void waitForFrames(int n) {
        int until = StandIns.framesDrawn() + n;
        for (int waited = 0; StandIns.framesDrawn() < until && waited < 20000; waited++) sleep(1);
        expect(StandIns.framesDrawn() >= until, "the GL thread drew " + n + " more frames");
    }

    private static void waitForGameTime(double seconds) {
        for (int waited = 0; GlViewProbe.gameTime() < seconds && waited < 20000; waited++)
            sleep(1);
    }

    private static void waitForSeconds(double seconds) {
        waitForGameTime(GlViewProbe.gameTime() + seconds);
    }

    private static MotionEvent fingers(int action, int index, int[] ids, float[] xs, float[] ys) {
        return MotionEvent.standIn(action, index, ids, xs, ys);
    }

    private static MotionEvent finger(int action, float x, float y) {
        return fingers(action, 0, new int[] {0}, new float[] {x}, new float[] {y});
    }

    // A design point of the 1024 x 768 canvas in the view's pixels: at 16:9 the visible width is
    // 1366 units, and sprites are placed at X * 1366 / 1024 of them.
    private static float viewX(float designX) {
        return designX * WIDTH / 1024.0f;
    }

    private static float viewY(float designY) {
        return HEIGHT - designY * HEIGHT / 768.0f;
    }

    private static void tap(Shown shown, float designX, float designY) {
        float x = viewX(designX), y = viewY(designY);
        shown.view.dispatchTouchEvent(finger(MotionEvent.ACTION_DOWN, x, y));
        shown.view.dispatchTouchEvent(finger(MotionEvent.ACTION_UP, x, y));
        waitForFrames(3);
    }

    /** Back, as this Android version delivers it: its back callback, or the back key. */
    private static void pressBack(Shown shown) {
        if (SDK >= Build.VERSION_CODES.TIRAMISU) {
            expect(shown.activity.standInBack(), "a back callback is registered");
            return;
        }
        shown.activity.onKeyDown(
                KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
        shown.activity.onKeyUp(
                KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK));
    }

    private static List<String> touchEnds() {
        List<String> ends = new ArrayList<>();
        for (String line : GlViewProbe.takeLogLines()) if (line.startsWith("x==>")) ends.add(line);
        return ends;
    }

    // --- Scenarios --------------------------------------------------------------------------

    private static void lifecycle() {
        Shown shown = show(null);
        List<String> made = new ArrayList<>();
        made.addAll(
                List.of(
                        "Activity.onCreate()",
                        "new GLSurfaceView",
                        "GLSurfaceView.setEGLContextClientVersion(2)",
                        "GLSurfaceView.setEGLConfigChooser(8, 8, 8, 8, 24, 8)",
                        "GLSurfaceView.setPreserveEGLContextOnPause(true)",
                        "GLSurfaceView.setRenderer()",
                        "Activity.setContentView(FrameLayout)"));
        if (SDK >= Build.VERSION_CODES.TIRAMISU) made.add("OnBackInvokedDispatcher.register(priority 0)");
        made.addAll(List.of("Activity.onResume()", "GLSurfaceView.onResume()"));
        expectEqual(made,
                calls("Activity.", "GLSurfaceView", "new GLSurfaceView", "OnBackInvokedDispatcher"),
                "the activity makes its view as the game asks, and takes back");
        waitForGameTime(2.5);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "the home screen");
        expectEqual("1366x768", GlViewProbe.visibleSize(), "the view's size");
        List<String> focus = calls("AudioManager");
        expectEqual(
                List.of(SDK >= Build.VERSION_CODES.O
                        ? "AudioManager.requestAudioFocus(gain 1, usage 14, content 2, delayed true) = 1"
                        : "AudioManager.requestAudioFocus(stream 3, gain 1) = 1"),
                focus, "the music asks the application's AudioManager for the focus");
        StandIns.finishLoads();

        // Back on the home screen: the game asks its host to leave.
        pressBack(shown);
        waitForFrames(3);
        expectEqual(1, StandIns.runUiThread(), "BackButtonClicked asks the UI thread for one thing");
        expectEqual(List.of("Activity.finish()"), calls("Activity."), "back leaves");

        // The first finger taps play (516, 199 on the canvas); a second finger comes, moves and
        // goes meanwhile, and is not the game's.
        float x = viewX(516), y = viewY(199);
        touchEnds();
        shown.view.dispatchTouchEvent(finger(MotionEvent.ACTION_DOWN, x, y));
        shown.view.dispatchTouchEvent(fingers(MotionEvent.ACTION_POINTER_DOWN, 1,
                new int[] {0, 1}, new float[] {x, 10}, new float[] {y, 10}));
        shown.view.dispatchTouchEvent(fingers(MotionEvent.ACTION_MOVE, 0, new int[] {0, 1},
                new float[] {x, 20}, new float[] {y, 20}));
        shown.view.dispatchTouchEvent(fingers(MotionEvent.ACTION_POINTER_UP, 1, new int[] {0, 1},
                new float[] {x, 20}, new float[] {y, 20}));
        shown.view.dispatchTouchEvent(finger(MotionEvent.ACTION_UP, x, y));
        waitForFrames(3);
        List<String> ends = touchEnds();
        expectEqual(1, ends.size(), "one touch ended: " + ends);
        expect(!ends.isEmpty() && ends.get(0).startsWith("x==>688."),
                "where the first finger was (688 of 1366 units): " + ends);
        waitForSeconds(1.0);
        expectEqual("LevelScreen", GlViewProbe.screenName(), "play leads to the map");

        // Back on the map is the game's too, and there it leaves nothing.
        pressBack(shown);
        waitForFrames(3);
        expectEqual(0, StandIns.runUiThread(), "back on the map asks the host for nothing");
        expectEqual("LevelScreen", GlViewProbe.screenName(), "back on the map stays there");

        // Away: the sound pauses before the view's GL thread stops, and nothing is drawn.
        StandIns.takeCalls();
        shown.activity.onPause();
        expectEqual(
                List.of("MediaPlayer#1.pause()", "SoundPool.autoPause()", "GLSurfaceView.onPause()",
                        "Activity.onPause()"),
                calls("MediaPlayer", "SoundPool.auto", "GLSurfaceView", "Activity."),
                "the activity pauses");
        int frames = StandIns.framesDrawn();
        sleep(50);
        expectEqual(frames, StandIns.framesDrawn(), "no frame while paused");
        shown.activity.onResume();
        expectEqual(
                List.of("Activity.onResume()", "GLSurfaceView.onResume()", "MediaPlayer#1.start()",
                        "SoundPool.autoResume()"),
                calls("MediaPlayer", "SoundPool.auto", "GLSurfaceView", "Activity."),
                "the activity resumes");
        waitForFrames(3);

        close(shown);
        List<String> end = calls("SoundPool.release", "MediaPlayer#1.release", "Activity.onDestroy",
                "OnBackInvokedDispatcher");
        List<String> ended = new ArrayList<>();
        if (SDK >= Build.VERSION_CODES.TIRAMISU) ended.add("OnBackInvokedDispatcher.unregister()");
        ended.addAll(List.of("SoundPool.release()", "MediaPlayer#1.release()", "Activity.onDestroy()"));
        expectEqual(ended, end, "the finished activity ends, and the game's players with it");
        expectEqual("", GlViewProbe.screenName(), "nothing runs once destroyed");
    }

    private static void relaunch() {
        Shown old = showHomeScreen();
        pressBack(old);
        waitForFrames(3);
        StandIns.runUiThread();
        expect(old.activity.isFinishing(), "back on the home screen finishes the activity");
        old.activity.onPause();

        // The child taps the icon again at once: Android starts a new activity, and the old
        // one's onDestroy comes after.
        Shown relaunched = showHomeScreen();
        old.activity.onDestroy();
        old.view.standInDetach();
        double before = GlViewProbe.gameTime();
        waitForFrames(10);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "the new activity's game goes on");
        expect(GlViewProbe.gameTime() > before, "and draws its frames");

        StandIns.takeCalls();
        pressBack(relaunched);
        waitForFrames(3);
        StandIns.runUiThread();
        expectEqual(List.of("Activity.finish()"), calls("Activity."), "back reaches it");
        tap(relaunched, 516, 199);
        waitForSeconds(1.0);
        expectEqual("LevelScreen", GlViewProbe.screenName(), "and so do taps");
        close(relaunched);
        expectEqual("", GlViewProbe.screenName(), "the game ends with its own activity");
    }

    private static void recreate() {
        Shown first = showHomeScreen();
        tap(first, 516, 199);
        waitForSeconds(1.5);
        tap(first, 266.4f, 228.3f);
        waitForSeconds(1.5);
        expectEqual("LevelScreen_1", GlViewProbe.screenName(), "level 1");
        tap(first, 227, 533);
        waitForSeconds(0.5);
        expect(GlViewProbe.nodeShown("popupChair"), "the chair's popup is open");

        // Android destroys the activity and makes it again (a change it cannot take itself).
        first.activity.onPause();
        Bundle saved = new Bundle();
        first.activity.onSaveInstanceState(saved);
        first.activity.onDestroy();
        first.view.standInDetach();
        double before = GlViewProbe.gameTime();
        StandIns.takeCalls();
        Shown again = show(saved);
        waitForFrames(10);
        expectEqual("LevelScreen_1", GlViewProbe.screenName(), "still in level 1");
        expect(GlViewProbe.nodeShown("popupChair"), "with the chair's popup open");
        expect(GlViewProbe.gameTime() > before, "the game goes on from where it was");
        List<String> sound = calls("new MediaPlayer", "MediaPlayer#1.start", "SoundPool.release",
                "new SoundPool");
        expectEqual(List.of("MediaPlayer#1.start()"), sound, "its music goes on on the same player");
        touchEnds();
        tap(again, 600, 100);
        expectEqual(1, touchEnds().size(), "the game takes the new view's touches");

        // Made again after the game has ended (the process had gone, say): a fresh game.
        again.activity.finish();
        close(again);
        Shown fresh = show(saved);
        waitForSeconds(0.5);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "an owner with no game starts afresh");
        fresh.activity.finish();
        close(fresh);
    }

    private static final Map<String, Integer> NUMBER_WORDS =
            Map.ofEntries(
                    Map.entry("six", 6), Map.entry("seven", 7), Map.entry("eight", 8),
                    Map.entry("nine", 9), Map.entry("twelve", 12), Map.entry("thirteen", 13),
                    Map.entry("fourteen", 14), Map.entry("fifteen", 15), Map.entry("sixteen", 16),
                    Map.entry("seventeen", 17), Map.entry("eighteen", 18),
                    Map.entry("nineteen", 19));

    /** The gate the rate button brings up, over the home screen, and the answer to its question. */
    private static AlertDialog askedToRate(Shown shown, Set<String> questions, int[] answer) {
        tap(shown, 970, 600);
        expectEqual(1, StandIns.runUiThread(), "openRateGame asks the UI thread for the gate");
        AlertDialog gate = StandIns.shownDialog();
        expect(gate != null && gate.isShowing(), "the gate is shown");
        if (gate == null) return null;
        expectEqual("For a grown-up", gate.standInTitle().toString(), "the gate's title");
        String question = gate.standInMessage().toString();
        questions.add(question);
        Matcher m = Pattern.compile("What is (\\w+) times (\\w+)\\?").matcher(question);
        expect(m.find() && NUMBER_WORDS.containsKey(m.group(1))
                        && NUMBER_WORDS.containsKey(m.group(2)),
                "a multiplication in words: " + question);
        answer[0] = NUMBER_WORDS.getOrDefault(m.group(1), 0) * NUMBER_WORDS.getOrDefault(m.group(2), 0);
        return gate;
    }

    private static void answer(AlertDialog gate, String typed, int button) {
        if (gate == null) return;
        ((EditText) gate.standInView()).setText(typed);
        gate.standInPress(button);
    }

    private static void parentalGate() {
        Shown shown = showHomeScreen();
        StandIns.takeCalls();
        StandIns.takeLogLines();
        String rated = "Activity.startActivity(android.intent.action.VIEW market://details?id="
                + StandIns.PACKAGE_NAME + ")";

        tap(shown, 970, 700);
        expectEqual(0, StandIns.runUiThread(), "more games without a page: no gate");
        expectEqual(List.of("makeover I host: no page is set for more games"),
                StandIns.takeLogLines(), "more games says so");

        Set<String> questions = new HashSet<>();
        int[] right = new int[1];
        // answer typed, button pressed: nothing opens but for the right answer and OK
        Object[][] cases = {
            {"wrong", 1, DialogInterface.BUTTON_POSITIVE, List.of()},
            {"not a number", -1, DialogInterface.BUTTON_POSITIVE, List.of()},
            {"nothing", null, DialogInterface.BUTTON_POSITIVE, List.of()},
            {"right, then cancel", 0, DialogInterface.BUTTON_NEGATIVE, List.of()},
            {"right", 0, DialogInterface.BUTTON_POSITIVE, List.of(rated)},
        };
        for (Object[] c : cases) {
            AlertDialog gate = askedToRate(shown, questions, right);
            Integer off = (Integer) c[1];
            String typed = off == null ? "" : off < 0 ? "forty" : String.valueOf(right[0] + off);
            answer(gate, typed, (Integer) c[2]);
            expectEqual(c[3], calls("Activity.startActivity"), "answered " + c[0]);
            expect(gate == null || !gate.isShowing(), "answered " + c[0] + ": the gate goes");
        }
        expect(questions.size() > 1, "the question changes: " + questions);

        // No store app on the phone: the same page in a browser.
        StandIns.openNothingOf("market:");
        AlertDialog gate = askedToRate(shown, questions, right);
        answer(gate, String.valueOf(right[0]), DialogInterface.BUTTON_POSITIVE);
        expectEqual(
                List.of(rated + " found nothing",
                        "Activity.startActivity(android.intent.action.VIEW "
                                + "https://play.google.com/store/apps/details?id="
                                + StandIns.PACKAGE_NAME + ")"),
                calls("Activity.startActivity"), "the store's page in a browser");
        shown.activity.finish();
        close(shown);
    }

    private static List<String> windowCalls() {
        return calls("Window", "View.setSystemUiVisibility");
    }

    private static void expectPadding(View frame, WindowInsets insets, int[] want, String what) {
        frame.dispatchApplyWindowInsets(insets);
        int[] got = {frame.getPaddingLeft(), frame.getPaddingTop(), frame.getPaddingRight(),
            frame.getPaddingBottom()};
        expectEqual(java.util.Arrays.toString(want), java.util.Arrays.toString(got), what);
    }

    private static void window() {
        StandIns.takeCalls();
        HostActivity activity = new HostActivity();
        activity.onCreate(null);
        List<String> immersive =
                SDK >= Build.VERSION_CODES.R
                        ? List.of("Window.setDecorFitsSystemWindows(false)",
                                "WindowInsetsController.hide(7)",
                                "WindowInsetsController.setSystemBarsBehavior(2)")
                        : List.of("View.setSystemUiVisibility(0x1606)");
        List<String> made = new ArrayList<>();
        if (SDK >= Build.VERSION_CODES.R) made.add("Window.setAttributes(cut-out mode 3)");
        else if (SDK >= Build.VERSION_CODES.P) made.add("Window.setAttributes(cut-out mode 1)");
        made.addAll(immersive);
        expectEqual(made, windowCalls(), "the window goes edge to edge, the system bars hidden");

        View frame = StandIns.contentView();
        // A cut-out on the left edge, the navigation bar still shown at the bottom: the cut-out
        // is a phone's from Android 9 (API 28) on.
        int cutout = SDK >= Build.VERSION_CODES.P ? 90 : 0;
        expectPadding(frame, WindowInsets.standIn(Insets.of(0, 0, 0, 48), Insets.of(90, 0, 0, 0)),
                new int[] {cutout, 0, 0, 48}, "the game clear of the cut-out and the bar");
        expectPadding(frame, WindowInsets.standIn(Insets.of(30, 0, 0, 0), Insets.of(90, 0, 0, 0)),
                new int[] {Math.max(30, cutout), 0, 0, 0}, "clear of the larger of the two");
        expectPadding(frame, WindowInsets.standIn(Insets.NONE, Insets.NONE), new int[] {0, 0, 0, 0},
                "the whole screen, with the bars hidden and no cut-out");

        activity.onWindowFocusChanged(false);
        expectEqual(List.of(), windowCalls(), "losing the focus leaves the bars as they are");
        activity.onWindowFocusChanged(true);
        expectEqual(immersive, windowCalls(), "the focus back (a dialog gone): the bars hide again");
        activity.onDestroy();
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: ExampleAppCheck lifecycle|relaunch|recreate|gate|window ASSETS");
            System.exit(2);
        }
        StandIns.reset();
        StandIns.setAssets(args[1]);
        StandIns.setSurface(
                new StandIns.Surface() {
                    @Override
                    public void make() {
                        expect(GlViewProbe.makeContext(WIDTH, HEIGHT), "a GL ES 2 context");
                    }

                    @Override
                    public void lose() {
                        GlViewProbe.loseContext();
                    }

                    @Override
                    public int width() {
                        return WIDTH;
                    }

                    @Override
                    public int height() {
                        return HEIGHT;
                    }
                });
        Map<String, Runnable> scenarios =
                Map.of("lifecycle", ExampleAppCheck::lifecycle, "relaunch", ExampleAppCheck::relaunch,
                        "recreate", ExampleAppCheck::recreate, "gate", ExampleAppCheck::parentalGate,
                        "window", ExampleAppCheck::window);
        Runnable scenario = scenarios.get(args[0]);
        if (scenario == null) {
            System.err.println("no scenario " + args[0]);
            System.exit(2);
        }
        scenario.run();
        StandIns.detachViews();
        Checks.finish("running the example app (" + args[0] + ", API " + SDK + ")",
                "example app checks passed (" + args[0] + ", API " + SDK + ")");
    }
}
