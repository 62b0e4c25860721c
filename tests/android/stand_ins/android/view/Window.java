package android.view;

import android.content.Context;
import standin.StandIns;

/** Stand-in of Android's Window: the activity's, with its attributes, decor and bars. */
public class Window {
    private final WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
    private final View decor;
    private final WindowInsetsController insetsController = new WindowInsetsController();

    /** The test's own: the phone makes each activity's window. */
    public Window(Context context) {
        decor = new View(context);
    }

    public final WindowManager.LayoutParams getAttributes() {
        return attributes;
    }

    public void setAttributes(WindowManager.LayoutParams a) {
        StandIns.record("Window.setAttributes(cut-out mode " + a.layoutInDisplayCutoutMode + ")");
    }

    public View getDecorView() {
        return decor;
    }

    public void setDecorFitsSystemWindows(boolean decorFitsSystemWindows) {
        StandIns.record("Window.setDecorFitsSystemWindows(" + decorFitsSystemWindows + ")");
    }

    public WindowInsetsController getInsetsController() {
        return insetsController;
    }
}
