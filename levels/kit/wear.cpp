/*
 * Lowers a patch's opacity by a fixed step and reports how worn it is.
 */
#include "levels/kit/wear.h"

namespace game::kit {
namespace {

constexpr int kWearPerMove = 3;

}  // namespace

Wear wearAway(engine::Node* patch) {
    if (patch->opacity() <= kWearPerMove) {
        patch->setOpacity(0);
        return Wear::Gone;
    }
    patch->setOpacity(patch->opacity() - kWearPerMove);
    // Exactly 3 is reached from multiples of 3 such as 255; 100 ends 4, 1, 0 and skips NearlyGone.
    return patch->opacity() == kWearPerMove ? Wear::NearlyGone : Wear::Fading;
}

}  // namespace game::kit
