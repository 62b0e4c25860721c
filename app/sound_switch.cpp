/*
 * Holds the sound flag, plays effects only while it is on, and tells listeners when it goes off.
 * Listeners join a shared list when constructed and leave it when destroyed.
 */
#include "app/sound_switch.h"

#include <algorithm>
#include <vector>

#include "engine/app.h"

int32_t MUSIC = 1;

namespace game {
namespace {

std::vector<SoundOffListener*>& listeners() {
    static std::vector<SoundOffListener*> all;
    return all;
}

}  // namespace

const char* const kEffectFiles[8] = {
    kTapSound,         "Bell.mp3", "Hapodo.mp3", "Airsound.mp3",
    "towel touch.mp3", "Mask.mp3", "Slide.mp3",  "Level_Finish.mp3",
};

void preloadEffects() {
    for (const char* file : kEffectFiles)
        engine::App::get().audio().preloadEffect(file);
}

int playEffectIfSoundOn(const char* file, bool loop) {
    if (MUSIC != 1) return 0;
    return engine::App::get().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

SoundOffListener::SoundOffListener() {
    listeners().push_back(this);
}

SoundOffListener::~SoundOffListener() {
    std::vector<SoundOffListener*>& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void turnSoundOff() {
    // Cleared first, so a listener that asks for an effect while being told gets 0.
    MUSIC = 0;
    // A copy, because a listener made or destroyed during a call changes the shared list; those
    // still to be told must stay alive.
    const std::vector<SoundOffListener*> told = listeners();
    for (SoundOffListener* listener : told)
        listener->soundTurnedOff();
}

}  // namespace game
