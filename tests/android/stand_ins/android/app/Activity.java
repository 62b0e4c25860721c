package android.app;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import java.util.ArrayList;
import java.util.List;
import standin.StandIns;

/**
 * Stand-in of Android's Activity: the lifecycle calls the app overrides, its context (the
 * process's Application), its window, its back dispatcher (API 33: the callbacks registered are
 * what standInBack reaches), and work posted to its UI thread, which runs when the test, playing
 * the UI thread, says (StandIns.runUiThread). What the app asks of it is recorded.
 */
public class Activity extends Context {
    private final Window window = new Window(this);
    private boolean finishing;
    private final List<OnBackInvokedCallback> backCallbacks = new ArrayList<>();
    private final OnBackInvokedDispatcher backDispatcher =
            new OnBackInvokedDispatcher() {
                @Override
                public void registerOnBackInvokedCallback(
                        int priority, OnBackInvokedCallback callback) {
                    StandIns.record("OnBackInvokedDispatcher.register(priority " + priority + ")");
                    backCallbacks.remove(callback);
                    backCallbacks.add(callback);
                }

                @Override
                public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
                    StandIns.record("OnBackInvokedDispatcher.unregister()");
                    backCallbacks.remove(callback);
                }
            };

    public Activity() {}

    /**
     * The test's own: back, as a phone with predictive back (API 33) delivers it, to the callback
     * registered last; false when none is (the phone would then leave the activity itself).
     */
    public boolean standInBack() {
        if (backCallbacks.isEmpty()) return false;
        backCallbacks.get(backCallbacks.size() - 1).onBackInvoked();
        return true;
    }

    protected void onCreate(Bundle savedInstanceState) {
        StandIns.record("Activity.onCreate(" + (savedInstanceState != null ? "saved" : "") + ")");
    }

    protected void onResume() {
        StandIns.record("Activity.onResume()");
    }

    protected void onPause() {
        StandIns.record("Activity.onPause()");
    }

    protected void onSaveInstanceState(Bundle outState) {
        StandIns.record("Activity.onSaveInstanceState()");
    }

    protected void onDestroy() {
        StandIns.record("Activity.onDestroy()");
    }

    public void onWindowFocusChanged(boolean hasFocus) {}

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }

    public boolean onKeyUp(int keyCode, KeyEvent event) {
        return false;
    }

    @Override
    public AssetManager getAssets() {
        return new AssetManager(StandIns.assets());
    }

    @Override
    public Object getSystemService(String name) {
        return StandIns.application().getSystemService(name);
    }

    @Override
    public String getPackageName() {
        return StandIns.PACKAGE_NAME;
    }

    @Override
    public Context getApplicationContext() {
        return StandIns.application();
    }

    public Window getWindow() {
        return window;
    }

    /** API 33: Android below it has no such method. */
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        if (android.os.Build.VERSION.SDK_INT < 33)
            throw new NoSuchMethodError("getOnBackInvokedDispatcher is API 33");
        return backDispatcher;
    }

    public void setContentView(View view) {
        StandIns.record("Activity.setContentView(" + view.getClass().getSimpleName() + ")");
        StandIns.contentViewSet(view);
    }

    public final void runOnUiThread(Runnable action) {
        StandIns.postToUiThread(action);
    }

    public void finish() {
        StandIns.record("Activity.finish()");
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    /** As the phone: a page no app on it opens throws ActivityNotFoundException. */
    public void startActivity(Intent intent) {
        if (!StandIns.opens(intent.toString())) {
            StandIns.record("Activity.startActivity(" + intent + ") found nothing");
            throw new ActivityNotFoundException("No Activity found to handle " + intent);
        }
        StandIns.record("Activity.startActivity(" + intent + ")");
    }
}
