// The ways between the game's screens, found on the screens themselves: every named node of
// every screen in the table is tapped on a screen just entered, and what changes screen is a
// way. A tap that enables menu buttons (a column sliding open) is followed by a tap on each of
// them, and a level whose frame ends with the completion popup is tried again with the popup
// shown. A screen that joins the table brings its ways with it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/screen.h"
#include "app/screen_table.h"
#include "player/script.h"
#include "support/game_session.h"

namespace testing_support {

// What a screen change waits for: the column's slide, and a fade (with a frame to spare).
constexpr double kSettleSeconds = 0.6;

// One way from a screen to another, or to a new instance of itself.
struct Way {
    game::ScreenId from;
    game::ScreenId to;
    // Taken in the completion popup, which the level's frame shows first.
    bool afterCompletion = false;
    // What each tap is on, and where (design points).
    std::vector<std::string> nodes;
    std::vector<engine::Vec2> taps;
};

class ScreenGraph {
  public:
    // Taps every way of every screen the table holds now (in a session of its own).
    static ScreenGraph discover(ScreenInstaller install = game::installScreens);

    const std::vector<Way>& ways() const { return ways_; }
    // The screen's class name, as the trace says it.
    const std::string& nameOf(game::ScreenId id) const;
    std::optional<game::ScreenId> idOf(const std::string& name) const;
    // "LevelScreen_1 settingsButton, homeButton -> HelloWorld" ("completion popup" before the
    // taps of a way taken there).
    std::string describe(const Way& way) const;

    // The fewest ways from one screen to another, using only ways a script can take (not the
    // completion popup); nullopt where there is none.
    std::optional<std::vector<const Way*>> route(game::ScreenId from, game::ScreenId to) const;

  private:
    void discoverFrom(GameSession& session, game::ScreenId from, bool afterCompletion);
    void addWay(Way way);

    std::map<game::ScreenId, std::string> names_;
    std::vector<Way> ways_;
};

// The commands that take a way on its screen as it is entered: each tap, then the time for the
// column or the change of screen to settle.
player::Script scriptOf(const Way& way);

// Shows the completion popup of the level on screen (what its last task does).
void completeLevel(GameSession& session);

// A node of a screen as a touch sees it: the node and its bounding box in design units.
struct NodeTarget {
    const engine::Node* node;
    engine::Rect box;
};
// Every node under the screen whose box is not empty, the hidden ones too when `hiddenToo`
// (hit dots are hidden); in tree order.
std::vector<NodeTarget> nodeTargets(const game::Screen& screen, bool hiddenToo);

}  // namespace testing_support
