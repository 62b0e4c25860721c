package android.widget;

import android.content.Context;
import android.view.ViewGroup;

/** Stand-in of Android's FrameLayout: its children fill it, inside its padding. */
public class FrameLayout extends ViewGroup {
    public FrameLayout(Context context) {
        super(context);
    }
}
