package android.widget;

import android.content.Context;
import android.text.Editable;

/** Stand-in of Android's EditText: what was typed into it (setText, in a test). */
public class EditText extends TextView {
    public EditText(Context context) {
        super(context);
    }

    @Override
    public Editable getText() {
        String typed = super.getText().toString();
        return new Editable() {
            @Override
            public int length() {
                return typed.length();
            }

            @Override
            public char charAt(int index) {
                return typed.charAt(index);
            }

            @Override
            public CharSequence subSequence(int start, int end) {
                return typed.subSequence(start, end);
            }

            @Override
            public String toString() {
                return typed;
            }
        };
    }
}
