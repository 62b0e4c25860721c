package com.makeover.game;

import static com.makeover.game.Checks.expect;
import static com.makeover.game.Checks.expectEqual;

import android.content.res.AssetManager;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.os.Build;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import standin.StandIns;

/**
 * What the engine's audio calls turn into on the phone's players: the engine drives GameAudio
 * through the native bridge, and the stand-ins of SoundPool and MediaPlayer write down every
 * call they get. Run as: AudioBridgeCheck LIBRARY ASSETS. Exits with 1 after printing every
 * failed check.
 */
public final class AudioBridgeCheck {
    private static File folder;

    private AudioBridgeCheck() {}

    /** A folder of assets: some of the pack's sounds, and files no decoder takes. */
    private static File makeFolder(String pack) throws IOException {
        File dir = Files.createTempDirectory("audio_bridge").toFile();
        dir.deleteOnExit();
        for (String name : List.of("Bell.mp3", "Mask.mp3", "news_intro.mp3", "Button Tap.wav")) {
            File copy = new File(dir, name);
            Files.copy(new File(pack, name).toPath(), copy.toPath(),
                    StandardCopyOption.REPLACE_EXISTING);
            copy.deleteOnExit();
        }
        for (String name : List.of("Broken.mp3", "Broken tune.mp3")) {
            File broken = new File(dir, name);
            Files.write(broken.toPath(), "not a sound".getBytes(StandardCharsets.UTF_8));
            broken.deleteOnExit();
        }
        return dir;
    }

    private static void expectCalls(List<String> want, String what) {
        expectEqual(want, StandIns.takeCalls(), what);
    }

    private static void expectNoCalls(String what) {
        expectCalls(List.of(), what);
    }

    private static void expectLog(List<String> want, String what) {
        expectEqual(want, StandIns.takeLogLines(), what + ": the players' log");
        expectEqual(List.of(), List.of(AudioProbe.takeLog()), what + ": the engine's log");
    }

    /** A fresh game whose assets are the folder's, through the AssetManager or by path. */
    private static void start(boolean throughAssets) {
        start(throughAssets, null);
    }

    /** The same, asking for the music's focus through `audio` (or never, with null). */
    private static void start(boolean throughAssets, AudioManager audio) {
        StandIns.reset();
        boolean made =
                AudioProbe.start(
                        throughAssets ? new AssetManager(folder.getPath()) : null,
                        audio,
                        throughAssets ? "" : folder.getPath());
        expect(made, "a GameAudio: " + List.of(AudioProbe.takeLog()));
        expectCalls(
                List.of(
                        "new SoundPool(16 streams, usage 14, content 4)",
                        "SoundPool.setOnLoadCompleteListener()"),
                "the effects' player is made for a game's sound effects");
    }

    private static void end() {
        AudioProbe.end();
        StandIns.takeCalls();
        expectEqual(List.of(), StandIns.takeLogLines(), "nothing else was logged");
    }

    private static void effectsLoadedAheadPlayOnceTheirLoadHasFinished() {
        start(true);
        AudioProbe.preloadEffect("Bell.mp3");
        AudioProbe.preloadEffect("Mask.mp3");
        expectCalls(
                List.of("SoundPool.load(Bell.mp3, 1) = 1", "SoundPool.load(Mask.mp3, 1) = 2"),
                "effects loaded ahead");
        int bell = AudioProbe.playEffect("Bell.mp3", false, 1, 0, 1);
        int rub = AudioProbe.playEffect("Mask.mp3", true, 1, 0, 1);
        expectEqual(1, bell, "the engine's first effect id");
        expectEqual(2, rub, "the engine's second effect id");
        AudioProbe.stopEffect(rub);
        expectNoCalls("plays before the loads have finished wait; a stop takes a waiting one back");
        expectEqual(2, StandIns.finishLoads(), "loads waiting");
        expectCalls(List.of("SoundPool.play(1, 1.0, 1.0, 0, 0, 1.0) = 1"),
                "the loads finish: the play still wanted starts");
        AudioProbe.playEffect("Bell.mp3", false, 1, 0, 1);
        expectCalls(List.of("SoundPool.play(1, 1.0, 1.0, 0, 0, 1.0) = 2"),
                "a loaded effect plays at once, and is not loaded again");
        AudioProbe.playEffect("Button Tap.wav", false, 1, 0, 1);
        expectCalls(List.of("SoundPool.load(Button Tap.wav, 1) = 3"),
                "an effect not loaded ahead is loaded when it is first played");
        StandIns.finishLoads();
        expectCalls(List.of("SoundPool.play(3, 1.0, 1.0, 0, 0, 1.0) = 3"), "... and then plays");
        end();
    }

