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
// The pool wall: its tap dot lies inside the drill's box.
constexpr Vec2 kPoolWall{525, 240};
constexpr Vec2 kPoolToolAtRest{490, 225};
// The drill's bit works (-124, +70) from the finger.
constexpr Vec2 kBitFromFinger{-124, 70};
constexpr Vec2 kBrokenTilePoints[11] = {{332.30f, 444.90f}, {332.30f, 397.97f}, {332.30f, 354.04f},
                                        {330.30f, 307.13f}, {378.22f, 307.13f}, {459.09f, 397.98f},
                                        {506.01f, 353.05f}, {584.88f, 310.12f}, {628.81f, 310.12f},
                                        {670.74f, 310.12f}, {713.67f, 483.84f}};
// Where the held cement tool overlaps patches 1 and 2 at once, patch 3, and patch 4.
constexpr Vec2 kWipePoints[3] = {{417, 376}, {628, 330}, {712, 483}};
constexpr int kWipesToStars = 84;
constexpr int kWipesToClear = 85;
constexpr Vec2 kTrayPoints[4] = {{467, 257}, {342, 215}, {603, 202}, {723, 202}};
constexpr Vec2 kSlotDotPoints[4] = {
    {357.26f, 374.02f}, {483.05f, 374.02f}, {631.80f, 307.13f}, {713.67f, 483.84f}};
constexpr Vec2 kPopupClose{795, 624};

// The speaker: its tip works (-55, -47) from the finger.
constexpr Vec2 kBrokenSpeaker{763.59f, 523.77f};
constexpr Vec2 kScrewdriverAtRest{724.65f, 209.29f};
constexpr Vec2 kTipFromFinger{-55, -47};
constexpr Vec2 kScrewPoints[4] = {
    {381.22f, 527.76f}, {646.78f, 525.77f}, {647.78f, 222.27f}, {380.22f, 223.26f}};
// One end of each wire, in the order they are joined: red, purple, green, blue.
constexpr Vec2 kWireEnds[4] = {
    {377.22f, 447.90f}, {329.30f, 386.00f}, {377.22f, 367.03f}, {315.32f, 336.08f}};

constexpr Vec2 kHosePanel{926.30f, 350.88f};

// The finger that lays a tool's working dot on `target`.
constexpr Vec2 fingerFor(Vec2 target, Vec2 dotFromFinger) {
    return target - dotFromFinger;
}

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
    // In the open chair popup, from the saw to the nail driven in.
    void repairChairInItsPopup();
    // From the first touch on the chair to the mended chair on the poolside.
    void repairChair();

    // The pool popup, step by step.
    void openPoolPopup();
    // One drill touch over all eleven tiles in their order, two moves on each.
    void drillAllTiles();
    void wipeAllPatches();
    void placePiece(int piece);
    void placeAllPieces();
    void closePool();
    void repairWall();

    // The speaker popup, step by step.
    void openSpeakerPopup();
    // One screwdriver touch over the four screws; for both jobs.
    void screwdriverOverAllScrews();
    void joinAllWires();
    // Until the screws are back and the screwdriver can drive them in.
    void waitForTheCoverBack();
    void closeSpeaker();
    void repairSpeaker();

    // Until the hose panel answers.
    void waitForTheHose();
    // Everything up to the hose waiting, from the first touch on the chair.
    void repairAllButTheWater();

    // Opens the column through the settings button and lets the buttons arrive.
    void openColumn();
    // The open column's restart, until the new level runs; `level` is then the new one.
    void restartThroughTheColumn();

    // "brokenTiles[3]": the node name of item 3 of an array.
    static std::string itemOf(const char* array, int number) {
        return std::string(array) + "[" + std::to_string(number) + "]";
    }
    engine::Sprite* sprite(const std::string& name) const;
    std::string picture(const std::string& name) const { return sprite(name)->picture(); }
    bool shown(const std::string& name) const { return sprite(name)->isVisible(); }
    // Where a node stands, in design points of the canvas.
    Vec2 designPosition(const engine::Node* node) const { return session.designPointOf(node); }
    Vec2 designPosition(const std::string& name) const { return designPosition(sprite(name)); }
    // The effects played since the records were last cleared, by file.
    std::vector<std::string> effectsPlayed() const { return session.effectsPlayed(); }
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
