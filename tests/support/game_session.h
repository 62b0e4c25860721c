// A headless run of the whole game, as a fresh process: screens installed, sound on, the
// content pack as assets.
#pragma once

#include <vector>

#include "app/game_app.h"
#include "app/screen.h"
#include "backends/headless/session.h"
#include "engine/particles.h"
#include "game/screen_list.h"

namespace testing_support {

// What fills the table of screens: the game's own, or a test's.
using ScreenInstaller = void (*)();

class GameSession : public headless::Session {
  public:
    explicit GameSession(engine::Size windowPixels = {1024.0f, 768.0f},
                         ScreenInstaller install = game::installScreens);

    // Starts the game as the engine would at launch: the home screen runs.
    bool launch();
    // Runs frames until a change of screen in progress has ended.
    void finishScreenChange();

    // The screen of the scene being shown (or entered).
    game::Screen* screen() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

  private:
    game::GameApp delegate_;
};

// The particle emitters among a screen's children, in drawing order.
std::vector<engine::ParticleEmitter*> emittersOf(const game::Screen& screen);
}  // namespace testing_support
