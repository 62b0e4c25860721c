// The four things the game asks of the app's Java activity: an interstitial advertisement, the
// more-games page, the rating page and the back key. Each is one static "()V" call; the game
// relies on no result, and a host without the method simply does nothing.
#pragma once

namespace game {

// Where the host activity's class lives in the app's Java code.
constexpr const char* kHostActivityClass = "com/makeover/game/HostActivity";

class AdCall_Jni {
  public:
    // "showInterstitial": the level map asks for it first thing whenever it is built.
    static void showFullScreenAd();
    // "OpenMoreGame": the home screen's more-games button.
    static void MoreGame();
    // "openRateGame": the home screen's rate button.
    static void RateGame();
    // "BackButtonClicked": the back key, released on the home screen.
    static void BackButtonClicked();
};

}  // namespace game
