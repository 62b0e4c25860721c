// Tests that open SDL use its invisible drivers: no display and no sound card needed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace player_testing {

inline void useInvisibleSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace player_testing
