package android.media;

import android.content.res.AssetFileDescriptor;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import standin.StandIns;

/**
 * Stand-in of Android's SoundPool. A load gives a sample id at once and finishes later (when the
 * test says, StandIns.finishLoads), with status 0 when the file starts as a sound and 1 when it
 * does not; a sample plays only once its load has finished well (play says 0 otherwise). As on
 * the phone, a play beyond the most streams stops the lowest priority stream, the oldest first;
 * streams do not end by themselves here. Every call is recorded; a call after release() throws.
 */
public class SoundPool {
    /** Whether each sample's load has finished well. */
    private final Map<Integer, Boolean> samples = new HashMap<>();
    private final List<int[]> streams = new ArrayList<>(); // {stream id, priority}
    private final int maxStreams;
    private OnLoadCompleteListener listener;
    private int lastSample;
    private int lastStream;
    private boolean released;

    private SoundPool(int maxStreams) {
        this.maxStreams = maxStreams;
    }

    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        private int maxStreams = 1;
        private AudioAttributes attributes;

        public Builder() {}

        public Builder setMaxStreams(int maxStreams) {
            this.maxStreams = maxStreams;
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            this.attributes = attributes;
            return this;
        }

        public SoundPool build() {
            StandIns.record("new SoundPool(" + maxStreams + " streams, " + attributes + ")");
            return new SoundPool(maxStreams);
        }
    }

    private void record(String call) {
        if (released) throw new IllegalStateException("SoundPool." + call + " after release()");
        StandIns.record("SoundPool." + call);
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {
        record("setOnLoadCompleteListener()");
        this.listener = listener;
    }

    public int load(AssetFileDescriptor afd, int priority) {
        FileDescriptor fd = afd.getFileDescriptor();
        String name = StandIns.nameOf(fd);
        if (!fd.valid()) {
            record("load(" + name + ", " + priority + ") on a closed descriptor = 0");
            return 0;
        }
        boolean sound = startsAsSound(new FileInputStream(fd), afd.getLength());
        return startLoad(name, priority, sound);
    }

    public int load(String path, int priority) {
        File file = new File(path);
        if (!file.isFile()) {
            record("load(" + file.getName() + ", " + priority + ") = 0");
            return 0;
        }
        boolean sound;
        try (FileInputStream in = new FileInputStream(file)) {
            sound = startsAsSound(in, file.length());
        } catch (IOException e) {
            sound = false;
        }
        return startLoad(file.getName(), priority, sound);
    }

    private static boolean startsAsSound(FileInputStream in, long length) {
        byte[] start = new byte[12];
        try {
            int got = in.read(start, 0, (int) Math.min(start.length, length));
            return StandIns.isSound(start, Math.max(got, 0));
        } catch (IOException e) {
            return false;
        }
    }

    private int startLoad(String name, int priority, boolean sound) {
        int sample = ++lastSample;
        record("load(" + name + ", " + priority + ") = " + sample);
        StandIns.loadStarted(
                () -> {
                    OnLoadCompleteListener heard;
                    synchronized (this) {
                        if (released) return;
                        samples.put(sample, sound);
                        heard = listener;
                    }
                    if (heard != null) heard.onLoadComplete(this, sample, sound ? 0 : 1);
                });
        return sample;
    }

    public final synchronized int play(
            int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        int stream = Boolean.TRUE.equals(samples.get(soundID)) ? ++lastStream : 0;
        record(
                "play("
                        + soundID
                        + ", "
                        + leftVolume
                        + ", "
                        + rightVolume
                        + ", "
                        + priority
                        + ", "
                        + loop
                        + ", "
                        + rate
                        + ") = "
                        + stream);
        if (stream == 0) return 0;
        streams.add(new int[] {stream, priority});
        if (streams.size() > maxStreams) {
            int lowest = 0;
            for (int i = 1; i < streams.size(); i++)
                if (streams.get(i)[1] < streams.get(lowest)[1]) lowest = i;
            StandIns.record("SoundPool stopped stream " + streams.remove(lowest)[0]);
        }
        return stream;
    }

    public final synchronized void stop(int streamID) {
        record("stop(" + streamID + ")");
        streams.removeIf(s -> s[0] == streamID);
    }

    public final synchronized void autoPause() {
        record("autoPause()");
    }

    public final synchronized void autoResume() {
        record("autoResume()");
    }

    public final synchronized void release() {
        record("release()");
        released = true;
    }
}
