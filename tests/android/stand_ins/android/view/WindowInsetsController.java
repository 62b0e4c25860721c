package android.view;

import standin.StandIns;

/** Stand-in of Android's WindowInsetsController (API 30): what the app asks of it is recorded. */
public final class WindowInsetsController {
    public static final int BEHAVIOR_SHOW_BARS_BY_SWIPE = 1;
    public static final int BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE = 2;

    WindowInsetsController() {}

    public void hide(int types) {
        StandIns.record("WindowInsetsController.hide(" + types + ")");
    }

    public void setSystemBarsBehavior(int behavior) {
        StandIns.record("WindowInsetsController.setSystemBarsBehavior(" + behavior + ")");
    }
}
