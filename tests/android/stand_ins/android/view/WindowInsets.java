package android.view;

import android.graphics.Insets;

/**
 * Stand-in of Android's WindowInsets: the system bars still shown and the display's cut-out, as
 * the test makes them (standIn).
 */
public final class WindowInsets {
    private final Insets bars;
    private final Insets cutout;

    private WindowInsets(Insets bars, Insets cutout) {
        this.bars = bars;
        this.cutout = cutout;
    }

    /** The test's own: insets of the bars shown and of the cut-out (Insets.NONE for none). */
    public static WindowInsets standIn(Insets bars, Insets cutout) {
        return new WindowInsets(bars, cutout);
    }

    public static final class Type {
        private Type() {}

        public static int statusBars() {
            return 1;
        }

        public static int navigationBars() {
            return 1 << 1;
        }

        public static int captionBar() {
            return 1 << 2;
        }

        public static int displayCutout() {
            return 1 << 7;
        }

        public static int systemBars() {
            return statusBars() | navigationBars() | captionBar();
        }
    }

    public Insets getInsets(int typeMask) {
        Insets out = Insets.NONE;
        if ((typeMask & Type.systemBars()) != 0) out = Insets.max(out, bars);
        if ((typeMask & Type.displayCutout()) != 0) out = Insets.max(out, cutout);
        return out;
    }

    public DisplayCutout getDisplayCutout() {
        return cutout == Insets.NONE ? null : new DisplayCutout(cutout, null, null, null, null);
    }

    public int getSystemWindowInsetLeft() {
        return bars.left;
    }

    public int getSystemWindowInsetTop() {
        return bars.top;
    }

    public int getSystemWindowInsetRight() {
        return bars.right;
    }

    public int getSystemWindowInsetBottom() {
        return bars.bottom;
    }
}
