package standin;

import java.io.FileDescriptor;
import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;

/**
 * What the tests see of the stand-ins of Android's classes: every call made of them, in order,
 * written as Java calls ("SoundPool.play(1, 1.0, 0.5, 0, -1, 1.0) = 1"), the lines logged, and
 * the loads SoundPool has yet to finish (the phone finishes them on its main thread, a while
 * after they were asked for; here a test says when).
 */
public final class StandIns {
    /** The example app's package, as the phone gives it. */
    public static final String PACKAGE_NAME = "com.makeover.game";

    private static android.app.Application application = new android.app.Application();
    private static android.view.View contentView;
    private static android.app.AlertDialog shownDialog;
    private static final List<String> unopenedSchemes = new ArrayList<>();
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> logLines = new ArrayList<>();
    private static final List<Runnable> unfinishedLoads = new ArrayList<>();
    private static final Map<FileDescriptor, String> fileNames = new IdentityHashMap<>();
    private static int players;
    private static android.media.MediaPlayer lastPlayer;
    private static String assets = "";
    private static Surface surface;
    private static final List<Runnable> uiThreadWork = new ArrayList<>();
    private static final List<Runnable> attachedViews = new ArrayList<>();
    private static int frames;

    /** What a GLSurfaceView's GL thread draws on: the test makes the GL context. */
    public interface Surface {
        /** Makes a GL context of width() x height() current on the calling thread. */
        void make();

        /** The context is gone. */
        void lose();

        int width();

        int height();
    }

    private StandIns() {}

    public static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls since the last time they were taken. */
    public static List<String> takeCalls() {
        return drain(calls);
    }

    public static synchronized void log(String line) {
        logLines.add(line);
    }

    public static List<String> takeLogLines() {
        return drain(logLines);
    }

    private static synchronized <T> List<T> drain(List<T> list) {
        List<T> out = new ArrayList<>(list);
        list.clear();
        return out;
    }

    /** Runs what was waiting in the list, on this thread, outside the lock; how much there was. */
    private static int runAll(List<Runnable> waiting) {
        List<Runnable> now = drain(waiting);
        for (Runnable work : now) work.run();
        return now.size();
    }

    public static synchronized void loadStarted(Runnable finish) {
        unfinishedLoads.add(finish);
    }

    /** Finishes every load asked for so far, on this thread; how many there were. */
    public static int finishLoads() {
        return runAll(unfinishedLoads);
    }

    public static synchronized void nameFile(FileDescriptor fd, String name) {
        fileNames.put(fd, name);
    }

    /** The asset name a descriptor was opened for, or "?" */
    public static synchronized String nameOf(FileDescriptor fd) {
        String name = fileNames.get(fd);
        return name != null ? name : "?";
    }

    public static synchronized void playerMade(android.media.MediaPlayer player) {
        lastPlayer = player;
    }

    /** The MediaPlayer made last. */
    public static synchronized android.media.MediaPlayer lastPlayer() {
        return lastPlayer;
    }

    /** The number the next MediaPlayer goes by in the calls: 1, 2, 3 ... */
    public static synchronized int nextPlayer() {
        return ++players;
    }

    /** The folder an activity's AssetManager reads. */
    public static synchronized void setAssets(String folder) {
        assets = folder;
    }

    public static synchronized String assets() {
        return assets;
    }

    public static synchronized void setSurface(Surface s) {
        surface = s;
    }

    public static synchronized Surface surface() {
        return surface;
    }

    public static synchronized void frameDrawn() {
        frames++;
    }

    /** The frames GL views have drawn. */
    public static synchronized int framesDrawn() {
        return frames;
    }

    public static synchronized void postToUiThread(Runnable work) {
        uiThreadWork.add(work);
    }

    /** Runs what was posted to the UI thread, on this thread; how much there was. */
    public static int runUiThread() {
        return runAll(uiThreadWork);
    }

    public static synchronized void viewAttached(Runnable detach) {
        attachedViews.add(detach);
    }

    /** The window closes: every GL view's thread ends. */
    public static void detachViews() {
        runAll(attachedViews);
    }

    /** The process's Application: one for as long as the process lives. */
    public static synchronized android.app.Application application() {
        return application;
    }

    public static synchronized void contentViewSet(android.view.View view) {
        contentView = view;
    }

    /** The view an activity set last. */
    public static synchronized android.view.View contentView() {
        return contentView;
    }

    public static synchronized void dialogShown(android.app.AlertDialog dialog) {
        shownDialog = dialog;
    }

    /** The dialog shown last, or null. */
    public static synchronized android.app.AlertDialog shownDialog() {
        return shownDialog;
    }

    /** Pages of this scheme ("market:") no app on the phone opens. */
    public static synchronized void openNothingOf(String scheme) {
        unopenedSchemes.add(scheme);
    }

    /** Whether an app on the phone opens the intent (written "ACTION URI"). */
    public static synchronized boolean opens(String intent) {
        for (String scheme : unopenedSchemes) if (intent.contains(" " + scheme)) return false;
        return true;
    }

    /** Everything forgotten: a fresh process. */
    public static synchronized void reset() {
        application = new android.app.Application();
        contentView = null;
        shownDialog = null;
        unopenedSchemes.clear();
        players = 0;
        lastPlayer = null;
        frames = 0;
        uiThreadWork.clear();
        calls.clear();
        logLines.clear();
        unfinishedLoads.clear();
        fileNames.clear();
    }

    /** Whether the bytes start as a sound file a phone's decoder takes: WAV, or MP3. */
    public static boolean isSound(byte[] start, int length) {
        if (length >= 12
                && start[0] == 'R'
                && start[1] == 'I'
                && start[2] == 'F'
                && start[3] == 'F'
                && start[8] == 'W'
                && start[9] == 'A'
                && start[10] == 'V'
                && start[11] == 'E') return true;
        if (length >= 3 && start[0] == 'I' && start[1] == 'D' && start[2] == '3') return true;
        return length >= 2 && (start[0] & 0xff) == 0xff && (start[1] & 0xe0) == 0xe0;
    }
}
