#include "frame/test_levels.h"

namespace frame_test {

using game::ScreenId;

bool TestLevel::build(ScreenId level) {
    if (!initLayer()) return false;
    storeDesignScale();
    listenForTouches();
    picture = addSprite("picture", "Left_Hand.png", {512.0f, 384.0f}, 5);
    buildColumn(*game::levelFrameSettings(level));
    return true;
}

bool TestLevel::onTouchBegan() {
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
        default:
            return "PlainLevel_2";
    }
}

void installTestScreens() {
    game::setScreenFactory(ScreenId::Level1, &TestLevelOf<ScreenId::Level1>::createScene);
    game::setScreenFactory(ScreenId::Level2, &PlainLevel::createScene);
    game::setScreenFactory(ScreenId::Level3, &TestLevelOf<ScreenId::Level3>::createScene);
    game::setScreenFactory(ScreenId::Level4, &TestLevelOf<ScreenId::Level4>::createScene);
    game::setScreenFactory(ScreenId::Level5, &TestLevelOf<ScreenId::Level5>::createScene);
}

}  // namespace frame_test
