package android.view;

import android.content.Context;

/** Stand-in of Android's View. */
public class View {
    public View(Context context) {}
}
