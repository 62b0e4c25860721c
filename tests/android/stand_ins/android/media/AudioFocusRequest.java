package android.media;

/** Stand-in of Android's AudioFocusRequest (API 26): what is asked for, and who listens. */
public final class AudioFocusRequest {
    private final int focusGain;
    private final AudioAttributes attributes;
    private final boolean acceptsDelayedFocusGain;
    private final AudioManager.OnAudioFocusChangeListener listener;

    private AudioFocusRequest(Builder b) {
        focusGain = b.focusGain;
        attributes = b.attributes;
        acceptsDelayedFocusGain = b.acceptsDelayedFocusGain;
        listener = b.listener;
    }

    public AudioManager.OnAudioFocusChangeListener getOnAudioFocusChangeListener() {
        return listener;
    }

    @Override
    public String toString() {
        return "gain " + focusGain + ", " + attributes + ", delayed " + acceptsDelayedFocusGain;
    }

    public static final class Builder {
        private final int focusGain;
        private AudioAttributes attributes;
        private boolean acceptsDelayedFocusGain;
        private AudioManager.OnAudioFocusChangeListener listener;

        public Builder(int focusGain) {
            this.focusGain = focusGain;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            this.attributes = attributes;
            return this;
        }

        public Builder setAcceptsDelayedFocusGain(boolean acceptsDelayedFocusGain) {
            this.acceptsDelayedFocusGain = acceptsDelayedFocusGain;
            return this;
        }

        public Builder setOnAudioFocusChangeListener(
                AudioManager.OnAudioFocusChangeListener listener) {
            this.listener = listener;
            return this;
        }

        /** As the phone's: a request that waits for a delayed gain must say whom to tell. */
        public AudioFocusRequest build() {
            if (acceptsDelayedFocusGain && listener == null)
                throw new IllegalStateException("a delayed focus gain needs a listener");
            return new AudioFocusRequest(this);
        }
    }
}
