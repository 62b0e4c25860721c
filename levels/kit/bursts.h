// Particle bursts: made, placed and added at the moment of the event, and left to the engine,
// which frees each one when it has burnt out. A level never keeps a burst; an emitter that a
// level does keep (shown and hidden as it works) is made with keptEmitter.
#pragma once

#include <string>

#include "app/screen.h"
#include "engine/particles.h"

namespace game::kit {

// A burst from `file` at `position` (the screen's own units) with uniform scale `scale`, added
// at z. A file that cannot be used adds nothing.
void burstAt(Screen& screen, const std::string& file, engine::Vec2 position, int z,
             float scale = 1.0f);
// The same at a design point.
void burst(Screen& screen, const std::string& file, engine::Vec2 designPoint, int z,
           float scale = 1.0f);
// The bell, then the burst.
void bellBurst(Screen& screen, const std::string& file, engine::Vec2 designPoint, int z,
               float scale = 1.0f);

// An emitter the level keeps as a member: it stays in the level however it ends.
engine::ParticleEmitter* keptEmitter(Screen& screen, const std::string& name,
                                     const std::string& file, engine::Vec2 designPoint, int z,
                                     float scale = 1.0f);

}  // namespace game::kit
