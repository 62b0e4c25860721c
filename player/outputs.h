// Screenshots and scene dumps, asked for by the script or at exit, and the check of every
// output a run will write before it starts. Failures are reported on standard error and
// remembered so the player can exit with a failure.
#pragma once

#include <string>

#include "engine/app.h"
#include "player/options.h"
#include "player/script.h"
#include "player/stage.h"

namespace player {

bool saveScreenshot(Stage& stage, const std::string& file);
bool saveSceneDump(const engine::App& app, const std::string& file);

// Why the run cannot write what it is asked to, before anything is written; empty when it
// can. Each output must be a file the player may write (see output_file.h), none may lie inside
// the content pack (`options.assets`), and no two outputs (nor an output and the script) may be
// one file, where one would overwrite the other: the trace, the recorded session, the dump, the
// screenshot, and the script's screenshots and dumps, though a script may write the same
// screenshot (or dump) again and again.
std::string outputsProblem(const Options& options, const Script& script);

}  // namespace player
