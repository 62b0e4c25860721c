// Frames saved as PNG files.
#pragma once

#include <string>

#include "backends/sdl/frame_capture.h"

namespace player {

// Writes the frame to `file`; false and the reason in `error` when it cannot.
bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error);

}  // namespace player
