#include "app/sound_switch.h"

#include "engine/app.h"

int32_t MUSIC = 1;

namespace game {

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

}  // namespace game
