// The two apply buttons, which come in once a finger's design is complete.
#include "levels/level2/nail_shop_tasks.h"

namespace game {
namespace {

using L = LevelScreen_2;

}  // namespace

NailShopChecks applyButtonChecks() {
    return {
        {nullptr, &L::applyAllButton, &L::tapApplyAll},
        {nullptr, &L::applyOneButton, &L::tapApplyOne},
    };
}

void LevelScreen_2::tapApplyAll() {
    engine::log("apply to all");
}

void LevelScreen_2::tapApplyOne() {
    engine::log("apply to one");
}

}  // namespace game
