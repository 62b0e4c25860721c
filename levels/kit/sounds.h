// The sounds the levels share: the bell that marks a step, and the looped rubbing sound of the
// tools that scrub, saw and wipe.
#pragma once

#include <cstdint>

namespace game::kit {

constexpr const char* kBellSound = "Bell.mp3";
constexpr const char* kRubbingSound = "Mask.mp3";

// "Bell.mp3", when the sound is on.
void bell();

// The level keeps the rubbing sound in two members of its own (1 while it plays, and its effect
// id); these work on them.
//
// Starts the looped sound, when the sound is on and it is not already playing: one at a time.
void startRubbing(int32_t& soundOn, uint32_t& soundId, const char* file = kRubbingSound);
// Stops it by its id, if it plays.
void stopRubbing(int32_t& soundOn, uint32_t& soundId);

}  // namespace game::kit
