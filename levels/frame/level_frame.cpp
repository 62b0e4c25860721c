// What each level sets in the frame, and the three ways out of a level.
#include "levels/frame/level_frame.h"

namespace game {
namespace {

// Level 2 has no column.
// clang-format off
const FrameSettings kLevelFrames[] = {
    {ScreenId::Level1, 70.0f,  true},
    {ScreenId::Level3, 940.0f, true},
    {ScreenId::Level4, 940.0f, false},
    {ScreenId::Level5, 940.0f, false},
};
// clang-format on

}  // namespace

const FrameSettings* levelFrameSettings(ScreenId level) {
    for (const FrameSettings& row : kLevelFrames)
        if (row.level == level) return &row;
    return nullptr;
}

std::unique_ptr<engine::ImageButton> LevelFrame::frameButton(const char* picture,
                                                             Callback callback) {
    return engine::ImageButton::create(
        picture, picture, [this, callback](engine::ImageButton* b) { (this->*callback)(b); });
}

void LevelFrame::HomePopup(engine::ImageButton*) {
    takeWayOut(*this, settings_.level, WayOut::Home);
}

void LevelFrame::Restart(engine::ImageButton*) {
    takeWayOut(*this, settings_.level, WayOut::Restart);
}

void LevelFrame::goNext(engine::ImageButton*) {
    takeWayOut(*this, settings_.level, WayOut::Next);
}

void LevelFrame::scheduleLevelCompleted(float delay) {
    scheduleOnce("LevelCompleted", delay, [this](float elapsed) { LevelCompleted(elapsed); });
}

}  // namespace game
