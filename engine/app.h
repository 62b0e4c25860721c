// The app: its view, the running scene and its changes, the frame loop, input delivery and the
// process-wide services (pictures, audio, host bridge, log and trace).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/finger_memory.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_host.h"
#include "engine/trace.h"

namespace engine {

// One frame of a fixed clock: what headless runs, scripts and a test's frame-locked page step by.
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

enum class ResolutionPolicy {
    // The visible height is the design height; the width follows the screen's aspect.
    FixedHeight,
};

// The surface the app draws on: its pixel size and the design resolution laid over it.
//
// A scene is laid out for the frame size it was made for. When the frame changes under it (a
// window resized, a phone turned, a browser canvas resized), the running scene is shown whole,
// scaled to fit and centred with bars, and touches reach it through the same transform; a scene
// made afterwards is laid out for the new size.
class View {
  public:
    View(std::string title, Size framePixels);

    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size pixels);
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    // The visible area in drawing units (e.g. 1366 x 768 on a 16:9 screen) of a scene made now.
    Size visibleSize() const { return visibleSizeFor(frame_); }
    // ... and of a scene laid out for a frame of `layoutPixels`.
    Size visibleSizeFor(Size layoutPixels) const;
    Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }

    // Drawing coordinates (units, y up) of a scene laid out for `layoutPixels` to the frame's
    // pixels (y down), and back.
    Affine drawingToPixels(Size layoutPixels) const;
    Vec2 toDrawing(Vec2 pixels, Size layoutPixels) const;
    // The same for a scene laid out for the frame as it is now.
    Affine drawingToPixels() const { return drawingToPixels(frame_); }
    Vec2 toDrawing(Vec2 pixels) const { return toDrawing(pixels, frame_); }
    Vec2 toPixels(Vec2 drawing) const { return drawingToPixels().apply(drawing); }

  private:
    Affine fitInFrame(Size layoutPixels) const;

    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
};

// What the game implements: the app's lifecycle calls.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    // Before the view exists: the drawing-surface attributes.
    virtual void initSurfaceAttributes() {}
    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void enteringForeground() = 0;
};

// What a backend may do when the app asks for a view (open a window, say).
using ViewFactory = std::function<std::unique_ptr<View>(const std::string& title)>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What the engine holds right now, for checking that a long session ends where it began.
struct LiveCounts {
    size_t nodes = 0;
    size_t actions = 0;
    size_t callbacks = 0;  // one-shot callbacks waiting
    size_t listeners = 0;  // touch and key listeners
    size_t textures = 0;   // kept by the renderer
    size_t pictures = 0;   // picture objects alive
    size_t decodedPictures = 0;
    size_t cachedPictures = 0;
    size_t pictureBytes = 0;  // what the cached pictures cost decoded
    size_t loopingEffects = 0;

    bool operator==(const LiveCounts& o) const;
    bool operator!=(const LiveCounts& o) const { return !(*this == o); }
};

// The app plays the scenes (it is their SceneHost) and wires the services below it together: the
// process's assets, the audio that plays from them, the trace channel and the log.
class App : public SceneHost {
  public:
    static App& get();

    // Back to a new process: no view, no scene, no delegate, empty caches, time 0, ids from 1.
    void reset();

    // --- Start-up and lifecycle ------------------------------------------------------------
    void setDelegate(AppDelegate* delegate) { delegate_ = delegate; }
    AppDelegate* delegate() const { return delegate_; }
    // Runs the delegate's surface attributes and launch-finished calls.
    bool launch();
    // The app goes away and comes back. Hosts may say so as often as their events do: the game
    // hears each change once. Going away takes the touch in progress from the screens at once
    // (they hear it cancelled before the sound pauses) and drops the input still waiting; input
    // that arrives while the app is away is not the game's.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    void setSurfaceAttributes(const SurfaceAttributes& a) { surface_ = a; }
    const SurfaceAttributes& surfaceAttributes() const { return surface_; }

    // --- View ------------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    void setViewFactory(ViewFactory f) { viewFactory_ = std::move(f); }
    // Makes the view through the backend's factory (or a plain one of the default frame size).
    View* createView(const std::string& title);
    void setDefaultFrameSize(Size pixels) { defaultFrame_ = pixels; }
    // The visible size a screen built now lays itself out for.
    Size visibleSize() const override;
    Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
    // The frame size a scene was laid out for (the view's frame when the app took it), and the
    // visible size it covers.
    Size layoutOf(const Scene* scene) const;
    Size visibleSizeOf(const Scene* scene) const;
    // A view location to drawing coordinates of the running scene, and back.
    Vec2 toDrawing(Vec2 viewPixels) const;
    Vec2 toViewPixels(Vec2 drawing) const;

