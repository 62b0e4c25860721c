/*
 * Supplies simple levels that take the place of the game's own. Each builds one picture that
 * counts its touches, and a column laid out from the game's entry for that level. Installing them
 * changes just the factory in each entry, while the home screen stays the game's own.
 */
#include "frame/test_levels.h"

namespace frame_test {

using game::ScreenId;

bool TestLevel::build(ScreenId level) {
    if (!initLayer()) return false;
    storeDesignScale();
    listenForTouches();
    picture = addSprite("picture", "Left_Hand.png", {512.0f, 384.0f}, 5);
    buildColumn(*game::levelEntry(level));
    return true;
}

bool TestLevel::onTouchBegan() {
    // Only a touch on the picture counts, though the method returns true wherever the touch lands.
    if (touchOn(picture)) ++pictureTouches;
    return true;
}

std::string expectedScreenName(ScreenId id) {
    switch (id) {
        case ScreenId::Home:
            return "HelloWorld";
        case ScreenId::Level1:
            return TestLevelOf<ScreenId::Level1>::name();
        case ScreenId::Level3:
            return TestLevelOf<ScreenId::Level3>::name();
        case ScreenId::Level4:
            return TestLevelOf<ScreenId::Level4>::name();
        case ScreenId::Level5:
            return TestLevelOf<ScreenId::Level5>::name();
        // Level 2 ends up here, as does any id not listed above, so another level needs its own
        // case.
        default:
            return "PlainLevel_2";
    }
}

// The game's own entries (their frame rows and chain), with the test levels' factories.
void installTestScreens() {
    const struct {
        ScreenId level;
        game::SceneFactory factory;
    } kStandIns[] = {
        {ScreenId::Level1, &TestLevelOf<ScreenId::Level1>::createScene},
        {ScreenId::Level2, &PlainLevel::createScene},
        {ScreenId::Level3, &TestLevelOf<ScreenId::Level3>::createScene},
        {ScreenId::Level4, &TestLevelOf<ScreenId::Level4>::createScene},
        {ScreenId::Level5, &TestLevelOf<ScreenId::Level5>::createScene},
    };
    for (const auto& standIn : kStandIns) {
        // Works on a copy of the entry, which must already be installed for the look-up to find
        // it.
        game::LevelEntry entry = *game::levelEntry(standIn.level);
        entry.createScene = standIn.factory;
        game::installLevel(entry);
    }
}

}  // namespace frame_test
