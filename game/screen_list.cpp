#include "game/screen_list.h"

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "levels/frame/level_entry.h"
#include "levels/level1/entry.h"
#include "levels/level2/entry.h"
#include "levels/level3/entry.h"
#include "levels/level4/entry.h"
#include "levels/level5/entry.h"
#include "screens/home_screen.h"
#include "screens/level_map.h"

namespace game {
namespace {

// The game's levels, one line each, in the order their houses stand on the map (drawn, and tried
// by a touch); each entry says where its next button leads.
const LevelEntry* const kLevels[] = {
    &kPoolRepairLevel, &kPoolCleaningLevel, &kLoungeLevel, &kNailShopLevel, &kDressUpLevel,
};

}  // namespace

void installScreens() {
    // Clearing comes first, since it would wipe factories set before it; it also lets this run
    // again without keeping old levels.
    clearLevels();
    clearScreenTable();
    setScreenFactory(ScreenId::Home, &HelloWorld::createScene);
    setScreenFactory(ScreenId::Map, &LevelScreen::createScene);
    for (const LevelEntry* level : kLevels)
        installLevel(*level);
}

void resetProcessState() {
    MUSIC = 1;
    // The hook is optional: a level that keeps nothing leaves it null.
    for (const LevelEntry* level : kLevels)
        if (level->resetProcessState) level->resetProcessState();
}

}  // namespace game
