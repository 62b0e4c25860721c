// The monkey: seeded random gestures on a screen of the game, drawn as a window draws, each run in
// a process of its own. A run starts at launch, goes to its screen by the ways the screens
// themselves offer, and then plays random gestures, checking the game after every command. A
// failure (a crash, a sanitizer's report, a hang, a broken check) is shrunk to the shortest
// script that still fails the same way and is reported with its seed, as script lines the player
// can play again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/script.h"
#include "support/game_session.h"
#include "support/screen_graph.h"

namespace monkey {

// The window's pixels for each aspect: small, since drawing costs by the pixel and the game lays
// itself out the same at any size of one aspect.
struct WindowShape {
    const char* name;
    int width;
    int height;
};
constexpr WindowShape kShapes[] = {{"4:3", 320, 240}, {"16:9", 384, 216}, {"portrait", 216, 384}};

struct Limits {
    // What no screen comes near: beyond it something piles up.
    size_t nodes = 20000;
    size_t actions = 20000;
    size_t callbacks = 2000;
    // A command (or the start of a run) still going after this long hangs.
    unsigned commandSeconds = 30;
};

// A played-through script (a level's own, say) that runs can start part-way into, so the
// gestures reach the later steps of a level as well.
struct StartScript {
    std::string file;
    // Its commands, without screenshots and dumps.
    player::Script commands;
};

struct Run {
    uint32_t seed = 1;
    game::ScreenId screen = game::ScreenId::Home;
    WindowShape shape = kShapes[0];
    int events = 200;
    // When given, the run starts after as many of its commands as the seed says, in place of
    // the way to `screen`.
    const StartScript* start = nullptr;
};

struct Failure {
    // What must stay the same while the script is shrunk: "crash: signal 11 (Segmentation
    // fault)", "too many nodes", "left alive after the game closed" ...
    std::string kind;
    // What was seen, and after which command.
    std::string detail;
};

struct Outcome {
    // Every command given: the way to the screen, then the gestures.
    player::Script script;
    int events = 0;  // the gestures' commands among them
    std::optional<Failure> failure;
};

struct Config {
    testing_support::ScreenInstaller install = game::installScreens;
    Limits limits;
    // Runs at a time.
    int jobs = 1;
    // Children's standard error is thrown away (a sanitizer's report is shown again when the
    // shortest script is played at the end).
    bool quiet = true;
    // Most replays spent shrinking one failure.
    int shrinkTries = 1500;
};

class Monkey {
  public:
    // Finds the ways between the screens of the table `config.install` fills.
    explicit Monkey(Config config);

    const testing_support::ScreenGraph& graph() const { return graph_; }
    const Config& config() const { return config_; }

    // The runs, `config.jobs` at a time, each in a process of its own.
    std::vector<Outcome> runAll(const std::vector<Run>& runs) const;
    // Plays a fixed script from launch in a process of its own; what failed, if anything.
    std::optional<Failure> replay(const player::Script& script, WindowShape shape,
                                  bool quiet = true) const;
    // The shortest script found that still fails as `failure` did.
    player::Script shrink(const player::Script& script, const Failure& failure,
                          WindowShape shape) const;

    // A failed run, shrunk: its seed and screen, what failed, the shortest script's lines (also
    // written to a file in `folder`) and how to play it again.
    std::string report(const Run& run, const Outcome& outcome, const std::string& folder) const;

  private:
    Config config_;
    testing_support::ScreenGraph graph_;
};

// A start script as the player reads it; nullopt (and the reason in `error`) when it cannot be.
std::optional<StartScript> readStartScript(const std::string& file, std::string* error);

// "LevelScreen_5-16x9-seed7": how a run is named in files.
std::string runName(const testing_support::ScreenGraph& graph, const Run& run);

}  // namespace monkey
