package com.makeover.game;

/**
 * A host activity that gets every method wrong in its own way: one is missing, one has another
 * signature, one is not static, and the one that is right throws.
 */
public final class HostActivity {
    private HostActivity() {}

    // No showInterstitial at all.

    public static int OpenMoreGame() {
        CallLog.record("OpenMoreGame()I");
        return 1;
    }

    public static void openRateGame() {
        CallLog.record("openRateGame");
        throw new IllegalStateException("the store is closed");
    }

    public void BackButtonClicked() {
        CallLog.record("BackButtonClicked (instance)");
    }
}
