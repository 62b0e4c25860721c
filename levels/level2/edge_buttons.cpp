// The buttons at the right edge: home, restart and next act as soon as they are touched; the two
// apply buttons wait off-screen until a finger's design is complete and then take home's place.
#include "levels/frame/ways_out.h"
#include "levels/kit/drag.h"
#include "levels/level2/level_screen_2.h"

namespace game {
namespace {

constexpr engine::Vec2 kHomePlace{963.0f, 640.0f};
constexpr engine::Vec2 kApplyAllPlace{963.0f, 640.0f};
constexpr engine::Vec2 kApplyOnePlace{963.0f, 520.0f};
// Off-screen right, on every aspect.
constexpr engine::Vec2 kHomeAway{1500.0f, 640.0f};
constexpr engine::Vec2 kApplyAllAway{1500.0f, 640.0f};
constexpr engine::Vec2 kApplyOneAway{1500.0f, 520.0f};

constexpr float kSlideSeconds = 0.2f;
constexpr int kButtonZ = 2;

}  // namespace

using L = LevelScreen_2;

TouchChecks<L> LevelScreen_2::edgeButtonChecks() {
    return {
        {nullptr, &L::homeButton, &L::tapHome},
        {nullptr, &L::restartButton, &L::tapRestart},
        {nullptr, &L::nextButton, &L::tapNext},
    };
}

void LevelScreen_2::buildEdgeButtons() {
    // clang-format off
    static constexpr SpriteRow<L> kEdgeButtons[] = {
        {slot<&L::homeButton>,     "homeButton",     "home_btn.png",         kHomePlace,       kButtonZ},
        {slot<&L::applyAllButton>, "applyAllButton", "apply_to_all_btn.png", kApplyAllAway,    kButtonZ},
        {slot<&L::applyOneButton>, "applyOneButton", "right_btn.png",        kApplyOneAway,    kButtonZ},
        {slot<&L::restartButton>,  "restartButton",  "restart.png",          {963.0f, 408.0f}, kButtonZ},
        {slot<&L::nextButton>,     "nextButton",     "next.png",             {963.0f, 300.0f}, kButtonZ},
    };
    // clang-format on
    build(kEdgeButtons);
}

// The press plays on through the fade: the change of screen does not wait for it. Apply-all stands
// where home comes back to; the second tap of a double tap on apply-all finds home there only
// just come under the finger, so it is not home's (Screen::touchOn).
void LevelScreen_2::tapHome() {
    runPressAnimation(homeButton);
    takeWayOut(*this, ScreenId::Level2, WayOut::Home);
}

void LevelScreen_2::tapRestart() {
    runPressAnimation(restartButton);
    takeWayOut(*this, ScreenId::Level2, WayOut::Restart);
}

void LevelScreen_2::tapNext() {
    runPressAnimation(nextButton);
    takeWayOut(*this, ScreenId::Level2, WayOut::Next);
}

void LevelScreen_2::BtnDeskIn() {
    kit::slideBack(*this, applyAllButton, kApplyAllPlace, kSlideSeconds);
    kit::slideBack(*this, applyOneButton, kApplyOnePlace, kSlideSeconds);
    kit::slideBack(*this, homeButton, kHomeAway, kSlideSeconds);
}

void LevelScreen_2::BtnDeskOut() {
    kit::slideBack(*this, homeButton, kHomePlace, kSlideSeconds);
    kit::slideBack(*this, applyAllButton, kApplyAllAway, kSlideSeconds);
    kit::slideBack(*this, applyOneButton, kApplyOneAway, kSlideSeconds);
}

}  // namespace game
