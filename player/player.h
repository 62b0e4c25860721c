// The desktop player: sets up a window (or a headless canvas), launches the game through its
// delegate, plays the script, then writes what was asked for at exit.
#pragma once

#include <memory>
#include <string>

#include "engine/app.h"
#include "player/options.h"
#include "player/script.h"

namespace player {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitCannotRun = 1;
constexpr int kExitBadCommandLine = 2;

class Player {
  public:
    // `options.assets` must name the assets folder by now.
    Player(Options options, Script script);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays the game the delegate launches; the exit status.
    int run(engine::AppDelegate& delegate);

  private:
    struct Backend;
    int play(engine::AppDelegate& delegate);
    bool openBackend();
    // The view the game asks for, made by the backend the options choose.
    std::unique_ptr<engine::View> openWindow(const std::string& title);
    std::unique_ptr<engine::View> openHeadlessGl(const std::string& title);

    Options options_;
    Script script_;
    std::unique_ptr<Backend> backend_;
};

// "makeover: <message>" on standard error.
void report(const std::string& message);
// From now on memory the process frees goes back to the system, so that what it holds resident
// is what it uses (run by Player::run).
void giveBackFreedMemory();

}  // namespace player
