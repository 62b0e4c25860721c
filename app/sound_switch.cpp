#include "app/sound_switch.h"

#include "engine/app.h"

int32_t MUSIC = 1;

namespace game {

int playEffectIfSoundOn(const char* file, bool loop) {
    if (MUSIC != 1) return 0;
    return engine::App::get().audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

}  // namespace game
