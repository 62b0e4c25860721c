/*
 * Answers the engine's start-up and background calls: it fixes the surface format, brings up the
 * view and the first scene, and stops and restarts the frame loop, with the sound following only
 * while the switch is on.
 */
#include "app/game_app.h"

#include "app/screen.h"
#include "app/screen_table.h"
#include "app/sound_switch.h"

namespace game {

void GameApp::initSurfaceAttributes() {
    engine::SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisampling = 0;
    engine::App::get().setSurfaceAttributes(a);
}

bool GameApp::launchFinished() {
    engine::App& app = engine::App::get();
    if (!app.view()) app.createView("Tutorial");
    app.view()->setDesignResolution({kDesignWidth, kDesignHeight},
                                    engine::ResolutionPolicy::FixedHeight);
    preloadEffects();
    // buildScreen looks Home up in the screen table, so its factory must have been entered before
    // the launch.
    app.runWithScene(buildScreen(ScreenId::Home));
    return true;
}

void GameApp::enteredBackground() {
    engine::App& app = engine::App::get();
    app.stopLoop();
    if (MUSIC == 1) {
        app.audio().pauseBackgroundMusic();
        app.audio().pauseAllEffects();
    }
}

void GameApp::enteringForeground() {
    engine::App& app = engine::App::get();
    app.startLoop();
    if (MUSIC == 1) {
        app.audio().resumeBackgroundMusic();
        app.audio().resumeAllEffects();
    }
}

}  // namespace game
