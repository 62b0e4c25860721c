// Screenshots and scene dumps, asked for by the script or at exit. Failures are reported on
// standard error and remembered so the player can exit with a failure.
#pragma once

#include <string>

#include "engine/app.h"
#include "player/stage.h"

namespace player {

bool saveScreenshot(Stage& stage, const std::string& file);
bool saveSceneDump(const engine::App& app, const std::string& file);

}  // namespace player