    private static void loopPitchPanAndGainBecomeLoopRateAndVolumes() {
        start(true);
        AudioProbe.preloadEffect("Bell.mp3");
        StandIns.finishLoads();
        StandIns.takeCalls();
        // loop, pitch, pan, gain: what SoundPool.play is given
        Object[][] cases = {
            {false, 1.0f, 0.0f, 1.0f, "1.0, 1.0, 0, 0, 1.0"},
            {true, 1.0f, 0.0f, 1.0f, "1.0, 1.0, 1, -1, 1.0"},
            {false, 1.5f, -0.5f, 0.8f, "0.8, 0.4, 0, 0, 1.5"},
            {false, 3.0f, 1.0f, 0.5f, "0.0, 0.5, 0, 0, 2.0"},
            {false, 0.1f, 0.25f, 2.0f, "0.75, 1.0, 0, 0, 0.5"},
            {true, Float.NaN, -3.0f, -1.0f, "0.0, 0.0, 1, -1, 1.0"},
            {false, 1.0f, Float.NaN, Float.NaN, "0.0, 0.0, 0, 0, 1.0"},
        };
        int stream = 0;
        for (Object[] c : cases) {
            AudioProbe.playEffect("Bell.mp3", (Boolean) c[0], (Float) c[1], (Float) c[2],
                    (Float) c[3]);
            stream++;
            expectCalls(List.of("SoundPool.play(1, " + c[4] + ") = " + stream),
                    "loop " + c[0] + ", pitch " + c[1] + ", pan " + c[2] + ", gain " + c[3]);
        }
        end();
    }

    private static void idsStopTheirOwnStreamsAndStopAllStopsEveryStreamLeft() {
        start(true);
        AudioProbe.preloadEffect("Bell.mp3");
        AudioProbe.preloadEffect("Mask.mp3");
        StandIns.finishLoads();
        StandIns.takeCalls();
        int rub = AudioProbe.playEffect("Mask.mp3", true, 1, 0, 1);
        int bell = AudioProbe.playEffect("Bell.mp3", false, 1, 0, 1);
        int waiting = AudioProbe.playEffect("Button Tap.wav", false, 1, 0, 1);
        StandIns.takeCalls();
        AudioProbe.stopEffect(rub);
        expectCalls(List.of("SoundPool.stop(1)"), "the rubbing loop stops by its id");
        AudioProbe.stopEffect(rub);
        AudioProbe.stopEffect(99);
        expectNoCalls("a stopped id, and an id never played, stop nothing");
        AudioProbe.stopAllEffects();
        expectCalls(List.of("SoundPool.stop(2)"), "stopping all stops what is left");
        StandIns.finishLoads();
        expectNoCalls("a play waiting for its load is stopped with all the rest");
        AudioProbe.stopEffect(bell);
        AudioProbe.stopEffect(waiting);
        expectNoCalls("stopped once and for all");
        end();
    }

    private static void pausedEffectsHoldThePlaysWaitingForTheirLoads() {
        start(true);
        AudioProbe.preloadEffect("Mask.mp3");
        StandIns.takeCalls();
        AudioProbe.playEffect("Mask.mp3", true, 1, 0, 1);
        AudioProbe.pauseAllEffects();
        expectCalls(List.of("SoundPool.autoPause()"), "pause all");
        StandIns.finishLoads();
        expectNoCalls("a load that finishes while the effects are paused starts nothing");
        AudioProbe.resumeAllEffects();
        expectCalls(
                List.of("SoundPool.autoResume()", "SoundPool.play(1, 1.0, 1.0, 1, -1, 1.0) = 1"),
                "resume all: the paused streams go on, and the play that waited starts");
        end();
    }

