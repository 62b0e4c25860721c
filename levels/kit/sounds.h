// The sounds the levels share: the bell that marks a step, and the looped rubbing sound of the
// tools that scrub, saw and wipe.
#pragma once

#include <cstdint>

#include "app/sound_switch.h"

namespace game::kit {

constexpr const char* kBellSound = "Bell.mp3";
constexpr const char* kRubbingSound = "Mask.mp3";

// "Bell.mp3", when the sound is on.
void bell();

// The looped rubbing sound of a level's tools: one at a time, only with the sound on, stopped by
// its id. It never outlives its owner: it stops when the owner is destroyed (and a level stops it
// when it leaves the running scene). Turning the sound off stops it too, so that the next rubbing
// move after the sound is back on starts it again.
class RubbingSound : private SoundOffListener {
  public:
    RubbingSound() = default;
    ~RubbingSound() { stop(); }

    // Starts the looped sound, when the sound is on and it is not already playing.
    void start(const char* file = kRubbingSound);
    // Stops it by its id, if it plays.
    void stop();

    // What the game keeps of it: 1 while it plays, and its effect id.
    int32_t scrubSoundOn() const { return scrubSoundOn_; }
    uint32_t scrubSoundId() const { return scrubSoundId_; }

  private:
    void soundTurnedOff() override { stop(); }

    int32_t scrubSoundOn_ = 0;
    uint32_t scrubSoundId_ = 0;
};

}  // namespace game::kit
