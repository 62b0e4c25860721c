// What an Android app drives through its Java glue class com.makeover.game.GameLib: the activity
// is created, its GL view's surface is created and changed, frames are drawn, touches and the
// back key arrive, the app pauses and resumes, the activity is destroyed. Each call maps onto the
// engine's app, view and input exactly as the desktop player maps its window's: the visible
// size follows the view's pixels under the fixed-height policy, time in the background does not
// count, and pausing and resuming go through the game's app delegate (music and effects with
// them).
//
// Every call comes on the GL view's rendering thread (the Java side queues its touches and
// lifecycle calls there), so the engine stays on one thread as it expects.
#pragma once

#include <memory>
#include <string>

#include "app/game_app.h"
#include "backends/gles/gles_renderer.h"

namespace android_backend {

// The phone's GL view as the renderer's surface: as large as it last said; it swaps by itself.
class ViewSurface : public gles::Surface {
  public:
    gles::PixelSize pixelSize() const override { return size_; }
    void present() override {}
    void setPixelSize(gles::PixelSize size) { size_ = size; }

  private:
    gles::PixelSize size_;
};

class GameLib {
  public:
    static GameLib& get();

    // The activity is created: a fresh launch of the game, its files under `assetRoot`. A second
    // call ends the first game as destroyed() does.
    void created(const std::string& assetRoot);
    // A new GL context is current: whatever the old one held is gone with it.
    void surfaceCreated();
    // The view's size in pixels; the first call after created() launches the game.
    void surfaceChanged(int width, int height);
    // One frame, `seconds` after the last one.
    void drawFrame(float seconds);
    // x and y in the view's pixels, y down.
    void touch(engine::TouchPhase phase, float x, float y);
    void pause();
    void resume();
    void backKey();
    // The activity is gone; its GL context may already be.
    void destroyed();

    bool isLaunched() const { return launched_; }

  private:
    GameLib() = default;
    void dropRenderer();

    game::GameApp delegate_;
    ViewSurface surface_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    bool created_ = false;
    bool launched_ = false;
    bool paused_ = false;
    bool touching_ = false;
    engine::Vec2 lastTouch_;
};

// A frame's time as the game takes it: a stall (a debugger, a slow surface) counts as a quarter
// of a second at most, as on the desktop, and nonsense counts as none.
float frameSeconds(float seconds);

}  // namespace android_backend
