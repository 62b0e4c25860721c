// Level 1 entered from the level map in a headless game on the content pack, and the steps a
// child takes in it, touch by touch at design points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level1/level_screen_1.h"
#include "support/game_session.h"

namespace level1_test {

using engine::Vec2;

// Where a child touches.
constexpr Vec2 kBrokenChair{227, 533};
constexpr Vec2 kSawAtRest{675, 400};
// The finger that lays the saw's blade on the cut: the saw stands about (-93.3, +7.5) from it.
constexpr Vec2 kSawingPoint{521, 440};
// A finger whose saw misses the cut.
constexpr Vec2 kBesideTheCut{620, 250};
constexpr Vec2 kNewLegAtRest{725, 402};
// The finger that brings the leg's dot (-10, -40) onto its slot at (428, 333).
constexpr Vec2 kLegDropPoint{438, 373};
constexpr Vec2 kNailAtRest{720, 378};
constexpr Vec2 kNailDropPoint{422, 496};
// Inside the hammer's box, which stands on its bottom centre: at rest, and at the nail.
constexpr Vec2 kHammerAtRest{700, 350};
constexpr Vec2 kHammerAtNail{525, 520};
constexpr Vec2 kChairClose{795, 624};
// Outside every box the level tests.
constexpr Vec2 kNowhere{900, 100};
constexpr Vec2 kSettings{70, 650};

// Saw strokes: the bell with the 82nd overlapping move, the cut done with the 86th.
constexpr int kStrokesToBell = 82;
constexpr int kStrokesToCut = 86;

class PoolRepairTest : public ::testing::Test {
  protected:
    explicit PoolRepairTest(engine::Size windowPixels = {1024.0f, 768.0f})
        : session(windowPixels) {}
    // Home screen, play, the pool-repair house: the level a child enters.
    void SetUp() override;

    // The chair popup, step by step; each step ends once the next one is offered.
    void openChairPopup();
    // Moves of the held saw over the cut, one frame each.
    void sawStrokes(int moves);
    void cutLeg();
    void fitLeg();
    void setNail();
    void bringHammer();
    void strikeNail();
    void closeChair();
    // From the first touch on the chair to the mended chair on the poolside.
    void repairChair();

    // Opens the column through the settings button and lets the buttons arrive.
    void openColumn();

    engine::Sprite* sprite(const std::string& name) const;
    std::string picture(const std::string& name) const { return sprite(name)->picture(); }
    bool shown(const std::string& name) const { return sprite(name)->isVisible(); }
    // Where a node stands, in design points of the canvas.
    Vec2 designPosition(const engine::Node* node) const;
    Vec2 designPosition(const std::string& name) const { return designPosition(sprite(name)); }
    // The effects played since the records were last cleared, by file.
    std::vector<std::string> effectsPlayed() const;
    // The column buttons that answer, by name.
    std::vector<std::string> enabledColumnButtons() const;

    testing_support::GameSession session;
    game::LevelScreen_1* level = nullptr;
};

// Design points compared to a hundredth of a unit.
#define EXPECT_AT(actual, x_, y_)                        \
    do {                                                 \
        const engine::Vec2 at_ = (actual);               \
        EXPECT_NEAR(at_.x, (x_), 0.01f) << #actual " x"; \
        EXPECT_NEAR(at_.y, (y_), 0.01f) << #actual " y"; \
    } while (false)

}  // namespace level1_test
