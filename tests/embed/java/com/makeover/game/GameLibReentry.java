package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.content.res.AssetManager;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import standin.StandIns;

/**
 * Every GameLib call made from inside every host method: the game makes its host calls once it
 * has let go of itself, so none of them can wait for the game for ever (were one to, this run
 * would hang until the test's time runs out). Each host call comes on the thread whose GameLib
 * call made it (here the GL thread, the test's own), and returns; the game goes on afterwards.
 * Run as: GameLibReentry LIBRARY ASSETS. Exits with 1 after printing every failed check.
 */
public final class GameLibReentry {
    private static final int WIDTH = 320;
    private static final int HEIGHT = 180;
    private static final float FRAME = 1.0f / 60.0f;

    private static String assets;
    private static long owner;
    // What the next host call is to do, and what the host calls did.
    private static Runnable armed;
    private static final List<String> heard = new ArrayList<>();

    private GameLibReentry() {}

    /** A host method was called: it makes the armed GameLib call, once. */
    static void hostCalled(String method) {
        heard.add(method + " on " + Thread.currentThread().getName());
        Runnable call = armed;
        armed = null;
        if (call == null) return;
        call.run();
        heard.add(method + " returned");
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) GameLib.drawFrame(FRAME);
    }

    private static void launch() {
        owner = GameLib.created(new AssetManager(assets), null, "");
        GameLib.surfaceCreated();
        GameLib.surfaceChanged(WIDTH, HEIGHT);
        frames(2);
        StandIns.finishLoads();
    }

    // A design point as the view's pixels (16:9: 1366 visible units).
    private static void tap(float designX, float designY) {
        float x = designX * WIDTH / 1024.0f, y = HEIGHT - designY * HEIGHT / 768.0f;
        GameLib.touchBegan(x, y);
        GameLib.touchEnded(x, y);
        frames(1);
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: GameLibReentry LIBRARY ASSETS");
            System.exit(2);
        }
        System.load(args[0]);
        assets = args[1];
        StandIns.reset();
        expect(GlViewProbe.makeContext(WIDTH, HEIGHT), "a GL ES 2 context");

        // What the game does to call each host method, from the home screen.
        Map<String, Runnable> reasons = new LinkedHashMap<>();
        reasons.put("BackButtonClicked", () -> {
            GameLib.backKey();
            frames(1);
        });
        reasons.put("OpenMoreGame", () -> tap(970, 700));
        reasons.put("openRateGame", () -> tap(970, 600));
        reasons.put("showInterstitial", () -> tap(516, 199));

        Map<String, Runnable> natives = new LinkedHashMap<>();
        natives.put("created", () -> owner = GameLib.created(new AssetManager(assets), null, ""));
        natives.put("takeOver", () -> owner = GameLib.takeOver(owner));
        natives.put("surfaceCreated", GameLib::surfaceCreated);
        natives.put("surfaceChanged", () -> GameLib.surfaceChanged(WIDTH, HEIGHT));
        natives.put("drawFrame", () -> GameLib.drawFrame(FRAME));
        natives.put("touchBegan", () -> GameLib.touchBegan(10, 10));
        natives.put("touchMoved", () -> GameLib.touchMoved(20, 20));
        natives.put("touchEnded", () -> GameLib.touchEnded(20, 20));
        natives.put("touchCancelled", () -> GameLib.touchCancelled(20, 20));
        natives.put("pause", GameLib::pause);
        natives.put("resume", GameLib::resume);
        natives.put("backKey", GameLib::backKey);
        natives.put("destroyed", () -> GameLib.destroyed(owner));

        String gl = Thread.currentThread().getName();
        for (Map.Entry<String, Runnable> reason : reasons.entrySet()) {
            for (Map.Entry<String, Runnable> call : natives.entrySet()) {
                String what = reason.getKey() + " calling GameLib." + call.getKey();
                // The game goes on from case to case while it stays on the home screen.
                if (!GlViewProbe.screenName().equals("HelloWorld")) launch();
                heard.clear();
                armed = call.getValue();
                reason.getValue().run();
                expectEqual(
                        List.of(reason.getKey() + " on " + gl, reason.getKey() + " returned"),
                        heard, what);
                // The game goes on (a fresh one, after created; none, after destroyed).
                GameLib.resume();
                GameLib.surfaceCreated();
                GameLib.surfaceChanged(WIDTH, HEIGHT);
                double before = GlViewProbe.gameTime();
                frames(3);
                boolean ended = call.getKey().equals("destroyed");
                expectEqual(ended, GlViewProbe.screenName().isEmpty(), what + ": a game runs");
                expect(ended || GlViewProbe.gameTime() > before, what + ": its frames go on");
                // A touch the call began is over before the next case's tap.
                GameLib.touchCancelled(20, 20);
                frames(1);
            }
            GameLib.destroyed(owner);
        }
        GlViewProbe.loseContext();
        Checks.finish("calling GameLib from the host's methods", "GameLib reentry checks passed");
    }
}
