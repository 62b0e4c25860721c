package com.makeover.game;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound on the phone's own players; the library makes one in GameLib.created and
 * drives it through JNI (backends/android/java_audio.cpp). Effects play on a SoundPool, the
 * music on a MediaPlayer, both as a game's sound. Files come from the APK's assets through the
 * AssetManager (stored uncompressed, as the build stores MP3 and WAV files), or from the file
 * system when there is no AssetManager.
 *
 * <p>SoundPool decodes an effect a while after it is loaded. The game loads every effect it
 * plays at launch. A play asked for before its effect has finished loading waits and starts as
 * soon as the load has finished, unless it was stopped in between (by its id, or all effects at
 * once); while the effects are paused it waits for them to resume. An effect that cannot be
 * loaded or decoded plays nothing, and is logged once.
 *
 * <p>The music stays loaded when it stops: playing the same file again starts it from its
 * beginning without reading it again; a resume after a stop leaves it stopped.
 *
 * <p>The library makes one call at a time; SoundPool says that a load has finished on the main
 * thread. Every method holds this object's lock, and none of them waits for the game.
 */
final class GameAudio {
    private static final String TAG = "makeover";
    private static final int MAX_STREAMS = 16;
    // When SoundPool must stop a stream for a new one, it stops the lowest priority first: a
    // looped effect (a rubbing sound, say) outlives a burst of taps.
    private static final int ONE_SHOT_PRIORITY = 0;
    private static final int LOOP_PRIORITY = 1;
    // What SoundPool's documentation asks to pass as a sound's load priority.
    private static final int LOAD_PRIORITY = 1;

    private enum MusicState {
        STOPPED,
        PLAYING,
        PAUSED
    }

    /** A play of an effect, waiting for its sample to finish loading. */
    private static final class Play {
        final int id;
        final int sample;
        final boolean loop;
        final float rate;
        final float left;
        final float right;

        Play(int id, int sample, boolean loop, float rate, float left, float right) {
            this.id = id;
            this.sample = sample;
            this.loop = loop;
            this.rate = rate;
            this.left = left;
            this.right = right;
        }
    }

    private final AssetManager assets;
    private final SoundPool effects;
    // Each file's sample, loading or loaded; 0 for a file that cannot be loaded.
    private final Map<String, Integer> samples = new HashMap<>();
    private final Map<Integer, String> fileOfSample = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    private final Set<Integer> broken = new HashSet<>();
    private final List<Play> waiting = new ArrayList<>();
    // The streams of the effects playing, by the game's effect id. A one-shot effect ends by
    // itself; of those only the last MAX_STREAMS can still be playing.
    private final Map<Integer, Integer> loopStreams = new HashMap<>();
    private final LinkedHashMap<Integer, Integer> oneShotStreams = new LinkedHashMap<>();
    private final Set<String> reported = new HashSet<>();
    private boolean effectsPaused;
    private boolean released;

    private MediaPlayer music;
    private String musicFile;
    private MusicState musicState = MusicState.STOPPED;

    GameAudio(AssetManager assets) {
        this.assets = assets;
        effects =
                new SoundPool.Builder()
                        .setMaxStreams(MAX_STREAMS)
                        .setAudioAttributes(gameSound(AudioAttributes.CONTENT_TYPE_SONIFICATION))
                        .build();
        effects.setOnLoadCompleteListener((pool, sample, status) -> loadFinished(sample, status));
    }

    private static AudioAttributes gameSound(int contentType) {
        return new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(contentType)
                .build();
    }

    private void reportOnce(String file, String why) {
        if (reported.add(file)) Log.w(TAG, "sound: cannot play " + file + ": " + why);
    }

    // --- Effects --------------------------------------------------------------------------

    synchronized void loadEffect(String file) {
        if (!released) sampleOf(file);
    }

    /** The file's sample, loading it first; 0 when it cannot be loaded. */
    private int sampleOf(String file) {
        Integer known = samples.get(file);
        if (known != null) return known;
        int sample = 0;
        try {
            sample = assets != null ? loadAsset(file) : effects.load(file, LOAD_PRIORITY);
            if (sample == 0) reportOnce(file, "the player cannot load it");
        } catch (IOException e) {
            reportOnce(file, e.toString());
        }
        samples.put(file, sample);
        if (sample != 0) fileOfSample.put(sample, file);
        return sample;
    }

