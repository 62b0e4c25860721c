// Whether the game still plays with the pack: every played-through script of the game run by the
// desktop player, headless, once on the pack and once on the game's own pictures. A level is
// finished when everything the script brings about on it with the game's own pictures (the
// screens, effects, music and host calls of the trace, in order) happens with the pack too; where
// it does not, the report says where in the script the game parted from its own run.
#pragma once

#include <string>
#include <vector>

#include "assets_check/player_run.h"
#include "assets_check/report.h"
#include "assets_check/sheet_folder.h"

namespace assets_check {

struct PlayThrough {
    std::string player;     // the desktop player
    std::string scripts;    // the folder of the played-through scripts (*.script)
    std::string reference;  // the game's own pictures: the placeholder pack
};

// One thing the game did that a script's progress is followed by.
struct Progress {
    double t = 0;
    std::string what;  // "screen LevelScreen_1", "effect Bell.mp3", "music ...", "host ..."
};
// The trace's progress, repeats of one thing in a row kept once (a rubbing sound's count depends
// on the size of what rubs).
std::vector<Progress> progressOf(const std::vector<engine::TraceEvent>& trace);

// Where each level of the reference run got to in the pack's run, for the levels (screens named
// LevelScreen_N) the reference run visits.
std::vector<LevelRun> compareRuns(const std::vector<Progress>& reference,
                                  const std::vector<Progress>& pack);

// The script's line running at game time `t`, and the heading of its part.
struct ScriptPlace {
    int line = 0;
    std::string step;
};
ScriptPlace placeInScript(const std::string& scriptText, double t);

void checkPlayThrough(const std::string& assets, const PlayThrough& how, Report& report,
                      SheetFolder* sheet);

}  // namespace assets_check