    private static void aLoopOutlivesABurstOfTaps() {
        start(true);
        AudioProbe.preloadEffect("Bell.mp3");
        AudioProbe.preloadEffect("Mask.mp3");
        StandIns.finishLoads();
        AudioProbe.playEffect("Mask.mp3", true, 1, 0, 1);
        for (int i = 0; i < 40; i++) AudioProbe.playEffect("Bell.mp3", false, 1, 0, 1);
        List<String> calls = StandIns.takeCalls();
        expect(calls.contains("SoundPool stopped stream 2"), "the oldest tap made way: " + calls);
        expect(!calls.contains("SoundPool stopped stream 1"), "the loop made way for a tap");
        AudioProbe.stopAllEffects();
        List<String> stops = new ArrayList<>();
        stops.add("SoundPool.stop(1)");
        for (int stream = 41 - 15; stream <= 41; stream++) stops.add("SoundPool.stop(" + stream + ")");
        expectCalls(stops, "stop all: the loop and the taps that can still be playing");
        end();
    }

    private static void aFileThatCannotBePlayedIsLoggedOnceAndNotTriedAgain() {
        start(true);
        AudioProbe.playEffect("Nope.mp3", false, 1, 0, 1);
        AudioProbe.playEffect("Nope.mp3", false, 1, 0, 1);
        expectNoCalls("a missing effect is not loaded");
        expectLog(List.of("makeover W sound: cannot play Nope.mp3: java.io.FileNotFoundException: Nope.mp3"), "a missing effect");

        AudioProbe.playEffect("Broken.mp3", false, 1, 0, 1);
        StandIns.finishLoads();
        AudioProbe.playEffect("Broken.mp3", false, 1, 0, 1);
        expectCalls(List.of("SoundPool.load(Broken.mp3, 1) = 1"), "a broken effect is loaded once");
        expectLog(List.of("makeover W sound: cannot play Broken.mp3: it cannot be decoded (status 1)"),
                "a broken effect");

        AudioProbe.playMusic("Broken tune.mp3", true);
        AudioProbe.playMusic("Broken tune.mp3", true);
        List<String> calls = StandIns.takeCalls();
        expectEqual("MediaPlayer#1.release()", calls.isEmpty() ? "" : calls.get(calls.size() - 1),
                "broken music: the player goes (" + calls + ")");
        expect(!String.join(" ", calls).contains("start()"), "broken music never starts");
        expectLog(List.of("makeover W sound: cannot play Broken tune.mp3: java.io.IOException: Prepare failed.: status=0x1"),
                "broken music, played twice");
        end();
    }

    private static void musicPlaysLoopedPausesResumesAndStaysLoadedWhenStopped(boolean assets) {
        start(assets);
        String tune = "news_intro.mp3";
        String source =
                assets
                        ? "setDataSource(" + tune + ", 0, " + new File(folder, tune).length() + ")"
                        : "setDataSource(" + tune + ")";
        AudioProbe.playMusic(tune, true);
        expectCalls(
                List.of(
                        "new MediaPlayer#1",
                        "MediaPlayer#1.setAudioAttributes(usage 14, content 2)",
                        "MediaPlayer#1." + source,
                        "MediaPlayer#1.prepare()",
                        "MediaPlayer#1.setOnErrorListener()",
                        "MediaPlayer#1.setLooping(true)",
                        "MediaPlayer#1.seekTo(0)",
                        "MediaPlayer#1.start()"),
                "the music plays looped, as a game's music");
        AudioProbe.pauseMusic();
        AudioProbe.pauseMusic();
        expectCalls(List.of("MediaPlayer#1.pause()"), "pause, twice");
        AudioProbe.resumeMusic();
        AudioProbe.resumeMusic();
        expectCalls(List.of("MediaPlayer#1.start()"), "resume, twice");
        AudioProbe.stopMusic();
        AudioProbe.resumeMusic();
        expectCalls(List.of("MediaPlayer#1.pause()", "MediaPlayer#1.seekTo(0)"),
                "stop, then a resume that leaves it stopped");
        AudioProbe.playMusic(tune, true);
        expectCalls(
                List.of("MediaPlayer#1.setLooping(true)", "MediaPlayer#1.seekTo(0)",
                        "MediaPlayer#1.start()"),
                "played again: from its start, without reading it again");
        AudioProbe.playMusic("Bell.mp3", false);
        List<String> calls = StandIns.takeCalls();
        expectEqual(List.of("MediaPlayer#1.release()", "new MediaPlayer#2"),
                calls.subList(0, Math.min(2, calls.size())), "other music: a new player");
        expect(calls.contains("MediaPlayer#2.setLooping(false)") && calls.contains("MediaPlayer#2.start()"),
                "other music plays once: " + calls);
        AudioProbe.end();
        expectCalls(List.of("SoundPool.release()", "MediaPlayer#2.release()"),
                "the game ends: both players go");
        expectEqual(List.of(), StandIns.takeLogLines(), "nothing was logged");
    }

