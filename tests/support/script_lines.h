// Scripts the way a test writes them: commands made from design points and seconds, and written
// back as the player's script lines, so a session found by a test can be played again by hand.
#pragma once

#include <optional>
#include <string>

#include "backends/headless/session.h"
#include "engine/geometry.h"
#include "player/script.h"

namespace testing_support {

player::Command touchCommand(player::CommandKind kind, engine::Vec2 p);
player::Command dragCommand(engine::Vec2 from, engine::Vec2 to, int moves);
player::Command moveCommand(engine::Vec2 p, int moves);
player::Command waitCommand(double seconds);
player::Command plainCommand(player::CommandKind kind);

// One line of the script language ("tap 516 199", "drag -40 300 1100.5 80 7", "key back");
// numbers are written so that they read back as the same value.
std::string scriptLine(const player::Command& c);
// The whole script, one line each, every line ended.
std::string scriptText(const player::Script& script);

// The commands of a script file as the player reads them, without its screenshots and dumps;
// nullopt (and the reason in `error`) when it cannot be read.
std::optional<player::Script> readPlayedScript(const std::string& file, std::string* error);
// Plays commands on a headless session frame for frame as the player's runner does, without
// drawing a frame (screenshots and dumps are passed over).
void play(headless::Session& session, const player::Script& script);

}  // namespace testing_support
