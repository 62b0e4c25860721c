#include "game/screen_list.h"

#include "app/screen_table.h"
#include "app/sound_switch.h"

namespace game {

// One line per screen of the game.
void installScreens() {
    clearScreenTable();
}

void resetProcessState() {
    MUSIC = 1;
}

}  // namespace game
