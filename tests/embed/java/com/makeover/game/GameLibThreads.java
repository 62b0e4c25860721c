package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.content.res.AssetManager;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import standin.StandIns;

/**
 * GameLib called from many threads at once, as apps call it: a GL thread draws frames on its own
 * context while eight threads send touches, the UI thread sends touches, the back key and the
 * activity's pauses and resumes straight from its callbacks, and the main looper finishes
 * SoundPool's loads. Nothing may break (in the sanitizer build a race on the game's memory shows
 * as a use after free or a double free); each pause has taken effect when it returns (the sound
 * paused, no more game time passing although the GL thread keeps calling drawFrame); the GL
 * thread's calls from another thread are refused, with one log line of each kind; and the game
 * plays on afterwards. Run as: GameLibThreads LIBRARY ASSETS. Exits with 1 after printing every
 * failed check.
 */
public final class GameLibThreads {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    private static final float FRAME = 1.0f / 60.0f;
    private static final int TOUCH_THREADS = 8;
    private static final int TOUCHES_EACH = 20000;
    private static final int PAUSES = 40;

    private GameLibThreads() {}

    /** Draws frames until told to stop, on a GL context of its own, as GLSurfaceView's thread. */
    private static final class GlThread extends Thread {
        final AtomicBoolean stop = new AtomicBoolean();
        final AtomicInteger frames = new AtomicInteger();
        final CountDownLatch ready = new CountDownLatch(1);
        volatile boolean madeContext;

        @Override
        public void run() {
            madeContext = GlViewProbe.makeContext(WIDTH, HEIGHT);
            GameLib.surfaceCreated();
            GameLib.surfaceChanged(WIDTH, HEIGHT);
            ready.countDown();
            while (!stop.get()) {
                GameLib.drawFrame(FRAME);
                frames.incrementAndGet();
            }
            GlViewProbe.loseContext();
        }

        void finish() throws InterruptedException {
            stop.set(true);
            join();
        }
    }

    private static void touches(long seed) {
        Random random = new Random(seed);
        for (int i = 0; i < TOUCHES_EACH; i++) {
            float x = random.nextFloat() * WIDTH, y = random.nextFloat() * HEIGHT;
            switch (random.nextInt(4)) {
                case 0:
                    GameLib.touchBegan(x, y);
                    break;
                case 1:
                    GameLib.touchMoved(x, y);
                    break;
                case 2:
                    GameLib.touchEnded(x, y);
                    break;
                default:
                    GameLib.touchCancelled(x, y);
                    break;
            }
        }
    }

    private static Thread started(Runnable body, String name) {
        Thread t = new Thread(body, name);
        t.start();
        return t;
    }

    /** The calls of the players' since the last look, of the kinds that pausing concerns. */
    private static List<String> soundCalls() {
        List<String> out = new ArrayList<>();
        for (String call : StandIns.takeCalls())
            if (call.startsWith("MediaPlayer#") || call.startsWith("SoundPool.auto")
                    || call.startsWith("SoundPool.play")) out.add(call);
        return out;
    }

    private static String last(List<String> calls, String prefix) {
        String found = "";
        for (String call : calls) if (call.startsWith(prefix)) found = call;
        return found;
    }

    /** The UI thread: taps, the back key, and trips to the background. */
    private static void activity(GlThread gl) throws InterruptedException {
        Random random = new Random(7);
        for (int i = 0; i < PAUSES; i++) {
            for (int t = 0; t < 200; t++) {
                float x = random.nextFloat() * WIDTH, y = random.nextFloat() * HEIGHT;
                GameLib.touchBegan(x, y);
                GameLib.touchEnded(x, y);
            }
            GameLib.backKey();
            soundCalls();
            GlViewProbe.takeSoundEvents();
            GameLib.pause();
            // Taken at once: no frame is needed, and none runs any more. (With the sound switched
            // off by a random tap, there is no sound to pause.)
            List<String> events = List.of(GlViewProbe.takeSoundEvents());
            List<String> calls = soundCalls();
            if (events.contains("effects pause")) {
                expectEqual("effects pause", events.get(events.size() - 1), "the last sound event");
                expectEqual("SoundPool.autoPause()", last(calls, "SoundPool.auto"),
                        "the effects paused when pause() returned");
                String music = last(calls, "MediaPlayer#");
                expect(music.isEmpty() || music.endsWith(".pause()"),
                        "the music paused when pause() returned: " + calls);
            }
            double paused = GlViewProbe.gameTime();
            int frames = gl.frames.get();
            while (gl.frames.get() < frames + 5) Thread.sleep(1);
            expectEqual(paused, GlViewProbe.gameTime(), "game time stands while the app is away");
            expect(soundCalls().isEmpty(), "nothing plays while the app is away");
            GameLib.resume();
        }
    }

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 2) {
            System.err.println("usage: GameLibThreads LIBRARY ASSETS");
            System.exit(2);
        }
        System.load(args[0]);
        StandIns.reset();
        long owner = GameLib.created(new AssetManager(args[1]), null, "");
        GlViewProbe.recordTrace();

        GlThread gl = new GlThread();
        gl.start();
        gl.ready.await();
        expect(gl.madeContext, "a GL ES 2 context for the GL thread");

        List<Thread> others = new ArrayList<>();
        AtomicBoolean stopLoads = new AtomicBoolean();
        others.add(started(() -> {
            while (!stopLoads.get()) {
                StandIns.finishLoads();
                Thread.yield();
            }
        }, "main looper"));
        for (int i = 0; i < TOUCH_THREADS; i++) {
            long seed = i;
            others.add(started(() -> touches(seed), "touches " + i));
        }
        // Calls that are the GL thread's, from another thread.
        others.add(started(() -> {
            for (int i = 0; i < 100; i++) {
                GameLib.drawFrame(FRAME);
                GameLib.surfaceChanged(640, 480);
            }
        }, "not the GL thread"));
        activity(gl);
        for (Thread t : others.subList(1, others.size())) t.join();
        stopLoads.set(true);
        others.get(0).join();

        // The game plays on, at the surface's size.
        gl.finish();
        expect(gl.frames.get() > 0, "frames were drawn");
        List<String> refusals = new ArrayList<>();
        for (String line : GlViewProbe.takeLogLines())
            if (line.contains("refused")) refusals.add(line);
        String because = " refused: it came on another thread than the GL thread, the one that "
                + "called surfaceCreated";
        expectEqual(List.of("host: drawFrame" + because, "host: surfaceChanged" + because),
                refusals, "one line for each kind of refusal");
        expectEqual("1366x768", GlViewProbe.visibleSize(), "the size the GL thread gave");
        expect(!GlViewProbe.screenName().isEmpty(), "a screen runs");

        GameLib.destroyed(owner);
        expectEqual("", GlViewProbe.screenName(), "nothing runs once destroyed");
        Checks.finish("driving GameLib from many threads", "GameLib thread checks passed");
    }
}
