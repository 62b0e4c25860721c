// Small screens for trying the level frame before the real levels exist: a level with one
// picture its own touch handler counts, and a level without a column.
#pragma once

#include <string>

#include "app/screen_factory.h"
#include "levels/frame/level_frame.h"

namespace frame_test {

// A level with the frame of `level`'s row and a picture at the centre of the canvas.
class TestLevel : public game::LevelFrame {
  public:
    engine::Sprite* picture = nullptr;
    int pictureTouches = 0;

    // As a level does when its last task is done.
    void finishAfter(float delay) { scheduleLevelCompleted(delay); }
    // A level's own popups lock and release the column.
    void lockForPopup() { lockColumn(); }
    void releasePopupLock() { unlockColumn(); }

  protected:
    bool build(game::ScreenId level);
    bool onTouchBegan() override;
};

template <game::ScreenId Id>
class TestLevelOf : public TestLevel {
  public:
    static std::unique_ptr<engine::Scene> createScene() {
        return game::createScreenScene<TestLevelOf>();
    }
    const char* screenName() const override { return name().c_str(); }
    bool init() override { return build(Id); }

    static const std::string& name() {
        static const std::string n = "TestLevel_" + std::to_string(static_cast<int>(Id) - 1);
        return n;
    }
};

// A level with no frame at all, where level 4's next button leads.
class PlainLevel : public game::Screen {
  public:
    static std::unique_ptr<engine::Scene> createScene() {
        return game::createScreenScene<PlainLevel>();
    }
    const char* screenName() const override { return "PlainLevel_2"; }
    bool init() override { return initLayer(); }
};

// The name a screen of that id shows after a change of screen.
std::string expectedScreenName(game::ScreenId id);

// Registers the test levels under Level1, Level3, Level4, Level5 and the plain level under
// Level2; the game's own home screen stays.
void installTestScreens();

}  // namespace frame_test
