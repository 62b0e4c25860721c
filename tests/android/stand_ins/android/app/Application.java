package android.app;

import android.content.Context;
import android.content.res.AssetManager;
import android.media.AudioManager;
import standin.StandIns;

/**
 * Stand-in of Android's Application: the process's own context, with one AssetManager (over the
 * folder StandIns.setAssets names) and one AudioManager for as long as the process lives.
 */
public class Application extends Context {
    private AssetManager assets;
    private final AudioManager audio = new AudioManager();

    @Override
    public synchronized AssetManager getAssets() {
        if (assets == null) assets = new AssetManager(StandIns.assets());
        return assets;
    }

    @Override
    public Object getSystemService(String name) {
        return AUDIO_SERVICE.equals(name) ? audio : null;
    }

    @Override
    public String getPackageName() {
        return StandIns.PACKAGE_NAME;
    }

    @Override
    public Context getApplicationContext() {
        return this;
    }
}
