// The tool panel: two slots, an icon in each. The icon of the tool to take now pulses; the
// icons are exchanged twice, when the pickers' and when the net's and trimmer's work is done.
#include "levels/kit/hints.h"
#include "levels/level3/garden_rows.h"

namespace game {
namespace {

constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 0.4f;
constexpr float kExchangeSeconds = 0.5f;

}  // namespace

// The level's own rows and places.
using namespace level3;

void LevelScreen_3::pulseIcon(engine::Sprite* icon) {
    kit::pulse(*this, icon, kPulseScale, kPulseSeconds);
}

void LevelScreen_3::offerTool(bool L::*flag, engine::Sprite* L::*icon) {
    this->*flag = true;
    pulseIcon(this->*icon);
}

void LevelScreen_3::exchangeTools(engine::Sprite* upperOut, engine::Sprite* lowerOut,
                                  engine::Sprite* upperIn, engine::Sprite* lowerIn) {
    const auto moveTo = [this](engine::Sprite* icon, float x, float y) {
        icon->runAction(engine::act::moveTo(kExchangeSeconds, designPoint(x, y)));
    };
    moveTo(upperOut, kOutOfPanelX, kUpperSlot.y);
    moveTo(lowerOut, kOutOfPanelX, kLowerSlot.y);
    moveTo(upperIn, kUpperSlot.x, kUpperSlot.y);
    moveTo(lowerIn, kLowerSlot.x, kLowerSlot.y);
}

void LevelScreen_3::ToolHidePhase1(float) {
    exchangeTools(laundryThumb, garbageThumb, netThumb, trimmerThumb);
    netStepEnabled[1] = true;
    pulseIcon(netThumb);
}

void LevelScreen_3::ToolHidePhase2(float) {
    exchangeTools(netThumb, trimmerThumb, spongeThumb, broomThumb);
    offerTool(&L::spongeEnabled, &L::spongeThumb);
}

}  // namespace game
