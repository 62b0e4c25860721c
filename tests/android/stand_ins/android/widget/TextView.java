package android.widget;

import android.content.Context;
import android.view.View;

/** Stand-in of Android's TextView: its text and input type. */
public class TextView extends View {
    private CharSequence text = "";
    private int inputType;

    public TextView(Context context) {
        super(context);
    }

    public final void setText(CharSequence text) {
        this.text = text;
    }

    public CharSequence getText() {
        return text;
    }

    public void setInputType(int type) {
        inputType = type;
    }

    public int getInputType() {
        return inputType;
    }
}
