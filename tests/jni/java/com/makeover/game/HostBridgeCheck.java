package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Plays the game inside this JVM with the JNI host bridge and checks every call it makes to the
 * host activity. Run as: HostBridgeCheck LIBRARY MODE, where MODE names the host activity on the
 * class path:
 *
 * <ul>
 *   <li>counting: the real methods; each operation must call its method exactly once;
 *   <li>broken: every method missing, mistyped or throwing; nothing may reach the host but the
 *       throwing call, and the game and the JVM must go on as before;
 *   <li>absent: no host class at all; likewise.
 * </ul>
 *
 * Exits with 1 after printing every failed check.
 */
public final class HostBridgeCheck {
    private HostBridgeCheck() {}

    /** One thing the player does, what it should ask of the host, and where the game is after. */
    private static final class Step {
        final String name;
        final Runnable action;
        final String hostMethod; // null: no host call
        final String screenAfter;

        Step(String name, Runnable action, String hostMethod, String screenAfter) {
            this.name = name;
            this.action = action;
            this.hostMethod = hostMethod;
            this.screenAfter = screenAfter;
        }
    }

    private static Runnable tap(float x, float y) {
        return () -> NativeGame.tap(x, y);
    }

    // A tap that changes screen, then time for the fade to end.
    private static Runnable tapAndFade(float x, float y) {
        return () -> {
            NativeGame.tap(x, y);
            NativeGame.seconds(1.0f);
        };
    }

    private static final Step[] STEPS = {
        new Step("back key on the home screen", NativeGame::keyBack, "BackButtonClicked",
                "HelloWorld"),
        new Step("more-games button", tap(970, 700), "OpenMoreGame", "HelloWorld"),
        new Step("rate button", tap(970, 600), "openRateGame", "HelloWorld"),
        new Step("play button", tapAndFade(516, 199), "showInterstitial", "LevelScreen"),
        new Step("back key on the level map", NativeGame::keyBack, null, "LevelScreen"),
        new Step("home button of the map", tapAndFade(96, 636), null, "HelloWorld"),
        new Step("play button once more", tapAndFade(516, 199), "showInterstitial", "LevelScreen"),
    };

    private static List<String> hostLogLines() {
        List<String> out = new ArrayList<>();
        for (String line : NativeGame.takeLog()) {
            if (line.startsWith("host:")) out.add(line);
        }
        return out;
    }

    private static List<String> callsWanted(String mode, Step step) {
        if (step.hostMethod == null) return Collections.emptyList();
        if (mode.equals("counting")) return List.of(step.hostMethod);
        // The broken host's only method that can be called throws once it has been reached.
        if (mode.equals("broken") && step.hostMethod.equals("openRateGame"))
            return List.of("openRateGame");
        return Collections.emptyList();
    }

    // What the bridge must say about a call the host cannot take, or null when it says nothing.
    private static String logWanted(String mode, Step step) {
        if (step.hostMethod == null || mode.equals("counting")) return null;
        if (mode.equals("absent")) return "host: class com/makeover/game/HostActivity not found";
        if (step.hostMethod.equals("openRateGame"))
            return "host: com/makeover/game/HostActivity.openRateGame()V threw an exception";
        return "host: no static method " + step.hostMethod + "()V in com/makeover/game/HostActivity";
    }

    private static void run(String mode, Step step) {
        try {
            step.action.run();
        } catch (Throwable t) {
            expect(false, step.name + ": a Java exception came through the game: " + t);
            return;
        }
        expectEqual(callsWanted(mode, step), CallLog.takeAll(), step.name + ": host calls");
        String line = logWanted(mode, step);
        List<String> wantedLines = line == null ? Collections.emptyList() : List.of(line);
        expectEqual(wantedLines, hostLogLines(), step.name + ": bridge log");
        expectEqual(step.screenAfter, NativeGame.screenName(), step.name + ": screen after");
        expectEqual(1, NativeGame.music(), step.name + ": sound switch");
    }

    // The VM still runs Java code normally: class loading, reflection, allocation, collection.
    private static void checkVmHealthy() {
        try {
            Object map = Class.forName("java.util.HashMap").getDeclaredConstructor().newInstance();
            expect(map.toString().equals("{}"), "reflection works after the game ran");
            StringBuilder sb = new StringBuilder();
            for (int i = 0; i < 10000; i++) sb.append(i % 10);
            expect(sb.length() == 10000, "allocation works after the game ran");
            System.gc();
        } catch (Throwable t) {
            expect(false, "the VM is unwell after the game ran: " + t);
        }
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: HostBridgeCheck LIBRARY counting|broken|absent");
            System.exit(2);
        }
        String mode = args[1];
        System.load(args[0]);
        expect(NativeGame.boot(1024, 768), "the game boots with the JNI bridge installed");
        expectEqual("HelloWorld", NativeGame.screenName(), "first screen");
        NativeGame.takeLog();
        for (Step step : STEPS) run(mode, step);
        NativeGame.shutdown();
        checkVmHealthy();
        Checks.finish("with the " + mode + " host",
                "host bridge checks passed with the " + mode + " host");
    }
}
