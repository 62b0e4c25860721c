// The whole game launched headlessly on the content pack, with the menu screens' design points
// and what the game said since the last look: sounds, host calls, screens built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/home_screen.h"
#include "screens/level_map.h"
#include "support/game_session.h"

namespace menu_test {

// Design points of the buttons.
constexpr engine::Vec2 kPlay{516.0f, 199.0f};
constexpr engine::Vec2 kMoreGames{970.0f, 700.0f};
constexpr engine::Vec2 kRate{970.0f, 600.0f};
constexpr engine::Vec2 kMapHome{96.0f, 636.0f};
constexpr engine::Vec2 kExtra{843.455994f, 623.60614f};
constexpr engine::Vec2 kLevel1House{266.402008f, 228.253235f};
constexpr engine::Vec2 kLevel2House{146.602356f, 419.941162f};
constexpr engine::Vec2 kLevel3House{450.103058f, 464.870575f};
constexpr engine::Vec2 kLevel4House{605.846863f, 657.550293f};
constexpr engine::Vec2 kLevel5House{876.401794f, 410.955963f};
// On neither screen's buttons.
constexpr engine::Vec2 kNowhere{300.0f, 60.0f};

class MenuFixture : public ::testing::Test {
  protected:
    explicit MenuFixture(engine::Size window = {1024.0f, 768.0f}) : session(window) {}
    void SetUp() override;

    game::HelloWorld* home() const { return session.screenAs<game::HelloWorld>(); }
    game::LevelScreen* map() const { return session.screenAs<game::LevelScreen>(); }
    // From the home screen through the play button, the fade over; records cleared.
    game::LevelScreen* enterMap();
    // Back to the home screen through the map's home button, the fade over; records cleared.
    game::HelloWorld* backHome();

    std::vector<std::string> audioOps() const;
    std::vector<std::string> effectsPlayed() const;
    int tapSounds() const;
    std::vector<std::string> screensBuilt() const;

    testing_support::GameSession session;
};

// Where a node stands, in design points of the canvas.
engine::Vec2 designPosition(const engine::Node* node);

}  // namespace menu_test
