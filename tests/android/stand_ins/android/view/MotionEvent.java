package android.view;

/** Stand-in of Android's MotionEvent: one action, with the fingers down and where they are. */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private final int action;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private MotionEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.actionIndex = actionIndex;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    /** The test's own: the phone makes its events itself. */
    public static MotionEvent standIn(int action, int actionIndex, int[] ids, float[] xs,
            float[] ys) {
        return new MotionEvent(action, actionIndex, ids, xs, ys);
    }

    public final int getActionMasked() {
        return action;
    }

    public final int getActionIndex() {
        return actionIndex;
    }

    public final int getPointerId(int pointerIndex) {
        return ids[pointerIndex];
    }

    public final int findPointerIndex(int pointerId) {
        for (int i = 0; i < ids.length; i++) if (ids[i] == pointerId) return i;
        return -1;
    }

    public final float getX(int pointerIndex) {
        return xs[pointerIndex];
    }

    public final float getY(int pointerIndex) {
        return ys[pointerIndex];
    }
}
