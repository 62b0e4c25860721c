// The game as a host drives it, whatever the host is (an Android app's GL view, a browser page):
// the host is created with its platform's services, its GL surface is made and resized, frames
// are drawn, raw touches and the back key arrive, the app goes away and comes back, and the host
// is destroyed. Each call maps onto the engine's app, view and input exactly as the desktop
// player maps its window's: the visible size follows the surface's pixels under the fixed-height
// policy, time away does not count, and the engine's own input rules apply (one finger, a touch
// cancelled by a trip to the background).
//
// Every call comes on the thread that owns the GL context.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "backends/gles/gles_renderer.h"
#include "engine/asset_files.h"
#include "engine/audio.h"
#include "engine/host_bridge.h"

namespace embed {

// What the platform gives the game. Whatever is left empty stays the engine's own: files from the
// folder on disk, the log on standard error, no sound, host calls written to the trace.
struct PlatformServices {
    std::string assetRoot;
    std::unique_ptr<engine::AssetFiles> files;
    std::FILE* logStream = stderr;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::HostBridge> hostBridge;
};

// The host's GL surface as the renderer's: as large as it last said; the host shows each frame.
class HostSurface : public gles::Surface {
  public:
    gles::PixelSize pixelSize() const override { return size_; }
    void present() override {}
    void setPixelSize(gles::PixelSize size) { size_ = size; }

  private:
    gles::PixelSize size_;
};

class GameHost {
  public:
    static GameHost& get();

    // A fresh launch of the game on these services. A second call ends the first game as
    // destroyed() does.
    void created(PlatformServices services);
    // A new GL context is current: whatever the old one held is gone with it.
    void surfaceCreated();
    // The surface's size in pixels; the first call after created() launches the game.
    void surfaceChanged(int width, int height);
    // One frame, `seconds` after the last one.
    void drawFrame(float seconds);
    // x and y in the surface's pixels, y down.
    void touch(engine::TouchPhase phase, float x, float y);
    void pause();
    void resume();
    void backKey();
    // The host is gone; its GL context may already be.
    void destroyed();

    bool isLaunched() const { return launched_; }

  private:
    GameHost() = default;
    void dropRenderer();

    game::GameApp delegate_;
    HostSurface surface_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    bool created_ = false;
    bool launched_ = false;
};

// A frame's time as the game takes it: a stall (a debugger, a slow surface) counts as a quarter
// of a second at most, as on the desktop, and nonsense counts as none.
float frameSeconds(float seconds);

}  // namespace embed
