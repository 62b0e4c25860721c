package android.view;

import android.graphics.Insets;
import android.graphics.Rect;

/** Stand-in of Android's DisplayCutout (API 28): the sides the cut-out keeps content from. */
public final class DisplayCutout {
    private final Insets safe;

    public DisplayCutout(Insets safeInsets, Rect boundLeft, Rect boundTop, Rect boundRight,
            Rect boundBottom) {
        this.safe = safeInsets;
    }

    public int getSafeInsetLeft() {
        return safe.left;
    }

    public int getSafeInsetTop() {
        return safe.top;
    }

    public int getSafeInsetRight() {
        return safe.right;
    }

    public int getSafeInsetBottom() {
        return safe.bottom;
    }
}
