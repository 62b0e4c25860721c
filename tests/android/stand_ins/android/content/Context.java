package android.content;

import android.content.res.AssetManager;

/** Stand-in of Android's Context: what the app asks of it. */
public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";

    public abstract AssetManager getAssets();

    public abstract Object getSystemService(String name);

    public abstract String getPackageName();

    public abstract Context getApplicationContext();
}
