// The engine's live counts in words, for the long sessions' reports: "nodes 120, actions 14, ..."
// and, between two counts, only what moved: "nodes 120 -> 121".
#pragma once

#include <string>

#include "engine/app.h"

namespace testing_support {

enum class CountGroup {
    All,
    // What belongs to the screens: nodes, actions, waiting callbacks, listeners, looped effects.
    Screens,
    // What the picture cache holds, up to its budget on purpose: textures, pictures, their bytes.
    PictureCache,
};

std::string describe(const engine::LiveCounts& c);
std::string differences(const engine::LiveCounts& before, const engine::LiveCounts& after,
                        CountGroup group = CountGroup::All);

}  // namespace testing_support
