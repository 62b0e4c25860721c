/*
 * Finds where leaving a level leads and changes the screen; takeWayOut asks wayOutTarget, which
 * looks at the level's entry for Next alone.
 */
#include "levels/frame/ways_out.h"

#include "levels/frame/level_entry.h"

namespace game {

std::optional<ScreenId> nextLevelOf(ScreenId level) {
    const LevelEntry* entry = levelEntry(level);
    // A next of 0 ends the chain, so it is never turned into a screen.
    if (!entry || entry->next == 0) return std::nullopt;
    return levelScreen(entry->next);
}

std::optional<ScreenId> wayOutTarget(ScreenId level, WayOut way) {
    switch (way) {
        case WayOut::Home:
            return ScreenId::Home;
        case WayOut::Restart:
            return level;
        case WayOut::Next:
            return nextLevelOf(level);
    }
    return std::nullopt;
}

void takeWayOut(Screen& from, ScreenId level, WayOut way) {
    from.clickedSound();
    if (std::optional<ScreenId> target = wayOutTarget(level, way)) changeScreen(*target);
}

}  // namespace game
