package com.makeover.game;

import android.content.res.AssetManager;
import android.media.AudioManager;

/** The engine's audio calls, as the game makes them (tests/android/audio_probe.cpp). */
final class AudioProbe {
    private AudioProbe() {}

    /**
     * A fresh app whose sound plays through a GameAudio, asking for the focus through audio (or
     * never, when it is null); false when it cannot have one.
     */
    static native boolean start(AssetManager assets, AudioManager audio, String root);

    /** The app goes, and its sound with it. */
    static native void end();

    static native void preloadEffect(String file);

    /** The engine's id of the effect. */
    static native int playEffect(String file, boolean loop, float pitch, float pan, float gain);

    static native void stopEffect(int id);

    static native void pauseAllEffects();

    static native void resumeAllEffects();

    static native void stopAllEffects();

    static native void playMusic(String file, boolean loop);

    static native void pauseMusic();

    static native void resumeMusic();

    static native void stopMusic();

    /** The engine's log lines since the last call. */
    static native String[] takeLog();
}
