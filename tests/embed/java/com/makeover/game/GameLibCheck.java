package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.content.res.AssetManager;
import java.util.ArrayList;
import java.util.List;
import standin.StandIns;

/**
 * Drives GameLib as an Android app's GL view does, in this JVM: the activity is created, the
 * surface is created and changed to 1280 x 720, frames are drawn, a tap and the back key come in,
 * the app pauses and resumes, the surface is lost and made again, the activity is destroyed. The
 * files come from the APK's assets (the stand-in AssetManager over the content pack), the sound
 * goes to the phone's players (the stand-ins of SoundPool and MediaPlayer), the frames are read
 * back through the GL context, and the host calls must reach the host class.
 * Run as: GameLibCheck LIBRARY ASSETS. Exits with 1 after printing every failed check.
 */
public final class GameLibCheck {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    private static final float FRAME = 1.0f / 60.0f;

    // The game's owner, as the activity that created it keeps it.
    private static long owner;

    private GameLibCheck() {}

    private static void frames(float seconds) {
        for (int i = 0; i < Math.round(seconds / FRAME); i++) GameLib.drawFrame(FRAME);
    }

    // A design point of the 1024 x 768 canvas as the view's pixels, placed as sprites are: the
    // visible width is 1366 units at 16:9.
    private static float viewX(float designX) {
        return designX * 1366.0f / 1024.0f * WIDTH / 1366.0f;
    }

    private static float viewY(float designY) {
        return HEIGHT - designY * HEIGHT / 768.0f;
    }

    private static void tap(float designX, float designY) {
        GameLib.touchBegan(viewX(designX), viewY(designY));
        GameLib.drawFrame(FRAME);
        GameLib.touchEnded(viewX(designX), viewY(designY));
        GameLib.drawFrame(FRAME);
    }

    private static int[] pixel(byte[] frame, float designX, float designY) {
        int x = Math.round(viewX(designX)), y = Math.round(viewY(designY));
        int at = (y * WIDTH + x) * 4;
        return new int[] {frame[at] & 0xff, frame[at + 1] & 0xff, frame[at + 2] & 0xff};
    }

    // The home screen as drawn: the sky blue at the top, the play button green.
    private static void expectHomeScreenDrawn(String when) {
        byte[] frame = GlViewProbe.readFrame();
        expect(frame != null && frame.length == WIDTH * HEIGHT * 4, when + ": a 1280 x 720 frame");
        if (frame == null || frame.length != WIDTH * HEIGHT * 4) return;
        int[] sky = pixel(frame, 300, 700);
        expect(sky[2] > sky[0] + 60,
                when + ": sky is blue, got " + List.of(sky[0], sky[1], sky[2]));
        int[] button = pixel(frame, 450, 199);
        expect(button[1] > button[0] + 60 && button[1] > button[2],
                when + ": play button is green, got " + List.of(button[0], button[1], button[2]));
    }

    private static void expectHostCalls(List<String> want, String what) {
        expectEqual(want, CallLog.takeAll(), what + ": host calls");
    }

    private static void expectSounds(List<String> want, String what) {
        expectEqual(want, List.of(GlViewProbe.takeSoundEvents()), what + ": sound");
    }

    private static void expectPlayerCalls(List<String> want, String what) {
        expectEqual(want, StandIns.takeCalls(), what + ": the players");
    }

    private static void launch(String assets) {
        StandIns.reset();
        expect(GlViewProbe.makeContext(WIDTH, HEIGHT), "a GL ES 2 context for the view");
        owner = GameLib.created(new AssetManager(assets), null, "");
        GlViewProbe.recordTrace();
        GameLib.surfaceCreated();
        GameLib.surfaceChanged(WIDTH, HEIGHT);
        frames(2.5f);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "first screen");
        expectEqual("1366x768", GlViewProbe.visibleSize(), "visible size at 16:9");
        GlViewProbe.takeSoundEvents();
        expectHomeScreenDrawn("launch");

