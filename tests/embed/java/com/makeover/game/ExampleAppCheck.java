package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.view.KeyEvent;
import android.view.MotionEvent;
import java.util.ArrayList;
import java.util.List;
import standin.StandIns;

/**
 * The example app's activity (embed/android/app) run as the phone runs it, on the stand-ins of
 * Android's classes: it is created and resumed, its GLSurfaceView's GL thread draws the game, a
 * finger taps play while a second finger comes and goes, the back key is pressed on the home
 * screen, the app is paused and resumed, and the activity is destroyed. The test plays the UI
 * thread. Run as: ExampleAppCheck ASSETS, with the game library on java.library.path. Exits with
 * 1 after printing every failed check.
 */
public final class ExampleAppCheck {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;

    private ExampleAppCheck() {}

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

    private static void waitForFrames(int n) throws InterruptedException {
        int until = StandIns.framesDrawn() + n;
        for (int waited = 0; StandIns.framesDrawn() < until && waited < 20000; waited++)
            Thread.sleep(1);
        expect(StandIns.framesDrawn() >= until, "the GL thread drew " + n + " more frames");
    }

    private static void waitForGameTime(double seconds) throws InterruptedException {
        for (int waited = 0; GlViewProbe.gameTime() < seconds && waited < 20000; waited++)
            Thread.sleep(1);
    }

    private static MotionEvent fingers(int action, int index, int[] ids, float[] xs, float[] ys) {
        return MotionEvent.standIn(action, index, ids, xs, ys);
    }

    private static MotionEvent finger(int action, float x, float y) {
        return fingers(action, 0, new int[] {0}, new float[] {x}, new float[] {y});
    }

    private static List<String> touchEnds() {
        List<String> ends = new ArrayList<>();
        for (String line : GlViewProbe.takeLogLines()) if (line.startsWith("x==>")) ends.add(line);
        return ends;
    }

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 1) {
            System.err.println("usage: ExampleAppCheck ASSETS");
            System.exit(2);
        }
        StandIns.reset();
        StandIns.setAssets(args[0]);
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

        HostActivity activity = new HostActivity();
        activity.onCreate(null);
        GlViewProbe.recordTrace();
        activity.onResume();
        expectEqual(
                List.of(
                        "Activity.onCreate()",
                        "new GLSurfaceView",
                        "GLSurfaceView.setEGLContextClientVersion(2)",
                        "GLSurfaceView.setEGLConfigChooser(8, 8, 8, 8, 24, 8)",
                        "GLSurfaceView.setPreserveEGLContextOnPause(true)",
                        "GLSurfaceView.setRenderer()",
                        "Activity.setContentView(GLSurfaceView)",
                        "Activity.onResume()",
                        "GLSurfaceView.onResume()"),
                calls("Activity.", "GLSurfaceView", "new GLSurfaceView"),
                "the activity makes its view as the game asks");
        waitForGameTime(2.5);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "the home screen");
        expectEqual("1366x768", GlViewProbe.visibleSize(), "the view's size");
        StandIns.finishLoads();

        // The back key on the home screen: the game asks its host to leave.
        activity.onKeyDown(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
        activity.onKeyUp(KeyEvent.KEYCODE_BACK, new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK));
        waitForFrames(3);
        expectEqual(1, StandIns.runUiThread(), "BackButtonClicked asks the UI thread for one thing");
        expectEqual(List.of("Activity.finish()"), calls("Activity."), "the back key leaves");

        // The first finger taps play (516, 199 on the canvas); a second finger comes, moves and
        // goes meanwhile, and is not the game's.
        float x = 516.0f * WIDTH / 1024.0f, y = HEIGHT - 199.0f * HEIGHT / 768.0f;
        touchEnds();
        activity.onTouchEvent(finger(MotionEvent.ACTION_DOWN, x, y));
        activity.onTouchEvent(fingers(MotionEvent.ACTION_POINTER_DOWN, 1, new int[] {0, 1},
                new float[] {x, 10}, new float[] {y, 10}));
        activity.onTouchEvent(fingers(MotionEvent.ACTION_MOVE, 0, new int[] {0, 1},
                new float[] {x, 20}, new float[] {y, 20}));
        activity.onTouchEvent(fingers(MotionEvent.ACTION_POINTER_UP, 1, new int[] {0, 1},
                new float[] {x, 20}, new float[] {y, 20}));
        activity.onTouchEvent(finger(MotionEvent.ACTION_UP, x, y));
        waitForFrames(3);
        List<String> ends = touchEnds();
        expectEqual(1, ends.size(), "one touch ended: " + ends);
        expect(!ends.isEmpty() && ends.get(0).startsWith("x==>688."),
                "where the first finger was (688 of 1366 units): " + ends);
        double entered = GlViewProbe.gameTime();
        waitForGameTime(entered + 1.0);
        expectEqual("LevelScreen", GlViewProbe.screenName(), "play leads to the map");

        // Away: the sound pauses before the view's GL thread stops, and nothing is drawn.
        StandIns.takeCalls();
        activity.onPause();
        expectEqual(
                List.of("MediaPlayer#1.pause()", "SoundPool.autoPause()", "GLSurfaceView.onPause()",
                        "Activity.onPause()"),
                calls("MediaPlayer", "SoundPool.auto", "GLSurfaceView", "Activity."),
                "the activity pauses");
        int frames = StandIns.framesDrawn();
        Thread.sleep(50);
        expectEqual(frames, StandIns.framesDrawn(), "no frame while paused");
        activity.onResume();
        expectEqual(
                List.of("Activity.onResume()", "GLSurfaceView.onResume()", "MediaPlayer#1.start()",
                        "SoundPool.autoResume()"),
                calls("MediaPlayer", "SoundPool.auto", "GLSurfaceView", "Activity."),
                "the activity resumes");
        waitForFrames(3);

        activity.onPause();
        activity.onDestroy();
        StandIns.detachViews();
        List<String> end = calls("SoundPool.release", "MediaPlayer#1.release", "Activity.onDestroy");
        expectEqual(List.of("SoundPool.release()", "MediaPlayer#1.release()", "Activity.onDestroy()"),
                end, "the activity ends, and the game's players with it");
        expectEqual("", GlViewProbe.screenName(), "nothing runs once destroyed");
        Checks.finish("running the example app", "example app checks passed");
    }
}
