// Level 3 opened in a headless game on the content pack, played by touches at design points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles.h"
#include "levels/level3/level_screen_3.h"
#include "support/game_session.h"

namespace level3_test {

using engine::Vec2;

// The panel's slots, where the icon to take stands.
constexpr Vec2 kUpperSlot{70.0f, 474.0f};
constexpr Vec2 kLowerSlot{70.0f, 254.0f};

// Where each tool's working point is, from the finger.
constexpr Vec2 kJaws{-80.0f, -80.0f};
constexpr Vec2 kBlades{-100.0f, 50.0f};
constexpr Vec2 kBristles{-10.0f, -100.0f};

// Where the game puts what is cleaned.
extern const Vec2 kTowelHomes[4];
extern const Vec2 kTrashHomes[5];
extern const Vec2 kTwigHomes[6];
extern const Vec2 kAlgaeHomes[4];
extern const Vec2 kDirtHomes[3];
// A touch that puts the picker's jaws on the basket, and exactly on the can's small marker.
constexpr Vec2 kBasketTouch{990.0f, 570.0f};
constexpr Vec2 kCanMarkerTouch{1006.0f, 606.0f};

// Level 3 entered from wherever the game is, and played with a finger: a frame after every
// touch, and helpers that do each task as a child does it.
class GardenTest : public ::testing::Test {
  protected:
    explicit GardenTest(engine::Size windowPixels = {1024.0f, 768.0f}) : session(windowPixels) {}
    void SetUp() override;

    // `steps` moves along the line from `from` to `to`, the last at `to`, a frame after each.
    void moveAlong(Vec2 from, Vec2 to, int steps);
    // The touch that puts a tool's working point (at `offset` from the finger) on `target`.
    static Vec2 touchFor(Vec2 target, Vec2 offset) { return target - offset; }
    // Takes the picker at `icon`, picks up what lies at `item`, carries it to `drop` and lets go.
    void carry(Vec2 icon, Vec2 item, Vec2 drop);

    // Each task done as a child does it, and the change-over to the next one waited for.
    void clearTowels();
    void clearTrash();
    // The five pieces of trash carried onto the can's marker, and nothing waited for.
    void dropTrash();
    void scoopLeaves();
    void cutTwigs();
    void scrubAlgae();
    // The broom over each dirt patch until it is gone; released or still held.
    void sweepDirt(bool release = true);
    // Every task before `next`, in the game's order.
    enum class Task { Towels, Trash, Leaves, Twigs, Algae, Dirt };
    void playUpTo(Task next);
    // Rubs the tool held by the touch over `at` (to and fro by 4) `moves` times.
    void rub(Vec2 at, int moves);

    // Through the column's sound button: opened, the button tapped, closed again.
    void turnSoundOff();
    void turnSoundOn();

    void tapSoundButton();

    engine::Sprite* sprite(const std::string& name) const;
    // Where a node stands, in design points of the canvas.
    Vec2 designPosition(const engine::Node* node) const;
    // The design scale a node is drawn at, as a multiple of the level's.
    float relativeScale(const engine::Node* node) const;
    // Effects played since the records were cleared, by file name.
    std::vector<std::string> effectsPlayed() const;
    // The ids of the looped effects started, and of the effects stopped, since then.
    std::vector<long long> loopsStarted() const;
    std::vector<long long> effectsStopped() const;
    // Every emitter in the level, in drawing order.
    std::vector<engine::ParticleEmitter*> emitters() const;
    // The emitters in the level now that were not in `before` (bursts free themselves).
    std::vector<engine::ParticleEmitter*> newEmitters(
        const std::vector<engine::ParticleEmitter*>& before) const;

    testing_support::GameSession session;
    game::LevelScreen_3* level = nullptr;
};

// Design points compared to a thousandth.
void expectAt(Vec2 actual, Vec2 expected, const std::string& what);

}  // namespace level3_test
