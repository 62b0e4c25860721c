package android.media;

import standin.StandIns;

/**
 * Stand-in of Android's AudioManager: the audio focus. A request is answered as the test says
 * (granted unless told otherwise) and its listener kept, so that the test can play another app
 * taking the focus (standInFocusChange, on the test's thread as the phone does on its main
 * thread). Every request and abandon is recorded.
 */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public static final int AUDIOFOCUS_REQUEST_DELAYED = 2;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    private int answer = AUDIOFOCUS_REQUEST_GRANTED;
    private OnAudioFocusChangeListener holder;

    /** The test's own: the phone gives its AudioManager from Context.getSystemService. */
    public AudioManager() {}

    /** The test's own: how the next requests are answered. */
    public synchronized void standInAnswer(int answer) {
        this.answer = answer;
    }

    /** The test's own: another app changes the focus of whoever asked for it last. */
    public void standInFocusChange(int focusChange) {
        OnAudioFocusChangeListener heard;
        synchronized (this) {
            heard = holder;
        }
        StandIns.record("AudioManager focus change " + focusChange
                + (heard == null ? " heard by no one" : ""));
        if (heard != null) heard.onAudioFocusChange(focusChange);
    }

    public synchronized int requestAudioFocus(AudioFocusRequest focusRequest) {
        StandIns.record("AudioManager.requestAudioFocus(" + focusRequest + ") = " + answer);
        if (answer != AUDIOFOCUS_REQUEST_FAILED) holder = focusRequest.getOnAudioFocusChangeListener();
        return answer;
    }

    public synchronized int abandonAudioFocusRequest(AudioFocusRequest focusRequest) {
        StandIns.record("AudioManager.abandonAudioFocusRequest(" + focusRequest + ")");
        if (holder == focusRequest.getOnAudioFocusChangeListener()) holder = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    public synchronized int requestAudioFocus(
            OnAudioFocusChangeListener l, int streamType, int durationHint) {
        StandIns.record("AudioManager.requestAudioFocus(stream " + streamType + ", gain "
                + durationHint + ") = " + answer);
        if (answer == AUDIOFOCUS_REQUEST_GRANTED) holder = l;
        return answer;
    }

    public synchronized int abandonAudioFocus(OnAudioFocusChangeListener l) {
        StandIns.record("AudioManager.abandonAudioFocus()");
        if (holder == l) holder = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}