    private static void nothingPlaysOnceTheGameHasEnded() {
        start(true);
        AudioProbe.playEffect("Bell.mp3", false, 1, 0, 1);
        StandIns.takeCalls();
        AudioProbe.end();
        expectCalls(List.of("SoundPool.release()"), "the game ends");
        StandIns.finishLoads();
        expectNoCalls("a load that finishes after the end plays nothing");
    }

    private static final boolean FOCUS_REQUESTS = Build.VERSION.SDK_INT >= Build.VERSION_CODES.O;
    private static final String ASK =
            FOCUS_REQUESTS
                    ? "AudioManager.requestAudioFocus(gain 1, usage 14, content 2, delayed true) = "
                    : "AudioManager.requestAudioFocus(stream 3, gain 1) = ";
    private static final String GIVE_BACK =
            FOCUS_REQUESTS
                    ? "AudioManager.abandonAudioFocusRequest(gain 1, usage 14, content 2, delayed true)"
                    : "AudioManager.abandonAudioFocus()";

    /** The music's calls and the focus's, from the game's play of the music on. */
    private static AudioManager musicWithFocus(int answer) {
        AudioManager audio = new AudioManager();
        start(true, audio);
        audio.standInAnswer(answer);
        AudioProbe.playMusic("news_intro.mp3", true);
        List<String> calls = StandIns.takeCalls();
        int from = calls.indexOf("MediaPlayer#1.setLooping(true)");
        expect(from >= 0, "the music is made: " + calls);
        List<String> play = calls.subList(Math.max(from, 0), calls.size());
        List<String> want = new ArrayList<>(List.of("MediaPlayer#1.setLooping(true)",
                "MediaPlayer#1.seekTo(0)", ASK + answer));
        if (answer == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) want.add("MediaPlayer#1.start()");
        expectEqual(want, play, "the music asks for the focus first, and plays once it has it");
        return audio;
    }

