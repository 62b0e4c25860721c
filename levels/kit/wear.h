// Rubbing work counted in a patch's opacity (the cement tool's patches, the sponge's algae, the
// broom's dirt): every move that rubs a patch takes 3 off its opacity, a burst is due when 3
// are left, and the move after that wipes it away.
#pragma once

#include "engine/node.h"

namespace game::kit {

enum class Wear {
    Fading,      // lighter by 3
    NearlyGone,  // lighter by 3 and now at exactly 3: the level sets off its burst
    Gone,        // it had 3 or less: now at 0, and the level counts it done (again, if it was)
};

// One rubbing move on `patch`.
Wear wearAway(engine::Node* patch);

}  // namespace game::kit
