// The three ways out of a level, the same whether a column button, a popup button or one of
// level 2's plain sprites is tapped: the tap sound, then the home screen, a new instance of the
// level, or the next level of the chain its entry gives (the game's: 1 -> 3 -> 4 -> 2 -> 5).
#pragma once

#include <optional>

#include "app/screen.h"
#include "app/screen_table.h"

namespace game {

enum class WayOut { Home, Restart, Next };

// The level after `level` in the chain; none after the last (level 5) or for a level the game
// does not have.
std::optional<ScreenId> nextLevelOf(ScreenId level);
// Where a way out of `level` leads; none for the next of level 5.
std::optional<ScreenId> wayOutTarget(ScreenId level, WayOut way);

// `clickedSound` of the screen, then the change of screen, if the way leads anywhere the game
// has (a level not built yet, or one whose build fails, keeps the player where they are).
void takeWayOut(Screen& from, ScreenId level, WayOut way);

}  // namespace game