    private int loadAsset(String file) throws IOException {
        // SoundPool keeps a descriptor of its own.
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            return effects.load(fd, LOAD_PRIORITY);
        }
    }

    private synchronized void loadFinished(int sample, int status) {
        if (released) return;
        if (status != 0) {
            broken.add(sample);
            reportOnce(fileOfSample.get(sample), "it cannot be decoded (status " + status + ")");
            for (Iterator<Play> it = waiting.iterator(); it.hasNext(); )
                if (it.next().sample == sample) it.remove();
            return;
        }
        loaded.add(sample);
        if (!effectsPaused) startWaiting();
    }

    private void startWaiting() {
        for (Iterator<Play> it = waiting.iterator(); it.hasNext(); ) {
            Play play = it.next();
            if (!loaded.contains(play.sample)) continue;
            it.remove();
            start(play);
        }
    }

    private void start(Play play) {
        int stream =
                effects.play(
                        play.sample,
                        play.left,
                        play.right,
                        play.loop ? LOOP_PRIORITY : ONE_SHOT_PRIORITY,
                        play.loop ? -1 : 0,
                        play.rate);
        if (stream == 0) return;
        if (play.loop) {
            loopStreams.put(play.id, stream);
            return;
        }
        oneShotStreams.put(play.id, stream);
        if (oneShotStreams.size() > MAX_STREAMS) {
            Iterator<Integer> oldest = oneShotStreams.keySet().iterator();
            oldest.next();
            oldest.remove();
        }
    }

    synchronized void playEffect(
            int id, String file, boolean loop, float rate, float left, float right) {
        if (released) return;
        int sample = sampleOf(file);
        if (sample == 0 || broken.contains(sample)) return;
        Play play = new Play(id, sample, loop, rate, left, right);
        if (loaded.contains(sample))
            start(play);
        else
            waiting.add(play);
    }

    synchronized void stopEffect(int id) {
        if (released) return;
        for (Iterator<Play> it = waiting.iterator(); it.hasNext(); )
            if (it.next().id == id) it.remove();
        Integer stream = loopStreams.remove(id);
        if (stream == null) stream = oneShotStreams.remove(id);
        if (stream != null) effects.stop(stream);
    }

    synchronized void pauseEffects() {
        if (released) return;
        effectsPaused = true;
        effects.autoPause();
    }

    synchronized void resumeEffects() {
        if (released) return;
        effectsPaused = false;
        effects.autoResume();
        startWaiting();
    }

    synchronized void stopEffects() {
        if (released) return;
        waiting.clear();
        for (int stream : loopStreams.values()) effects.stop(stream);
        for (int stream : oneShotStreams.values()) effects.stop(stream);
        loopStreams.clear();
        oneShotStreams.clear();
    }

    // --- Music ----------------------------------------------------------------------------

    synchronized void playMusic(String file, boolean loop) {
        if (released) return;
        if (music == null || !file.equals(musicFile)) {
            releaseMusic();
            musicFile = file;
            // A file that could not be used is not tried again.
            if (reported.contains(file)) return;
            music = openMusic(file);
            if (music == null) return;
        }
        try {
            music.setLooping(loop);
            music.seekTo(0);
            music.start();
            musicState = MusicState.PLAYING;
        } catch (IllegalStateException e) {
            musicFailed(e);
        }
    }

    private MediaPlayer openMusic(String file) {
        MediaPlayer player = new MediaPlayer();
        try {
            player.setAudioAttributes(gameSound(AudioAttributes.CONTENT_TYPE_MUSIC));
            if (assets != null) {
                try (AssetFileDescriptor fd = assets.openFd(file)) {
                    player.setDataSource(
                            fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                }
            } else {
                player.setDataSource(file);
            }
            player.prepare();
            return player;
        } catch (IOException | RuntimeException e) {
            player.release();
            reportOnce(file, e.toString());
            return null;
        }
    }

    /** The player broke while it played (it is in its error state): it goes, and the file. */
    private void musicFailed(IllegalStateException e) {
        String file = musicFile;
        releaseMusic();
        musicFile = file;
        reportOnce(file, "the player stopped: " + e);
    }

    synchronized void pauseMusic() {
        if (released || music == null || musicState != MusicState.PLAYING) return;
        try {
            music.pause();
            musicState = MusicState.PAUSED;
        } catch (IllegalStateException e) {
            musicFailed(e);
        }
    }

    synchronized void resumeMusic() {
        if (released || music == null || musicState != MusicState.PAUSED) return;
        try {
            music.start();
            musicState = MusicState.PLAYING;
        } catch (IllegalStateException e) {
            musicFailed(e);
        }
    }

    synchronized void stopMusic() {
        if (released || music == null || musicState == MusicState.STOPPED) return;
        try {
            if (musicState == MusicState.PLAYING) music.pause();
            music.seekTo(0);
            musicState = MusicState.STOPPED;
        } catch (IllegalStateException e) {
            musicFailed(e);
        }
    }

    private void releaseMusic() {
        if (music != null) music.release();
        music = null;
        musicFile = null;
        musicState = MusicState.STOPPED;
    }

    /** The game is over: both players go. Nothing plays after this. */
    synchronized void release() {
        if (released) return;
        released = true;
        waiting.clear();
        effects.release();
        releaseMusic();
    }
}
