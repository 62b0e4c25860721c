/*
 * Runs the game headless on a reset process state, with the caller's screens installed before
 * launch, and finds the screen shown and its emitters.
 */
#include "support/game_session.h"

namespace testing_support {

GameSession::GameSession(engine::Size windowPixels, ScreenInstaller install)
    : headless::Session(windowPixels, MAKEOVER_ASSETS_DIR) {
    game::resetProcessState();
    install();
}

bool GameSession::launch() {
    return headless::Session::launch(delegate_);
}

void GameSession::finishScreenChange() {
    // Stops after 120 frames even if the change is still going on, so a stuck change cannot hang a
    // test.
    for (int i = 0; i < 120 && app().isChangingScene(); ++i)
        frames(1);
}

std::vector<engine::ParticleEmitter*> emittersOf(const game::Screen& screen) {
    std::vector<engine::ParticleEmitter*> found;
    // Looks at direct children only; an emitter nested deeper is not found.
    for (engine::Node* child : screen.children())
        if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(child)) found.push_back(emitter);
    return found;
}

game::Screen* GameSession::screen() const {
    engine::Scene* scene = engine::App::get().currentScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<game::Screen*>(scene->children().front());
}

}  // namespace testing_support
