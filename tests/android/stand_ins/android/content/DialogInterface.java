package android.content;

/** Stand-in of Android's DialogInterface: its buttons and their listener. */
public interface DialogInterface {
    int BUTTON_POSITIVE = -1;
    int BUTTON_NEGATIVE = -2;

    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }

    void dismiss();
}
