/*
 * Drives the engine through the phone's life cycle: created, then surfaceCreated, then
 * surfaceChanged, whose first usable size launches the game. Frames, touches, pauses and the back
 * key are ignored until that launch, and a repeated pause or resume does nothing. The renderer is
 * remade for each new surface, while the engine and its running scene carry on.
 */
#include "backends/android/game_lib.h"

#include <algorithm>
#include <cmath>

#include "backends/android/android_platform.h"
#include "engine/log.h"
#include "game/screen_list.h"

namespace android_backend {
namespace {

constexpr float kLongestFrame = 0.25f;

}  // namespace

// Keeps a bad or long step from the game: NaN, infinity and negative times give 0, 0.016 passes
// unchanged, and a 3 s stall counts as 0.25 s.
float frameSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return 0.0f;
    return std::min(seconds, kLongestFrame);
}

GameLib& GameLib::get() {
    static GameLib lib;
    return lib;
}

void GameLib::created(const std::string& assetRoot) {
    // A second start without an end in between first tears the old one down, so the launch, pause
    // and touch flags start clear.
    if (created_) destroyed();
    engine::App& app = engine::App::get();
    app.reset();
    game::resetProcessState();
    game::installScreens();
    app.assets().setRoot(assetRoot);
    usePlatformServices(app);
    created_ = true;
}

void GameLib::surfaceCreated() {
    if (!created_) return;
    // A context made before this one died with its surface, and every texture with it.
    dropRenderer();
    std::string error;
    renderer_ = gles::GlesRenderer::create(surface_, &error);
    if (!renderer_) engine::log("renderer: cannot draw with OpenGL ES 2: %s", error.c_str());
    engine::App::get().setRenderer(renderer_.get());
}

void GameLib::surfaceChanged(int width, int height) {
    if (!created_ || width <= 0 || height <= 0) return;
    surface_.setPixelSize({width, height});
    engine::App& app = engine::App::get();
    engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    // After the launch a new size only resizes the view; the delegate is not set nor the game
    // launched again.
    if (launched_) {
        app.view()->setFrameSize(pixels);
        return;
    }
    // The app's view is there before the game launches, so the game makes none of its own.
    app.setView(std::make_unique<engine::View>("", pixels));
    app.setDelegate(&delegate_);
    launched_ = app.launch();
}

void GameLib::drawFrame(float seconds) {
    if (!launched_ || paused_) return;
    engine::App::get().frame(frameSeconds(seconds));
}

void GameLib::touch(engine::TouchPhase phase, float x, float y) {
    if (!launched_ || paused_) return;
    bool begins = phase == engine::TouchPhase::Began;
    // One finger at a time: a second begin, or the rest of a touch that never began, is dropped.
    if (begins ? touching_ : !touching_) return;
    // A begin or a move leaves the finger down; an end or a cancel lifts it, so the next begin is
    // accepted.
    touching_ = begins || phase == engine::TouchPhase::Moved;
    lastTouch_ = {x, y};
    engine::App::get().queueTouch(phase, lastTouch_);
}

void GameLib::pause() {
    if (!launched_ || paused_) return;
    paused_ = true;
    engine::App& app = engine::App::get();
    // Touches are dropped while paused, so the finger's own end would never arrive. The cancel
    // closes the touch at its last point, and clearing the flag lets a new one begin after the
    // resume.
    if (touching_) {
        touching_ = false;
        app.queueTouch(engine::TouchPhase::Cancelled, lastTouch_);
    }
    app.enterBackground();
}

void GameLib::resume() {
    if (!launched_ || !paused_) return;
    paused_ = false;
    engine::App::get().enterForeground();
}

void GameLib::backKey() {
    if (!launched_ || paused_) return;
    engine::App::get().queueKeyReleased(engine::Key::Back);
}

void GameLib::destroyed() {
    if (!created_) return;
    dropRenderer();
    engine::App::get().reset();
    created_ = launched_ = paused_ = touching_ = false;
}

void GameLib::dropRenderer() {
    if (!renderer_) return;
    // The engine was given a bare pointer, so it must let go before the renderer is destroyed.
    engine::App::get().setRenderer(nullptr);
    renderer_->abandonContext();
    renderer_.reset();
}

}  // namespace android_backend
