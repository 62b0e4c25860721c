// The frame's settings of each level, and the three ways out of a level.
#include "levels/frame/level_frame.h"

namespace game {

// Null both for a level not installed and for one without a column. The pointer leads into the
// installed list, so don't keep it across installLevel or clearLevels.
const FrameSettings* levelFrameSettings(ScreenId level) {
    const LevelEntry* entry = levelEntry(level);
    return entry && entry->frame ? &*entry->frame : nullptr;
}

std::unique_ptr<engine::ImageButton> LevelFrame::frameButton(const char* picture,
                                                             Callback callback) {
    // The callback holds a bare this, so the button must not be tapped after the frame is gone.
    return engine::ImageButton::create(
        picture, picture, [this, callback](engine::ImageButton* b) { (this->*callback)(b); });
}

void LevelFrame::HomePopup(engine::ImageButton*) {
    // level_ is Level1 until buildColumn sets it.
    takeWayOut(*this, level_, WayOut::Home);
}

void LevelFrame::Restart(engine::ImageButton*) {
    takeWayOut(*this, level_, WayOut::Restart);
}

void LevelFrame::goNext(engine::ImageButton*) {
    takeWayOut(*this, level_, WayOut::Next);
}

void LevelFrame::scheduleLevelCompleted(float delay) {
    schedule(&LevelFrame::LevelCompleted, delay);
}

}  // namespace game
