/*
 * Builds a small level from tables and adds it to the game's screens. The entry holds the function
 * that creates the scene; init then lays out the sprites and the column, and touchTable ties the
 * badge to the method that counts its taps.
 */
#include "support/level_six.h"

#include "app/screen_factory.h"
#include "game/screen_list.h"

namespace testing_support {

const game::LevelEntry kLevelSix = {6,
                                    &game::createScreenScene<LevelScreen_6>,
                                    game::FrameSettings{940.0f, false},
                                    0,
                                    {"level_5_decoratin-house.png", kLevelSixHouse}};

const game::TouchTable<LevelScreen_6>& LevelScreen_6::touchTable() {
    static const game::TouchTable<LevelScreen_6> table = {
        {{nullptr, &LevelScreen_6::badge, &LevelScreen_6::tapBadge}}};
    return table;
}

// A failed base layer stops the build before any sprite is made. The badge's row here and its row
// in touchTable name the same member, so change them together.
bool LevelScreen_6::init() {
    if (!initLayer()) return false;
    storeDesignScale();
    listenForTouches();
    static constexpr game::SpriteRow<LevelScreen_6> kRows[] = {
        {slot<&LevelScreen_6::background>, "background", "level_5_bg.png", game::kViewCentre, 0},
        {slot<&LevelScreen_6::badge>, "badge", "Dot2.png", kLevelSixBadge, 5},
    };
    build(kRows);
    buildColumn(kLevelSix);
    return true;
}

void installGameWithLevelSix() {
    game::installScreens();
    game::installLevel(kLevelSix);
}

}  // namespace testing_support