        // Every effect is loaded before the home screen starts its music.
        List<String> calls = StandIns.takeCalls();
        List<String> loads = new ArrayList<>();
        for (String call : calls) if (call.startsWith("SoundPool.load(")) loads.add(call);
        expectEqual(8, loads.size(), "effects loaded at launch: " + loads);
        int music = calls.indexOf("MediaPlayer#1.start()");
        expect(music > calls.indexOf(loads.get(loads.size() - 1)),
                "the music starts after the loads: " + calls);
        expect(calls.contains("MediaPlayer#1.setDataSource(news_intro.mp3, 0, "
                        + new java.io.File(assets, "news_intro.mp3").length() + ")"),
                "the music is read from the APK's assets: " + calls);
        StandIns.finishLoads();
    }

    /** Objects of the wrong class are refused before they reach the game, which goes on. */
    private static void refusesObjectsOfTheWrongClass(String assets) {
        AssetManager files = new AssetManager(assets);
        String assetsWanted = "assetManager must be of class android.content.res.AssetManager, or null";
        String audioWanted = "audioManager must be of class android.media.AudioManager, or null";
        // asset manager, audio manager, what the exception says
        Object[][] cases = {
            {"the folder's name", null, assetsWanted + "; it is of class java.lang.String"},
            {42, null, assetsWanted + "; it is of class java.lang.Integer"},
            {files, files, audioWanted + "; it is of class android.content.res.AssetManager"},
            {null, new Object(), audioWanted + "; it is of class java.lang.Object"},
        };
        for (Object[] c : cases) {
            String refusal = "";
            try {
                GameLib.created(c[0], c[1], "");
            } catch (IllegalArgumentException e) {
                refusal = e.getMessage();
            }
            expectEqual("GameLib.created: " + c[2], refusal, "created(" + c[0] + ", " + c[1] + ")");
        }
        GameLib.drawFrame(FRAME);
        expectEqual("HelloWorld", GlViewProbe.screenName(), "the game goes on after the refusals");
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: GameLibCheck LIBRARY ASSETS");
            System.exit(2);
        }
        System.load(args[0]);
        launch(args[1]);
        refusesObjectsOfTheWrongClass(args[1]);

        GameLib.backKey();
        GameLib.drawFrame(FRAME);
        expectHostCalls(List.of("BackButtonClicked"), "back key on the home screen");

        // The view stops drawing while paused, so the sound must have paused when pause()
        // returns; time spent there does not count.
        double before = GlViewProbe.gameTime();
        StandIns.takeCalls();
        GameLib.pause();
        expectSounds(List.of("music pause", "effects pause"), "pause");
        expectPlayerCalls(List.of("MediaPlayer#1.pause()", "SoundPool.autoPause()"), "pause");
        GameLib.drawFrame(FRAME);
        expectEqual(before, GlViewProbe.gameTime(), "no frame runs while paused");
        GameLib.resume();
        expectSounds(List.of("music resume", "effects resume"), "resume");
        expectPlayerCalls(List.of("MediaPlayer#1.start()", "SoundPool.autoResume()"), "resume");
        GameLib.drawFrame(30.0f);
        expect(GlViewProbe.gameTime() - before < 0.02,
                "the first frame after resuming counts one frame at most, not the pause: "
                        + (GlViewProbe.gameTime() - before));

        // A lost surface takes the textures with it: the pictures are uploaded again.
        GlViewProbe.loseContext();
        expect(GlViewProbe.makeContext(WIDTH, HEIGHT), "a second GL ES 2 context");
        GameLib.surfaceCreated();
        GameLib.surfaceChanged(WIDTH, HEIGHT);
        frames(0.1f);
        expectHomeScreenDrawn("after the surface was made again");

        StandIns.takeCalls();
        tap(516, 199);
        frames(1.5f);
        expectEqual("LevelScreen", GlViewProbe.screenName(), "a tap on play");
        expectHostCalls(List.of("showInterstitial"), "the level map is entered");
        expectPlayerCalls(List.of("SoundPool.play(1, 1.0, 1.0, 0, 0, 1.0) = 1"),
                "the tap sound, loaded at launch");

        GameLib.destroyed(owner);
        expectPlayerCalls(List.of("SoundPool.release()", "MediaPlayer#1.release()"),
                "the players go with the game");
        expectEqual("", GlViewProbe.screenName(), "nothing runs once destroyed");
        GameLib.drawFrame(FRAME);
        GlViewProbe.loseContext();

        // A new activity in the same process starts the game afresh.
        launch(args[1]);
        GameLib.destroyed(owner);
        GlViewProbe.loseContext();

        Checks.finish("driving GameLib", "GameLib checks passed");
    }
}