    private static void theMusicPlaysWhileItHasTheFocus() {
        AudioManager audio = musicWithFocus(AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
        // what another app does to the focus, and what the music does then
        Object[][] changes = {
            {AudioManager.AUDIOFOCUS_LOSS_TRANSIENT, List.of("MediaPlayer#1.pause()")},
            {AudioManager.AUDIOFOCUS_GAIN, List.of("MediaPlayer#1.start()")},
            {AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK, List.of("MediaPlayer#1.setVolume(0.2, 0.2)")},
            {AudioManager.AUDIOFOCUS_GAIN, List.of("MediaPlayer#1.setVolume(1.0, 1.0)")},
            {AudioManager.AUDIOFOCUS_LOSS, List.of("MediaPlayer#1.pause()", GIVE_BACK)},
        };
        for (Object[] c : changes) {
            int change = (Integer) c[0];
            audio.standInFocusChange(change);
            List<String> want = new ArrayList<>();
            want.add("AudioManager focus change " + change);
            @SuppressWarnings("unchecked")
            List<String> then = (List<String>) c[1];
            want.addAll(then);
            expectEqual(want, StandIns.takeCalls(), "focus change " + change);
        }
        audio.standInFocusChange(AudioManager.AUDIOFOCUS_GAIN);
        expectEqual(List.of("AudioManager focus change 1 heard by no one"), StandIns.takeCalls(),
                "lost for good, the focus is given back and no gain comes");
        // The app goes away and comes back: the game pauses and resumes its music.
        AudioProbe.pauseMusic();
        expectNoCalls("paused without the focus: nothing to pause or give back");
        AudioProbe.resumeMusic();
        expectCalls(List.of(ASK + 1, "MediaPlayer#1.start()"), "resumed: asked again, and plays");
        AudioProbe.pauseMusic();
        expectCalls(List.of("MediaPlayer#1.pause()", GIVE_BACK), "paused: the focus given back");
        AudioProbe.resumeMusic();
        AudioProbe.stopMusic();
        expectCalls(List.of(ASK + 1, "MediaPlayer#1.start()", "MediaPlayer#1.pause()", GIVE_BACK,
                        "MediaPlayer#1.seekTo(0)"), "stopped: the focus given back");
        end();
    }

    private static void theMusicWaitsForAFocusRefusedOrDelayed() {
        AudioManager audio = musicWithFocus(AudioManager.AUDIOFOCUS_REQUEST_FAILED);
        AudioProbe.pauseMusic();
        audio.standInAnswer(AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
        AudioProbe.resumeMusic();
        expectCalls(List.of(ASK + 1, "MediaPlayer#1.start()"),
                "refused (a call is on): silent until the call is over and the game resumes it");
        end();
        if (!FOCUS_REQUESTS) return;
        audio = musicWithFocus(AudioManager.AUDIOFOCUS_REQUEST_DELAYED);
        audio.standInFocusChange(AudioManager.AUDIOFOCUS_GAIN);
        expectCalls(List.of("AudioManager focus change 1", "MediaPlayer#1.start()"),
                "delayed: it plays when the focus comes");
        end();
    }

    private static void aBrokenPlayerGivesWayToANewOneOnTheNextPlay() {
        start(true, new AudioManager());
        AudioProbe.playMusic("news_intro.mp3", true);
        StandIns.takeCalls();
        StandIns.lastPlayer().standInError(MediaPlayer.MEDIA_ERROR_SERVER_DIED, 0);
        expectCalls(List.of("MediaPlayer#1 error 100, 0", GIVE_BACK, "MediaPlayer#1.release()"),
                "the player breaks as it plays: it goes, and the focus with it");
        expectLog(List.of("makeover W sound: cannot play news_intro.mp3: the player stopped "
                        + "(error 100, 0); it plays again when the game next plays it"),
                "the broken player");
        AudioProbe.pauseMusic();
        AudioProbe.resumeMusic();
        expectNoCalls("no player to pause or resume");
        AudioProbe.playMusic("news_intro.mp3", true);
        List<String> calls = StandIns.takeCalls();
        expect(calls.contains("new MediaPlayer#2") && calls.contains("MediaPlayer#2.start()"),
                "the next play: a new player, playing: " + calls);
        AudioProbe.playMusic("news_intro.mp3", true);
        expectCalls(List.of("MediaPlayer#2.setLooping(true)", "MediaPlayer#2.seekTo(0)",
                        "MediaPlayer#2.start()"), "and it stays");
        end();
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: AudioBridgeCheck LIBRARY ASSETS");
            System.exit(2);
        }
        System.load(args[0]);
        folder = makeFolder(args[1]);
        effectsLoadedAheadPlayOnceTheirLoadHasFinished();
        loopPitchPanAndGainBecomeLoopRateAndVolumes();
        idsStopTheirOwnStreamsAndStopAllStopsEveryStreamLeft();
        pausedEffectsHoldThePlaysWaitingForTheirLoads();
        aLoopOutlivesABurstOfTaps();
        aFileThatCannotBePlayedIsLoggedOnceAndNotTriedAgain();
        musicPlaysLoopedPausesResumesAndStaysLoadedWhenStopped(true);
        musicPlaysLoopedPausesResumesAndStaysLoadedWhenStopped(false);
        nothingPlaysOnceTheGameHasEnded();
        theMusicPlaysWhileItHasTheFocus();
        theMusicWaitsForAFocusRefusedOrDelayed();
        aBrokenPlayerGivesWayToANewOneOnTheNextPlay();
        Checks.finish("bridging the engine's sound to the phone's players", "audio bridge checks passed");
    }
}
