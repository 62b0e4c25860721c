package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;
import standin.StandIns;

/**
 * Stand-in of Android's AlertDialog: a title, a message, a view and two buttons. show() records
 * it and makes it the dialog StandIns.shownDialog() gives; the test reads it, types into its
 * view and presses a button (standInPress), which dismisses it as the phone's does.
 */
public class AlertDialog implements DialogInterface {
    private final Builder built;
    private boolean showing;

    private AlertDialog(Builder built) {
        this.built = built;
    }

    public CharSequence standInTitle() {
        return built.title;
    }

    public CharSequence standInMessage() {
        return built.message;
    }

    public View standInView() {
        return built.view;
    }

    public boolean isShowing() {
        return showing;
    }

    /** The test's own: the button `which` (BUTTON_POSITIVE, BUTTON_NEGATIVE) is pressed. */
    public void standInPress(int which) {
        StandIns.record("AlertDialog button " + which + " pressed");
        DialogInterface.OnClickListener listener =
                which == BUTTON_POSITIVE ? built.positive : built.negative;
        if (listener != null) listener.onClick(this, which);
        dismiss();
    }

    @Override
    public void dismiss() {
        if (showing) StandIns.record("AlertDialog.dismiss()");
        showing = false;
    }

    public static class Builder {
        private CharSequence title = "";
        private CharSequence message = "";
        private View view;
        private DialogInterface.OnClickListener positive;
        private DialogInterface.OnClickListener negative;

        public Builder(Context context) {}

        public Builder setTitle(CharSequence title) {
            this.title = title;
            return this;
        }

        public Builder setMessage(CharSequence message) {
            this.message = message;
            return this;
        }

        public Builder setView(View view) {
            this.view = view;
            return this;
        }

        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener listener) {
            positive = listener;
            return this;
        }

        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener listener) {
            negative = listener;
            return this;
        }

        public AlertDialog show() {
            AlertDialog dialog = new AlertDialog(this);
            dialog.showing = true;
            StandIns.record("AlertDialog.show(" + title + ")");
            StandIns.dialogShown(dialog);
            return dialog;
        }
    }
}
