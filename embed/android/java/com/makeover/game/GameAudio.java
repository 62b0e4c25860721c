package com.makeover.game;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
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
 * beginning without reading it again; a resume after a stop leaves it stopped. It plays while it
 * has the audio focus (through the AudioManager, when there is one). A player that breaks as it
 * plays goes, and the next play of the music opens a new one.
 *
 * <p>The library makes one call at a time; SoundPool (a load finished), MediaPlayer (an error)
 * and AudioManager (the focus changed) call on the main thread. Every method holds this object's
 * lock, and none of them waits for the game or calls into it.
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

    // How loud the music plays while another app's sound has the focus and lets it on softly.
    private static final float DUCKED_VOLUME = 0.2f;

    /** What the game wants of the music. */
    private enum MusicState {
        STOPPED,
        PLAYING,
        PAUSED
    }

    /** The music's audio focus: not asked for, held, asked for and not (or no longer) had. */
    private enum Focus {
        NONE,
        HELD,
        DUCKED,
        WAITING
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
    // Whether the player is in its started state.
    private boolean playerStarted;
    private float musicVolume = 1.0f;
    // Files that cannot be opened or decoded as music.
    private final Set<String> unplayable = new HashSet<>();

    private final AudioManager audioManager;
    private final AudioManager.OnAudioFocusChangeListener focusListener = this::focusChanged;
    private AudioFocusRequest focusRequest;
    private Focus focus = Focus.NONE;

    GameAudio(AssetManager assets, AudioManager audioManager) {
        this.assets = assets;
        this.audioManager = audioManager;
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
            // A file that cannot be opened or decoded is not tried again.
            music = unplayable.contains(file) ? null : openMusic(file);
            if (music == null) {
                giveUpFocus();
                return;
            }
            musicFile = file;
        }
        try {
            music.setLooping(loop);
            music.seekTo(0);
            musicState = MusicState.PLAYING;
            askForFocus();
            setMusicVolume(focus == Focus.DUCKED ? DUCKED_VOLUME : 1.0f);
            // From its start, whether it was playing, paused, stopped or had played to its end.
            if (focusLetsMusicPlay()) {
                music.start();
                playerStarted = true;
            }
        } catch (IllegalStateException e) {
            musicFailed("the player refused to start: " + e);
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
            player.setOnErrorListener(this::playerFailed);
            return player;
        } catch (IOException | RuntimeException e) {
            player.release();
            unplayable.add(file);
            reportOnce(file, e.toString());
            return null;
        }
    }

    /**
     * The player reports an error as it plays (the media server went away, say), on the main
     * thread: it is in its error state and takes no more calls.
     */
    private synchronized boolean playerFailed(MediaPlayer player, int what, int extra) {
        if (player == music)
            musicFailed("the player stopped (error " + what + ", " + extra + ")");
        return true;
    }

    /**
     * The player is broken: it goes, and the music stays off until the game next plays it, which
     * opens a new player. The file itself is not to blame, and is tried again then.
     */
    private void musicFailed(String why) {
        String file = musicFile;
        giveUpFocus();
        releaseMusic();
        reportOnce(file, why + "; it plays again when the game next plays it");
    }

    synchronized void pauseMusic() {
        if (released || music == null || musicState != MusicState.PLAYING) return;
        musicState = MusicState.PAUSED;
        updatePlayer();
        giveUpFocus();
    }

    synchronized void resumeMusic() {
        if (released || music == null || musicState != MusicState.PAUSED) return;
        musicState = MusicState.PLAYING;
        askForFocus();
        updatePlayer();
    }

    synchronized void stopMusic() {
        if (released || music == null || musicState == MusicState.STOPPED) return;
        musicState = MusicState.STOPPED;
        updatePlayer();
        giveUpFocus();
        try {
            if (music != null) music.seekTo(0);
        } catch (IllegalStateException e) {
            musicFailed("the player refused to rewind: " + e);
        }
    }

    /** Starts or pauses the player as the game wants the music and the audio focus lets it. */
    private void updatePlayer() {
        if (music == null) return;
        boolean play = musicState == MusicState.PLAYING && focusLetsMusicPlay();
        try {
            if (play && !playerStarted) music.start();
            if (!play && playerStarted) music.pause();
            playerStarted = play;
        } catch (IllegalStateException e) {
            musicFailed("the player refused to " + (play ? "start" : "pause") + ": " + e);
        }
    }

    private void releaseMusic() {
        if (music != null) music.release();
        music = null;
        musicFile = null;
        musicState = MusicState.STOPPED;
        playerStarted = false;
        musicVolume = 1.0f;
    }

    // --- Audio focus ----------------------------------------------------------------------
    // The music asks for the focus when the game plays or resumes it, and gives it back when the
    // game pauses or stops it. Another app's sound (a call, a navigation prompt) takes it: for a
    // while, and the music pauses until the focus comes back; softly, and it plays on quieter; or
    // for good, and it pauses until the game next plays or resumes it. The effects are short and
    // do not ask. Without an AudioManager nothing is asked and the music always plays.

    private void askForFocus() {
        if (audioManager == null || focus != Focus.NONE) return;
        int answer;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            if (focusRequest == null)
                focusRequest =
                        new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                                .setAudioAttributes(gameSound(AudioAttributes.CONTENT_TYPE_MUSIC))
                                .setAcceptsDelayedFocusGain(true)
                                .setOnAudioFocusChangeListener(focusListener)
                                .build();
            answer = audioManager.requestAudioFocus(focusRequest);
        } else {
            answer = requestFocusBeforeOreo();
        }
        // Refused (a call is on): the music stays silent until the game next plays or resumes
        // it. Delayed: it starts when the focus comes.
        if (answer == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) focus = Focus.HELD;
        else if (answer == AudioManager.AUDIOFOCUS_REQUEST_DELAYED) focus = Focus.WAITING;
    }

    @SuppressWarnings("deprecation")
    private int requestFocusBeforeOreo() {
        return audioManager.requestAudioFocus(
                focusListener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    @SuppressWarnings("deprecation")
    private void giveUpFocus() {
        if (audioManager == null || focus == Focus.NONE) return;
        focus = Focus.NONE;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O)
            audioManager.abandonAudioFocusRequest(focusRequest);
        else
            audioManager.abandonAudioFocus(focusListener);
        restoreVolume();
    }

    private boolean focusLetsMusicPlay() {
        return audioManager == null || focus == Focus.HELD || focus == Focus.DUCKED;
    }

    /** What another app does to the focus, on the main thread. */
    private synchronized void focusChanged(int change) {
        if (released || focus == Focus.NONE) return;
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                focus = Focus.HELD;
                restoreVolume();
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                focus = Focus.WAITING;
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                focus = Focus.DUCKED;
                setMusicVolume(DUCKED_VOLUME);
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
                // Gone for good: the music pauses, and the request is given back.
                focus = Focus.WAITING;
                updatePlayer();
                giveUpFocus();
                return;
            default:
                return;
        }
        updatePlayer();
    }

    private void restoreVolume() {
        setMusicVolume(1.0f);
    }

    private void setMusicVolume(float volume) {
        if (music == null || musicVolume == volume) return;
        try {
            music.setVolume(volume, volume);
            musicVolume = volume;
        } catch (IllegalStateException e) {
            musicFailed("the player refused its volume: " + e);
        }
    }

    /** The game is over: both players go, and the focus. Nothing plays after this. */
    synchronized void release() {
        if (released) return;
        giveUpFocus();
        released = true;
        waiting.clear();
        effects.release();
        releaseMusic();
    }
}
