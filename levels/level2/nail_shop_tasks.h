// What each of the nail shop's task files gives the screen: its rows of the touch table. The
// screen joins them in the game's order.
#pragma once

#include "app/touch_table.h"
#include "levels/level2/level_screen_2.h"

namespace game {

using NailShopChecks = TouchChecks<LevelScreen_2>;

// Home, restart and next.
NailShopChecks edgeButtonChecks();
// Apply-all, then apply-one.
NailShopChecks applyButtonChecks();
// The column's two arrows, then the eight tools.
NailShopChecks toolColumnChecks();
// The item panel's down and up arrows.
NailShopChecks itemPanelChecks();

}  // namespace game
