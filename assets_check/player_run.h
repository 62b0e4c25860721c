// The desktop player run as a child process on a played-through script: in a folder of its own
// (where the script's screenshots land), headless, with the trace written beside them.
#pragma once

#include <string>
#include <vector>

#include "engine/trace.h"

namespace assets_check {

// A played-through script may take this long on a slow machine; past it the run is ended.
constexpr int kLongestPlaySeconds = 120;

struct PlayerRun {
    bool ran = false;  // the player started and exited by itself
    int status = -1;   // its exit status
    std::string problem;
    std::vector<engine::TraceEvent> trace;
};

// Runs `player --headless --assets ASSETS --script SCRIPT --trace trace.jsonl` in `folder` (which
// must exist); what the player says on its standard error lands in folder/player.log.
PlayerRun runPlayer(const std::string& player, const std::string& assets, const std::string& script,
                    const std::string& folder);

// One line of a trace: a flat JSON object of strings, numbers and booleans; false when the line
// is not one.
bool readTraceLine(const std::string& line, engine::TraceEvent* event);

}  // namespace assets_check
