// A small level made of the kit's pieces, run in a headless game on the content pack: a tool
// with a hit dot, a target, three pieces in a row, two step flags and a held-tool number.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen.h"
#include "app/touch_table.h"
#include "support/game_session.h"

namespace kit_test {

class KitLevel : public game::Screen {
  public:
    bool init() override;
    const char* screenName() const override { return "KitLevel"; }

    engine::Sprite* tool = nullptr;
    engine::Sprite* toolDot = nullptr;
    engine::Sprite* target = nullptr;
    engine::Sprite* pieces[3] = {};
    engine::Sprite* parked = nullptr;

    bool firstEnabled = false;
    bool secondEnabled = false;
    int activeTool = 0;
    std::vector<std::string> said;

    // Touch rows: the first arms the second on the same touch.
    void armSecond() {
        said.push_back("first");
        secondEnabled = true;
    }
    void takeTool() {
        said.push_back("second");
        activeTool = 1;
    }
    void everyTouch() { said.push_back("every"); }
    // Tool branches: tool 1 hands the touch to tool 2, which a later row drives.
    void moveOne() {
        said.push_back("move 1");
        activeTool = 2;
    }
    void moveTwo() { said.push_back("move 2"); }
    void endTwo() {
        said.push_back("end 2");
        activeTool = 0;
    }

    game::TouchChecks<KitLevel> checks;
    game::ToolBranches<KitLevel> branches;

  protected:
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
};

class KitTest : public ::testing::Test {
  protected:
    explicit KitTest(engine::Size window = {1366.0f, 768.0f}) : session(window) {}
    void SetUp() override;

    // Where a node stands, in design points of the canvas.
    engine::Vec2 designPosition(const engine::Node* node) const;
    std::vector<std::string> effectsPlayed() const;
    size_t nodesInLevel() const;

    testing_support::GameSession session;
    KitLevel* level = nullptr;
};

}  // namespace kit_test
