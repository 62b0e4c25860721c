// A frame as a PNG file's bytes, made for speed: zlib's fastest level over rows that each
// store the difference from the pixel to their left. A screenshot of 1920 x 1080 takes a few
// tens of milliseconds this way, against more than a tenth of a second for stb's writer at
// its fastest.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/frame_capture.h"

namespace player {

// The frame as an 8-bit RGB PNG (a frame on screen is opaque); empty when it cannot be made.
std::vector<uint8_t> encodePng(const engine::FrameCapture& frame);

}  // namespace player
