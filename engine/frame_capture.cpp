/*
 * Swaps the capturing renderer in for one draw, arming it first, and restores the previous
 * renderer before returning.
 */
#include "engine/frame_capture.h"

#include "engine/app.h"

namespace engine {

std::optional<FrameCapture> captureFrame(App& app, CapturingRenderer& renderer) {
    Renderer* previous = app.renderer();
    app.setRenderer(&renderer);
    renderer.captureNextFrame();
    app.draw();
    app.setRenderer(previous);
    return renderer.takeCapture();
}

}  // namespace engine
