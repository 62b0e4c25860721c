// Plays a checked script against the running game.
#pragma once

#include "engine/app.h"
#include "player/script.h"
#include "player/stage.h"

namespace player {

class ScriptRunner {
  public:
    ScriptRunner(engine::App& app, Stage& stage) : app_(app), stage_(stage) {}

    // Runs every command in order; false when the player was closed before the end.
    bool run(const Script& script);
    // Whether every screenshot and dump of the script was written.
    bool allSaved() const { return allSaved_; }

  private:
    bool runOne(const Command& c);
    bool touch(CommandKind kind, engine::Vec2 design);
    bool frames(long long n);

    engine::App& app_;
    Stage& stage_;
    bool allSaved_ = true;
};

}  // namespace player
