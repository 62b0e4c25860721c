// What each level sets in the frame, and the three ways out of a level.
#include "levels/frame/level_frame.h"

namespace game {
namespace {

// The next buttons lead along the level chain 1 -> 3 -> 4 -> 2 -> 5; level 2 has no column.
const FrameSettings kLevelFrames[] = {
    {ScreenId::Level1, 70.0f, ScreenId::Level3, true},
    {ScreenId::Level3, 940.0f, ScreenId::Level4, true},
    {ScreenId::Level4, 940.0f, ScreenId::Level2, false},
    {ScreenId::Level5, 940.0f, std::nullopt, false},
};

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
    clickedSound();
    changeScreen(ScreenId::Home);
}

void LevelFrame::Restart(engine::ImageButton*) {
    clickedSound();
    changeScreen(settings_.level);
}

void LevelFrame::goNext(engine::ImageButton*) {
    clickedSound();
    if (settings_.next) changeScreen(*settings_.next);
}

void LevelFrame::scheduleLevelCompleted(float delay) {
    scheduleOnce("LevelCompleted", delay, [this](float elapsed) { LevelCompleted(elapsed); });
}

}  // namespace game
