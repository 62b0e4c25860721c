package android.view;

import android.content.Context;
import standin.StandIns;

/**
 * Stand-in of Android's View: its padding, its touch and insets listeners (which the test
 * reaches through dispatchTouchEvent and dispatchApplyWindowInsets, as the phone does) and the
 * system UI flags of older Android. What the app sets is recorded.
 */
public class View {
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x200;
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x400;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE = 0x800;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;

    public interface OnTouchListener {
        boolean onTouch(View v, MotionEvent event);
    }

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    private OnTouchListener touchListener;
    private OnApplyWindowInsetsListener insetsListener;
    private int paddingLeft, paddingTop, paddingRight, paddingBottom;

    public View(Context context) {}

    public void setOnTouchListener(OnTouchListener l) {
        touchListener = l;
    }

    public boolean dispatchTouchEvent(MotionEvent event) {
        return touchListener != null && touchListener.onTouch(this, event);
    }

    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {
        insetsListener = listener;
    }

    public WindowInsets dispatchApplyWindowInsets(WindowInsets insets) {
        return insetsListener != null ? insetsListener.onApplyWindowInsets(this, insets) : insets;
    }

    public void setPadding(int left, int top, int right, int bottom) {
        paddingLeft = left;
        paddingTop = top;
        paddingRight = right;
        paddingBottom = bottom;
    }

    public int getPaddingLeft() {
        return paddingLeft;
    }

    public int getPaddingTop() {
        return paddingTop;
    }

    public int getPaddingRight() {
        return paddingRight;
    }

    public int getPaddingBottom() {
        return paddingBottom;
    }

    public void setSystemUiVisibility(int visibility) {
        StandIns.record("View.setSystemUiVisibility(0x" + Integer.toHexString(visibility) + ")");
    }
}
