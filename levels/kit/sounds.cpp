/*
 * Plays the bell and runs one looped effect by its id.
 */
#include "levels/kit/sounds.h"

#include "app/sound_switch.h"
#include "engine/app.h"

namespace game::kit {

void bell() {
    playEffectIfSoundOn(kBellSound);
}

void RubbingSound::start(const char* file) {
    // A repeated start returns here, so the playing loop's id is not overwritten before stop needs
    // it.
    if (MUSIC != 1 || scrubSoundOn_ != 0) return;
    scrubSoundOn_ = 1;
    scrubSoundId_ = static_cast<uint32_t>(playEffectIfSoundOn(file, true));
}

void RubbingSound::stop() {
    if (scrubSoundOn_ != 1) return;
    scrubSoundOn_ = 0;
    engine::App::get().audio().stopEffect(static_cast<int>(scrubSoundId_));
}

}  // namespace game::kit
