// Level 2, the nail shop, as the game lists it: all the rest of the game knows of the level.
#pragma once

#include "levels/frame/level_entry.h"

namespace game {

extern const LevelEntry kNailShopLevel;

}  // namespace game
