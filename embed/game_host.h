// The game as a host drives it, whatever the host is (an Android app's GL view, a browser page):
// the host is created with its platform's services, its GL surface is made and resized, frames
// are drawn, raw touches and the back key arrive, the app goes away and comes back, and the host
// is destroyed. Each call maps onto the engine's app, view and input exactly as the desktop
// player maps its window's: the visible size follows the surface's pixels under the fixed-height
// policy, time away does not count, and the engine's own input rules apply (one finger, a touch
// cancelled by a trip to the background).
//
// Threads. The game runs one call at a time, whichever thread makes it, so hosts need no locks
// of their own:
// - surfaceCreated, surfaceChanged and drawFrame make GL calls, so they belong to the GL thread:
//   the thread of the last surfaceCreated, where the host made its context current. The other
//   two from any other thread are refused, with one log line for each kind of refusal;
// - touches and the back key may come from any thread (an app's UI thread, say). They wait in a
//   queue of their own, never for a frame, and reach the game at the start of the next frame;
// - pause, resume, created, takeOver and destroyed may come from any thread. They wait for a
//   frame in progress to end and take effect before they return: when pause() returns, the touch
//   in progress has been cancelled and the sound is paused, even though no frame follows (a phone
//   stops its GL thread as soon as the app is paused). None of them makes a GL call.
// The host calls the game makes (showInterstitial and the rest) wait until the call that made
// them has let go of the game, and are then made in their order on that call's thread (the GL
// thread, for a frame): a host method may call back into the game, to pause it for a dialog of
// its own, say. The audio device is called with the game held, and must not call back.
//
// Owners. An app's activity may be replaced while the game runs: recreated for a change it does
// not take itself, or finished and followed by a new one before its own end has arrived. Each
// activity that creates the game, or takes over a running one, is its owner; only the latest owner
// ends it, so a late destroyed() from an activity that is gone leaves its successor's game alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// Who owns the running game (see Owners above); never 0, which stands for no one. Unique to this
// process: an owner kept in an activity's saved state from an earlier process matches no game of
// this one.
using Owner = int64_t;

class GameHost {
  public:
    static GameHost& get();

    // A fresh launch of the game on these services, and its owner. A game still running ends as
    // destroyed() ends it.
    Owner created(PlatformServices services);
    // The game `previous` owns, still running, goes on for a new owner, where it was (the same
    // screen in the same state); its surface and textures are made again by the next
    // surfaceCreated. The new owner, or 0 when `previous` owns no running game (the game ended,
    // or `previous` came from another process): the host then creates a fresh one.
    Owner takeOver(Owner previous);
    // A new GL context is current on this thread, which becomes the GL thread: whatever the old
    // context held is gone with it. Without a current context the call is refused, with one log
    // line, and the GL thread stays the one it was.
    void surfaceCreated();
    // The surface's size in pixels, each side at most kLargestSurface; the first call after
    // created() launches the game (away already if the host has paused it).
    void surfaceChanged(int width, int height);
    // One frame, `seconds` after the last one.
    void drawFrame(float seconds);
    // x and y in the surface's pixels, y down.
    void touch(engine::TouchPhase phase, float x, float y);
    void pause();
    void resume();
    void backKey();
    // The owner's host is gone for good; its GL context may already be. The game ends, unless it
    // has a newer owner.
    void destroyed(Owner owner);

    bool isLaunched() const;
    // A line of the host's own for the game's log, from any thread.
    void log(const std::string& line);
    // Runs `look` while the game stands still, for a host that reads its state from another
    // thread (a test, a debugging view). `look` must not call back into the host.
    void inspect(const std::function<void()>& look) const;

  private:
    enum Refusal {
        kRefusedSurfaceCreated,
        kRefusedSurfaceChanged,
        kRefusedDrawFrame,
        kRefusalKinds
    };
    struct PendingInput {
        bool isKey;
        engine::TouchPhase phase;
        float x, y;
    };
    struct HostCall {
        std::string classPath, method;
    };
    class QueuedHostBridge;
    class Held;

    GameHost() = default;
    Owner nextOwner();
    void dropRenderer();
    // Logs the first refusal of each kind.
    void refuse(Refusal kind, const char* call, const char* because);
    // Whether this call comes on the GL thread; the first refusal of each kind is logged.
    bool onGlThread(Refusal kind, const char* call);
    void queueInput(const PendingInput& input);
    // The input waiting since the last frame, handed to the app. The game lock is held.
    void deliverPendingInput();
    void setAcceptingInput(bool accepting);

    // The game: the engine's app, the renderer and everything below; one call at a time.
    mutable std::mutex gameMutex_;
    game::GameApp delegate_;
    HostSurface surface_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::thread::id glThread_;
    Owner owner_ = 0;
    Owner lastOwner_ = 0;
    // The platform's own bridge, and the calls the game made of it while held.
    std::shared_ptr<engine::HostBridge> hostBridge_;
    std::vector<HostCall> hostCalls_;
    bool created_ = false;
    bool launched_ = false;
    bool away_ = false;
    bool refused_[kRefusalKinds] = {};

    // Touches and keys on their way to the next frame; held only for a push or a swap.
    std::mutex inputMutex_;
    std::vector<PendingInput> pendingInput_;
    bool acceptingInput_ = false;
    bool inputOverflowLogged_ = false;
};

// The largest side of a surface the game takes, in pixels (larger than any phone's or tablet's
// screen); a larger size is taken as this.
constexpr int kLargestSurface = 16384;
// Input events that may wait for one frame; more are dropped (a host that sends touches but
// draws no frames).
constexpr size_t kMostPendingInput = 4096;

// A frame's time as the game takes it: a stall (a debugger, a slow surface) counts as a quarter
// of a second at most, as on the desktop, and nonsense counts as none.
float frameSeconds(float seconds);

}  // namespace embed
