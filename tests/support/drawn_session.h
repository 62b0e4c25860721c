// The whole game drawn as a window draws it: every frame by the software renderer into a canvas
// in memory, so pictures become textures and let them go as in a windowed game. Scripts play on
// it through the player's own script runner.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "backends/sdl/offscreen_canvas.h"
#include "player/stage.h"
#include "support/game_session.h"

namespace testing_support {

class DrawnSession : public GameSession {
  public:
    explicit DrawnSession(engine::Size windowPixels,
                          ScreenInstaller install = game::installScreens);
    ~DrawnSession();

    // Whether the canvas could be made (else `error` says why and nothing is drawn).
    bool ready() const { return canvas_ != nullptr; }
    const std::string& error() const { return error_; }
    // Where a script's frames run: each one drawn.
    player::Stage& stage() { return *stage_; }

  private:
    std::string error_;
    std::unique_ptr<sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<player::Stage> stage_;
};

// The process's resident memory, from the kernel's own count (/proc/self/statm).
size_t residentBytes();

}  // namespace testing_support
