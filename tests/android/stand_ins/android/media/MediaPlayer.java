package android.media;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.util.Arrays;
import java.util.List;
import standin.StandIns;

/**
 * Stand-in of Android's MediaPlayer with its documented states: a call made in a state where
 * the real one refuses it throws IllegalStateException (and is recorded so). prepare() fails
 * with an IOException when the data does not start as a sound. An error while it plays (the test
 * says when: standInError) puts it in its error state and tells its OnErrorListener. Every call
 * is recorded, by the player's number ("MediaPlayer#1.start()").
 */
public class MediaPlayer {
    private enum State {
        IDLE,
        INITIALIZED,
        PREPARED,
        STARTED,
        PAUSED,
        STOPPED,
        PLAYBACK_COMPLETED,
        ERROR,
        END
    }

    public interface OnErrorListener {
        boolean onError(MediaPlayer mp, int what, int extra);
    }

    public static final int MEDIA_ERROR_SERVER_DIED = 100;

    // Where setAudioAttributes and setLooping may be called: anywhere but after an error or a
    // release.
    private static final State[] NOT_ENDED = {
        State.IDLE,
        State.INITIALIZED,
        State.STOPPED,
        State.PREPARED,
        State.STARTED,
        State.PAUSED,
        State.PLAYBACK_COMPLETED
    };

    private final int number;
    private State state = State.IDLE;
    private boolean isSound;
    private OnErrorListener errorListener;

    public MediaPlayer() {
        number = StandIns.nextPlayer();
        StandIns.playerMade(this);
        StandIns.record("new MediaPlayer#" + number);
    }

    /** The test's own: the player fails as it plays, as when the media server dies. */
    public void standInError(int what, int extra) {
        StandIns.record("MediaPlayer#" + number + " error " + what + ", " + extra);
        state = State.ERROR;
        if (errorListener != null) errorListener.onError(this, what, extra);
    }

    private void call(String what, State... validIn) {
        List<State> valid = Arrays.asList(validIn);
        if (!valid.contains(state)) {
            StandIns.record("MediaPlayer#" + number + "." + what + " in state " + state);
            throw new IllegalStateException(what + " in state " + state);
        }
        StandIns.record("MediaPlayer#" + number + "." + what);
    }

    public void setAudioAttributes(AudioAttributes attributes) {
        call("setAudioAttributes(" + attributes + ")", NOT_ENDED);
    }

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {
        if (!fd.valid()) throw new IOException("setDataSource: the descriptor is closed");
        call("setDataSource(" + StandIns.nameOf(fd) + ", " + offset + ", " + length + ")", State.IDLE);
        byte[] start = new byte[12];
        int got = new FileInputStream(fd).read(start, 0, (int) Math.min(start.length, length));
        isSound = StandIns.isSound(start, Math.max(got, 0));
        state = State.INITIALIZED;
    }

    public void setDataSource(String path) throws IOException {
        File file = new File(path);
        if (!file.isFile()) throw new IOException("setDataSource failed: " + path);
        call("setDataSource(" + file.getName() + ")", State.IDLE);
        byte[] start = new byte[12];
        try (FileInputStream in = new FileInputStream(file)) {
            isSound = StandIns.isSound(start, Math.max(in.read(start), 0));
        }
        state = State.INITIALIZED;
    }

    public void prepare() throws IOException {
        call("prepare()", State.INITIALIZED, State.STOPPED);
        if (!isSound) throw new IOException("Prepare failed.: status=0x1");
        state = State.PREPARED;
    }

    public void start() {
        call("start()", State.PREPARED, State.STARTED, State.PAUSED, State.PLAYBACK_COMPLETED);
        state = State.STARTED;
    }

    public void pause() {
        call("pause()", State.STARTED, State.PAUSED, State.PLAYBACK_COMPLETED);
        state = State.PAUSED;
    }

    public void seekTo(int msec) {
        call(
                "seekTo(" + msec + ")",
                State.PREPARED,
                State.STARTED,
                State.PAUSED,
                State.PLAYBACK_COMPLETED);
    }

    public void setLooping(boolean looping) {
        call("setLooping(" + looping + ")", NOT_ENDED);
    }

    public void setVolume(float leftVolume, float rightVolume) {
        call("setVolume(" + leftVolume + ", " + rightVolume + ")", NOT_ENDED);
    }

    public void setOnErrorListener(OnErrorListener listener) {
        StandIns.record("MediaPlayer#" + number + ".setOnErrorListener()");
        errorListener = listener;
    }

    public void release() {
        StandIns.record("MediaPlayer#" + number + ".release()");
        state = State.END;
    }
}
