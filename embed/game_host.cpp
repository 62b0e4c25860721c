#include "embed/game_host.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "game/screen_list.h"

namespace embed {
namespace {

constexpr float kLongestFrame = 0.25f;

}  // namespace

float frameSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return 0.0f;
    return std::min(seconds, kLongestFrame);
}

GameHost& GameHost::get() {
    static GameHost host;
    return host;
}

void GameHost::created(PlatformServices services) {
    if (created_) destroyed();
    engine::App& app = engine::App::get();
    app.reset();
    game::resetProcessState();
    game::installScreens();
    app.assets().setRoot(services.assetRoot);
    if (services.files) app.assets().setFiles(std::move(services.files));
    app.setLogStream(services.logStream);
    if (services.audio) app.audio().setDevice(std::move(services.audio));
    if (services.hostBridge) app.setHostBridge(std::move(services.hostBridge));
    created_ = true;
}

void GameHost::surfaceCreated() {
    if (!created_) return;
    // A context made before this one died with its surface, and every texture with it.
    dropRenderer();
    std::string error;
    renderer_ = gles::GlesRenderer::create(surface_, &error);
    if (!renderer_) engine::log("renderer: cannot draw with OpenGL ES 2: %s", error.c_str());
    engine::App::get().setRenderer(renderer_.get());
}

void GameHost::surfaceChanged(int width, int height) {
    if (!created_ || width <= 0 || height <= 0) return;
    surface_.setPixelSize({width, height});
    engine::App& app = engine::App::get();
    engine::Size pixels{static_cast<float>(width), static_cast<float>(height)};
    if (launched_) {
        app.view()->setFrameSize(pixels);
        return;
    }
    // The host's surface is there before the game launches, so the game makes no view of its own.
    app.setView(std::make_unique<engine::View>("", pixels));
    app.setDelegate(&delegate_);
    launched_ = app.launch();
}

void GameHost::drawFrame(float seconds) {
    if (!launched_) return;
    engine::App::get().frame(frameSeconds(seconds));
}

void GameHost::touch(engine::TouchPhase phase, float x, float y) {
    if (!launched_) return;
    engine::App::get().queueTouch(phase, {x, y});
}

void GameHost::pause() {
    if (launched_) engine::App::get().enterBackground();
}

void GameHost::resume() {
    if (launched_) engine::App::get().enterForeground();
}

void GameHost::backKey() {
    if (launched_) engine::App::get().queueKeyReleased(engine::Key::Back);
}

void GameHost::destroyed() {
    if (!created_) return;
    dropRenderer();
    engine::App::get().reset();
    created_ = launched_ = false;
}

void GameHost::dropRenderer() {
    if (!renderer_) return;
    engine::App::get().setRenderer(nullptr);
    renderer_->abandonContext();
    renderer_.reset();
}

}  // namespace embed