    // --- Scenes ----------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene through a fade through black of `fadeSeconds`. Asked several
    // times before the fade starts, the last request wins.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds = 0.5f);
    Scene* runningScene() const { return running_.get(); }
    // The scene being entered while a fade runs (or waits to start), else nullptr.
    Scene* incomingScene() const;
    // The scene the player is or will be looking at: the incoming one during a change.
    Scene* currentScene() const;
    bool isChangingScene() const { return incoming_ || pending_; }
    // The scene the player plays: the running one, until a change to another starts (from then
    // on the old one is only drawn as it fades); nullptr during a fade.
    Scene* playingScene() const override { return incoming_ ? nullptr : running_.get(); }

    // --- Frame loop ------------------------------------------------------------------------
    void startLoop();
    void stopLoop();
    bool isLoopRunning() const { return loopRunning_; }
    // One frame of dt seconds: input, actions, one-shot callbacks, drawing. Nothing happens
    // while the loop is stopped.
    void frame(float dt);
    double time() const { return time_; }
    uint64_t frameCount() const { return frames_; }

    // --- Input (delivered at the start of the next frame) ----------------------------------
    // Hosts feed raw events here and keep no rules of their own: one touch at a time (a second
    // begin, or the rest of a touch that never began, is nobody's), a change of screen or a trip
    // to the background cancels the touch in progress, and nothing reaches screens that change.
    void queueTouch(TouchPhase phase, Vec2 viewPixels);
    void queueKeyReleased(Key key);
    // Whether the last touch brought the node under the finger only just now: it takes no touch
    // there yet (menus and screens ask before they hit-test; engine/finger_memory.h).
    bool cameUnderFingerLately(const Node& node) const override;

    // --- Drawing ---------------------------------------------------------------------------
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Draws the current picture (also used for screenshots outside the frame loop).
    void draw();

    // --- Services --------------------------------------------------------------------------
    Assets& assets() { return engine::assets(); }
    Audio& audio() { return audio_; }
    HostBridge& host();
    void setHostBridge(std::unique_ptr<HostBridge> bridge) { host_ = std::move(bridge); }

    using TraceSink = TraceChannel::Sink;
    // Every event of the trace channel, stamped with the app's game time.
    void setTraceSink(TraceSink sink) { traceChannel().setSink(std::move(sink)); }
    void emit(TraceEvent event) { traceChannel().emit(std::move(event)); }
    // Where log lines are written besides the trace (stderr by default; nullptr for none).
    void setLogStream(std::FILE* stream) { engine::setLogStream(stream); }
    void logLine(const std::string& text) { engine::logLine(text); }

    LiveCounts liveCounts() const;

    // Nodes detached during a frame live until the frame is over.
    void retire(std::unique_ptr<Node> node) override;

    ~App();

  private:
    App();
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        Vec2 pixels;
        Key key;
    };

    void startPendingChange();
    void cancelTouchInProgress();
    // Whether a node's listeners hear input now: in the running scene and not paused.
    bool isServed(const Node* node) const;
    void deliverInput();
    void deliverTouch(const QueuedInput& in);
    void deliverKey(Key key);
    enum class Callbacks { Fire, Held };
    void updateScene(Scene* scene, float dt, Callbacks callbacks);
    void advanceFade(float dt);
    void flushRetired();
    // A scene the app takes is laid out for the view's frame as it is then.
    void takeLayout(Scene& scene) const;

    AppDelegate* delegate_ = nullptr;
    SurfaceAttributes surface_;
    std::unique_ptr<View> view_;
    ViewFactory viewFactory_;
    Size defaultFrame_{1024.0f, 768.0f};

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> incoming_;
    std::unique_ptr<Scene> pending_;
    float pendingFade_ = 0.5f;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;

    bool loopRunning_ = false;
    bool freshStart_ = true;
    bool inBackground_ = false;
    double time_ = 0.0;
    uint64_t frames_ = 0;

    std::vector<QueuedInput> input_;
    // The listeners that claimed the touch in progress.
    std::vector<Node*> claimed_;
    bool touchActive_ = false;
    Touch lastTouch_;
    FingerMemory finger_;

    Renderer* renderer_ = nullptr;
    // The frame being drawn, handed to the renderer once it is complete.
    DrawList drawList_;
    Audio audio_{engine::assets()};
    std::unique_ptr<HostBridge> host_;
    std::vector<std::unique_ptr<Node>> retired_;
};

}  // namespace engine
