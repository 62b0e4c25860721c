#include "app/ad_call_jni.h"

#include "engine/app.h"

namespace game {
namespace {

// The bridge logs its own line when the host has no such method; nothing more happens here.
void callHost(const char* method) {
    engine::App::get().host().callStaticVoid(kHostActivityClass, method);
}

}  // namespace

void AdCall_Jni::showFullScreenAd() {
    callHost("showInterstitial");
}

void AdCall_Jni::MoreGame() {
    callHost("OpenMoreGame");
}

void AdCall_Jni::RateGame() {
    callHost("openRateGame");
}

void AdCall_Jni::BackButtonClicked() {
    callHost("BackButtonClicked");
}

}  // namespace game
