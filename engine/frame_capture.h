// The pixels of one drawn frame, and the renderers that can read their frames back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class App;

struct FrameCapture {
    int width = 0;
    int height = 0;
    // RGBA8, row 0 at the top.
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

class CapturingRenderer : public Renderer {
  public:
    // The next frame's pixels are read just before it is shown.
    virtual void captureNextFrame() = 0;
    virtual std::optional<FrameCapture> takeCapture() = 0;
};

// Draws the app's current picture once through `renderer` and returns its pixels.
std::optional<FrameCapture> captureFrame(App& app, CapturingRenderer& renderer);

}  // namespace engine
