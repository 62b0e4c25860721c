// --record: what is done in a window, written as a script the player reads, so that the same
// script played headless with --script goes through the same frames.
//
// The window plays its recorded session in fixed frames of 1/60 s of game time, as a script
// does, and gives the game at most one input a frame. Each input is written as it reaches the
// game (a touch phase at its design point, the back key, a trip to the background and back) and
// the frames that carried none as waits between them: a script's input takes the frame after it,
// `background` takes none.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "player/output_file.h"
#include "player/script.h"

namespace player {

class SessionRecorder {
  public:
    // Opens `target` for the script ("-" is standard output); nullptr and the reason in
    // `error` when it cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::string& target, std::string* error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The script's first lines: the frame the session is played in, and the options a replay
    // needs besides --headless, --size and --script (the renderer, say).
    void begin(engine::Size frame, const std::string& replayOptions);
    // An input given to the game now: down, move, up or cancel at a design point, key back,
    // background or foreground.
    void input(const Command& input);
    // A frame has run.
    void frame();
    // The view's frame has changed size: a replay, at one size, parts from the window here.
    void resized(engine::Size frame);
    bool wasResized() const { return resized_; }
    // Writes what is still held and the frames since the last input; false, and why in `error`,
    // when the script could not be written in full.
    bool finish(std::string* error = nullptr);

  private:
    explicit SessionRecorder(std::unique_ptr<LineOutput> file) : file_(std::move(file)) {}
    // Writes the input held back (a move may yet repeat) and the wait since it.
    void writeHeld();
    void writeWait();

    std::unique_ptr<LineOutput> file_;
    std::optional<Command> held_;
    // Whether the next frame is the one the last input takes.
    bool frameTaken_ = false;
    long long idleFrames_ = 0;
    bool resized_ = false;
};

// The shortest `wait` that runs exactly `frames` frames of 1/60 s (at most an hour: more frames
// need more waits).
Command waitFor(long long frames);

}  // namespace player
