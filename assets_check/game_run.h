// The game itself, headless, on the pack being checked: a fresh process each time, a frame of a
// chosen size, its screens installed, and a way to go to any of them.
#pragma once

#include <functional>
#include <string>

#include "app/game_app.h"
#include "app/screen.h"
#include "app/screen_table.h"
#include "backends/headless/session.h"

namespace assets_check {

class GameRun : public headless::Session {
  public:
    GameRun(engine::Size framePixels, const std::string& assetsDir);

    // Launches (the home screen runs) and goes to `screen`, its fade over; false when the game
    // cannot get there.
    bool start(game::ScreenId screen);
    // The screen of the scene being shown (or entered).
    game::Screen* screen() const;
    // Puts `node` at a design point of the running screen, whatever its parent.
    void place(engine::Node* node, engine::Vec2 design) const;
    // A box of the screen's space in the frame's pixels (y down).
    engine::Rect toPixels(const engine::Rect& box) const;

  private:
    game::GameApp delegate_;
};

// `visit` on the node and on everything under it, parents first.
void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit);

// The name the trace gives a screen (its class's), or a readable one for an id it has no screen
// for.
std::string screenName(game::ScreenId id);

}  // namespace assets_check
