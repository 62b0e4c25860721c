// The pixels of one drawn frame.
#pragma once

#include <cstdint>
#include <vector>

namespace sdl {

struct FrameCapture {
    int width = 0;
    int height = 0;
    // RGBA8, row 0 at the top.
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

}  // namespace sdl
