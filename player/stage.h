// Where the game runs: a window paced by the display, or a headless canvas with fixed 1/60 s
// frames as fast as the machine goes.
#pragma once

#include <optional>

#include "backends/sdl/frame_capture.h"
#include "backends/sdl/window.h"
#include "engine/app.h"

namespace player {

class Stage {
  public:
    virtual ~Stage() = default;
    // One scripted frame of 1/60 s; false once the player has been closed.
    virtual bool step() = 0;
    // After the script: `seconds` more of game time; without it a window plays until it is
    // closed and a headless run stops at once.
    virtual void playOn(std::optional<double> seconds) = 0;
    // The picture as it stands.
    virtual std::optional<sdl::FrameCapture> capture() = 0;
};

// Frames are not drawn as they run (nothing would see them); a capture draws the picture the
// last frame left, on the renderer given.
class HeadlessStage : public Stage {
  public:
    HeadlessStage(engine::App& app, engine::CapturingRenderer& renderer)
        : app_(app), renderer_(renderer) {}
    bool step() override;
    void playOn(std::optional<double> seconds) override;
    std::optional<sdl::FrameCapture> capture() override;

  private:
    engine::App& app_;
    engine::CapturingRenderer& renderer_;
};

// Scripted frames are 1/60 s of game time shown at the display's pace, with the user's input
// held back; afterwards frames follow the real clock and the mouse and keys play.
class WindowStage : public Stage {
  public:
    WindowStage(engine::App& app, sdl::Window& window) : app_(app), window_(window) {}
    bool step() override;
    void playOn(std::optional<double> seconds) override;
    std::optional<sdl::FrameCapture> capture() override;

  private:
    // Waits out the rest of a 1/60 s frame where presenting does not wait for the display.
    void pace();

    engine::App& app_;
    sdl::Window& window_;
    bool closed_ = false;
    uint64_t frameStart_ = 0;
};

}  // namespace player
