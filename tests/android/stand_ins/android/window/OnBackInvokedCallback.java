package android.window;

/** Stand-in of Android's OnBackInvokedCallback (API 33). */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
