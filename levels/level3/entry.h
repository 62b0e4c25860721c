// Level 3, pool and garden cleaning, as the game lists it: all the rest of the game knows of the
// level.
#pragma once

#include "levels/frame/level_entry.h"

namespace game {

extern const LevelEntry kPoolCleaningLevel;

}  // namespace game
