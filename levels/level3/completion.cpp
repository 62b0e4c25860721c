// The end of the level: when the broom is let go with the last dirt patch gone, the panel and
// its icons leave and the completion popup follows.
#include "levels/level3/garden_rows.h"

namespace game {
namespace {

// The icons leave a little higher than their slots.
constexpr engine::Vec2 kSpongeLeaves{-70.0f, 490.0f};
constexpr engine::Vec2 kBroomLeaves{-70.0f, 266.0f};
constexpr float kLeaveSeconds = 0.5f;
// Off the left edge, at once.
constexpr engine::Vec2 kPanelAway{-71.72554f, 365.031525f};
constexpr float kPopupDelay = 0.5f;

}  // namespace

// Runs after the broom's own end of task: its flag is down and its icon has stopped pulsing.
void LevelScreen_3::finishLevel() {
    spongeEnabled = false;
    spongeThumb->runAction(engine::act::moveTo(kLeaveSeconds, designPoint(kSpongeLeaves)));
    broomThumb->runAction(engine::act::moveTo(kLeaveSeconds, designPoint(kBroomLeaves)));
    toolPanel->setPosition(designPoint(kPanelAway));
    scheduleLevelCompleted(kPopupDelay);
}

}  // namespace game
