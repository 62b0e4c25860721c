package android.content;

import android.content.res.AssetManager;

/** Stand-in of Android's Context: what the app asks of it. */
public abstract class Context {
    public abstract AssetManager getAssets();
}
