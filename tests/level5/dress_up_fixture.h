// Level 5 opened in a headless game on the content pack, with taps on its panel by design point.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles.h"
#include "levels/level5/level_screen_5.h"
#include "support/game_session.h"

namespace level5_test {

// Long enough for a press (0.2 s), a bounce (0.4 s) or a column move (0.5 s) to have ended.
constexpr float kAfterAnimations = 0.6f;

class DressUpTest : public ::testing::Test {
  protected:
    explicit DressUpTest(engine::Size windowPixels = {1024.0f, 768.0f}) : session(windowPixels) {}
    void SetUp() override;

    // The four slots of the panel, 1 to 4 from the top.
    void tapSlot(int slot);
    void tapPageDown();
    void tapPageUp();
    // Through the column's sound button, as a child would.
    void turnSoundOff();

    engine::Sprite* sprite(const std::string& name) const;
    std::string picture(const std::string& name) const { return sprite(name)->picture(); }
    // The files of the effects played since the level was entered (or the records cleared).
    std::vector<std::string> effectsPlayed() const;
    // Every emitter in the level, in drawing order.
    std::vector<engine::ParticleEmitter*> emitters() const;
    // Where a node stands, in design points of the canvas.
    engine::Vec2 designPosition(const engine::Node* node) const;

    testing_support::GameSession session;
    game::LevelScreen_5* level = nullptr;
};

constexpr float kSlotX = 65.73539f;
constexpr float kSlotY[] = {545.693176f, 435.847565f, 330.268021f, 226.268021f};
constexpr engine::Vec2 kPageUpPoint{65.73539f, 657.550293f};
constexpr engine::Vec2 kPageDownPoint{65.73539f, 115.44207f};

}  // namespace level5_test
