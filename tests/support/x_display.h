// Real windows for tests, worked as a person works them: a virtual display of the test's own (an
// X server, Xvfb) with a window manager that minimises, restores and closes windows (openbox),
// xdotool for the mouse and the windows, and the player in a window on it writing its trace as
// it goes. scripts/install-deps.sh installs all three; a machine without them skips these tests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class XDisplay {
  public:
    // The first of the tools that is not on this machine; empty when all are.
    static std::string missingTool();
    // Starts the server and its window manager; nullptr, and why in `why`, when they do not
    // start.
    static std::unique_ptr<XDisplay> start(std::string* why);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N"
    const std::string& name() const { return name_; }
    // Runs xdotool with `args` (shell words) on this display: whether it succeeded, and what it
    // printed in `out`.
    bool xdotool(const std::string& args, std::string* out = nullptr) const;

  private:
    XDisplay() = default;
    std::string name_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

// The lines of a player's trace, and what they tell.
using TraceLines = std::vector<std::string>;
int linesWith(const TraceLines& trace, const std::string& text);
// How often the effect `file` has been played.
int plays(const TraceLines& trace, const std::string& file);
// The ids of the looped effects playing after the trace's last line.
std::vector<int> loopsPlaying(const TraceLines& trace);

// The player in a window on the display, with no sound device, its trace written line by line to
// trace.jsonl in `folder` (which is also where it runs).
class WindowedPlayer {
  public:
    WindowedPlayer(const XDisplay& display, const std::string& folder,
                   const std::vector<std::string>& args);
    ~WindowedPlayer();
    WindowedPlayer(const WindowedPlayer&) = delete;
    WindowedPlayer& operator=(const WindowedPlayer&) = delete;

    // Whether its window was shown; errors() says why not.
    bool started() const { return !window_.empty(); }
    // The window's id, for xdotool.
    const std::string& window() const { return window_; }
    // What the player wrote on its standard error.
    std::string errors() const;

    TraceLines trace() const;
    // Waits until `done` holds for the trace, at most `seconds`: whether it did.
    bool waitFor(const std::function<bool(const TraceLines&)>& done, double seconds) const;

    // Closes the window as a person does, with the window manager's close key, and waits for the
    // player to end: its exit status (-1 when it did not end by itself and had to be killed).
    int close();

  private:
    const XDisplay& display_;
    std::string folder_;
    pid_t pid_ = -1;
    std::string window_;
};

}  // namespace testing_support
