package android.os;

/**
 * Stand-in of Android's Build: the version the phone runs, which a test chooses with the system
 * property standin.sdk (35 when it says nothing).
 */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = Integer.getInteger("standin.sdk", 35);
    }

    public static class VERSION_CODES {
        public static final int O = 26;
        public static final int P = 28;
        public static final int R = 30;
        public static final int TIRAMISU = 33;
    }
}
