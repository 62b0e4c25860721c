package com.makeover.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.text.InputType;
import android.util.Log;
import android.widget.EditText;
import java.util.Random;

/**
 * What stands between a child and the store: before the game leaves for a page of the store (more
 * games, rating), a grown-up answers a question a young child cannot, as the stores ask of apps
 * for children. The question is a multiplication written in words ("What is seven times
 * fourteen?"), new each time, answered in digits; a wrong answer, or none, opens nothing.
 */
final class ParentalGate {
    private static final String TAG = "makeover";
    private static final String[] NUMBER_WORDS = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
        "nineteen"
    };
    // A one-digit number times a teen: beyond a young child, a moment's sum for a grown-up.
    private static final int SMALLEST_FACTOR = 6;
    private static final int FACTORS = 4;
    private static final int SMALLEST_TEEN = 12;
    private static final int TEENS = 8;

    private final Random random;
    private AlertDialog asking;

    ParentalGate(Random random) {
        this.random = random;
    }

    /** Asks over the activity, on its UI thread; `pass` runs there after the right answer. */
    void ask(Activity activity, String leadsTo, Runnable pass) {
        close();
        int a = SMALLEST_FACTOR + random.nextInt(FACTORS);
        int b = SMALLEST_TEEN + random.nextInt(TEENS);
        EditText answer = new EditText(activity);
        answer.setInputType(InputType.TYPE_CLASS_NUMBER);
        asking =
                new AlertDialog.Builder(activity)
                        .setTitle("For a grown-up")
                        .setMessage(
                                "This leads to "
                                        + leadsTo
                                        + ". What is "
                                        + NUMBER_WORDS[a]
                                        + " times "
                                        + NUMBER_WORDS[b]
                                        + "?")
                        .setView(answer)
                        .setPositiveButton(
                                "OK",
                                (dialog, which) -> {
                                    if (isAnswer(answer.getText(), a * b)) pass.run();
                                    else Log.i(TAG, "host: not the answer; nothing opens");
                                })
                        .setNegativeButton("Cancel", null)
                        .show();
    }

    /** The question goes, unanswered (its activity is going). */
    void close() {
        if (asking != null) asking.dismiss();
        asking = null;
    }

    private static boolean isAnswer(CharSequence typed, int product) {
        try {
            return Integer.parseInt(typed.toString().trim()) == product;
        } catch (NumberFormatException e) {
            return false;
        }
    }
}
