// The pixels of one drawn frame (the engine's, under the name the desktop code knows).
#pragma once

#include "engine/frame_capture.h"

namespace sdl {

using FrameCapture = engine::FrameCapture;

}  // namespace sdl
