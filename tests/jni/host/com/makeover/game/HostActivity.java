package com.makeover.game;

/** A host activity with the four methods the game calls; each call is written down. */
public final class HostActivity {
    private HostActivity() {}

    public static void showInterstitial() {
        CallLog.record("showInterstitial");
    }

    public static void OpenMoreGame() {
        CallLog.record("OpenMoreGame");
    }

    public static void openRateGame() {
        CallLog.record("openRateGame");
    }

    public static void BackButtonClicked() {
        CallLog.record("BackButtonClicked");
    }
}
