package android.content;

import android.net.Uri;

/** Stand-in of Android's Intent: an action on a URI. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";

    private final String action;
    private final Uri uri;

    public Intent(String action, Uri uri) {
        this.action = action;
        this.uri = uri;
    }

    @Override
    public String toString() {
        return action + " " + uri;
    }
}
