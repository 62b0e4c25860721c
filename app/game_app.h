// What the engine calls when the app starts, goes to the background and comes back.
#pragma once

#include "engine/app.h"

namespace game {

class GameApp : public engine::AppDelegate {
  public:
    void initSurfaceAttributes() override;
    // Makes the "Tutorial" view where the engine has none, sets the design resolution and runs
    // the home screen as the first scene.
    bool launchFinished() override;
    void enteredBackground() override;
    void enteringForeground() override;
};

}  // namespace game
