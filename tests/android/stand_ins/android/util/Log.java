package android.util;

import standin.StandIns;

/** Stand-in of Android's Log: the lines a test can read. */
public final class Log {
    private Log() {}

    public static int i(String tag, String msg) {
        StandIns.log(tag + " I " + msg);
        return 0;
    }

    public static int w(String tag, String msg) {
        StandIns.log(tag + " W " + msg);
        return 0;
    }
}
