package android.app;

import android.content.Context;
import android.content.Intent;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import standin.StandIns;

/**
 * Stand-in of Android's Activity: the lifecycle calls the app overrides, its assets (the folder
 * StandIns.setAssets names), and work posted to its UI thread, which runs when the test, playing
 * the UI thread, says (StandIns.runUiThread). What the app asks of it is recorded.
 */
public class Activity extends Context {
    public Activity() {}

    protected void onCreate(Bundle savedInstanceState) {
        StandIns.record("Activity.onCreate()");
    }

    protected void onResume() {
        StandIns.record("Activity.onResume()");
    }

    protected void onPause() {
        StandIns.record("Activity.onPause()");
    }

    protected void onDestroy() {
        StandIns.record("Activity.onDestroy()");
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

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

    public void setContentView(View view) {
        StandIns.record("Activity.setContentView(" + view.getClass().getSimpleName() + ")");
    }

    public final void runOnUiThread(Runnable action) {
        StandIns.postToUiThread(action);
    }

    public void finish() {
        StandIns.record("Activity.finish()");
    }

    public void startActivity(Intent intent) {
        StandIns.record("Activity.startActivity(" + intent + ")");
    }
}
