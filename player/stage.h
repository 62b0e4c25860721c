// Where the game runs: a window paced by the display, or a headless canvas with fixed 1/60 s
// frames as fast as the machine goes.
#pragma once

#include <optional>
#include <vector>

#include "backends/sdl/frame_capture.h"
#include "backends/sdl/window.h"
#include "engine/app.h"
#include "player/recorder.h"
#include "player/script.h"

namespace player {

class Stage {
  public:
    explicit Stage(engine::App& app) : app_(app) {}
    virtual ~Stage() = default;
    // Gives the game one input as a script says it (down, move, up or cancel at a design point,
    // key back, background, foreground) and runs the frame it takes (background takes none);
    // false once the player has been closed.
    bool play(const Command& input);
    // One scripted frame of 1/60 s; false once the player has been closed.
    virtual bool step() = 0;
    // After the script: `seconds` more of game time; without it a window plays until it is
    // closed and a headless run stops at once.
    virtual void playOn(std::optional<double> seconds) = 0;
    // The picture as it stands.
    virtual std::optional<sdl::FrameCapture> capture() = 0;

  protected:
    // Hears each input just before the game does.
    virtual void given(const Command&) {}
    // Gives the game an input, without its frame.
    void give(const Command& input);

    engine::App& app_;
};

// Frames are not drawn as they run (nothing would see them); a capture draws the picture the
// last frame left, on the renderer given.
class HeadlessStage : public Stage {
  public:
    HeadlessStage(engine::App& app, engine::CapturingRenderer& renderer)
        : Stage(app), renderer_(renderer) {}
    bool step() override;
    void playOn(std::optional<double> seconds) override;
    std::optional<sdl::FrameCapture> capture() override;

  private:
    engine::CapturingRenderer& renderer_;
};

// Scripted frames are 1/60 s of game time shown at the display's pace, with the person's input
// held back; afterwards frames follow the real clock and the mouse and keys play. With a
// recorder every frame is 1/60 s of game time, the person's input reaches the game one thing a
// frame as a script's does, and all of it is recorded.
class WindowStage : public Stage {
  public:
    WindowStage(engine::App& app, sdl::Window& window, SessionRecorder* recorder = nullptr)
        : Stage(app), window_(window), recorder_(recorder) {}
    bool step() override;
    void playOn(std::optional<double> seconds) override;
    std::optional<sdl::FrameCapture> capture() override;

  protected:
    void given(const Command& input) override;

  private:
    // A recorded session's frame: the next input waiting, if the frame may carry one, and the
    // frame.
    void playRecordedFrame();
    // What the person did, for a recorded session: a change of background or foreground at once,
    // the rest waiting for a frame of its own.
    void take(const sdl::PersonInput& input);
    // The frame and what it records.
    void runFrame();
    // Waits out the rest of a 1/60 s frame where presenting does not wait for the display.
    void pace();

    sdl::Window& window_;
    SessionRecorder* recorder_;
    bool closed_ = false;
    uint64_t frameStart_ = 0;
    engine::Size recordedFrame_;
    // A recorded session's person input waiting for its frame, and whether the coming frame is
    // the one a return to the foreground takes.
    std::vector<sdl::PersonInput> waiting_;
    bool foregroundFrame_ = false;
};

}  // namespace player
