#include "game/screen_list.h"

#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "levels/level1/level_screen_1.h"
#include "levels/level2/level_screen_2.h"
#include "levels/level3/level_screen_3.h"
#include "levels/level4/level_screen_4.h"
#include "levels/level5/level_screen_5.h"
#include "screens/hello_world.h"
#include "screens/level_screen.h"

namespace game {

// One line per screen of the game.
void installScreens() {
    clearScreenTable();
    setScreenFactory(ScreenId::Home, &HelloWorld::createScene);
    setScreenFactory(ScreenId::Map, &LevelScreen::createScene);
    setScreenFactory(ScreenId::Level1, &LevelScreen_1::createScene);
    setScreenFactory(ScreenId::Level2, &LevelScreen_2::createScene);
    setScreenFactory(ScreenId::Level3, &LevelScreen_3::createScene);
    setScreenFactory(ScreenId::Level4, &LevelScreen_4::createScene);
    setScreenFactory(ScreenId::Level5, &LevelScreen_5::createScene);
}

void resetProcessState() {
    MUSIC = 1;
    resetNailShopChoices();
}

}  // namespace game
