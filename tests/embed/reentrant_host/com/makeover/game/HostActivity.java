package com.makeover.game;

/**
 * A host activity whose four methods call back into the game, as a real host may (a quit dialog
 * of its own that pauses the game from BackButtonClicked, say): each hands its call to
 * GameLibReentry, which makes whatever GameLib call the test has armed.
 */
public final class HostActivity {
    private HostActivity() {}

    public static void showInterstitial() {
        GameLibReentry.hostCalled("showInterstitial");
    }

    public static void OpenMoreGame() {
        GameLibReentry.hostCalled("OpenMoreGame");
    }

    public static void openRateGame() {
        GameLibReentry.hostCalled("openRateGame");
    }

    public static void BackButtonClicked() {
        GameLibReentry.hostCalled("BackButtonClicked");
    }
}
