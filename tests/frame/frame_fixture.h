// A headless game on the content pack, with the test levels installed.
#pragma once

#include <gtest/gtest.h>

#include "frame/test_levels.h"
#include "support/game_session.h"

namespace frame_test {

// Long enough for every 0.5 s column move to have ended.
constexpr float kAfterMoves = 0.6f;

// One row of the frame's per-level values, as the levels' players see them.
struct LevelCase {
    game::ScreenId level;
    float columnX;
    std::optional<game::ScreenId> next;
    bool completionPopup;
};
void PrintTo(const LevelCase& c, std::ostream* os);
// Levels 1, 3, 4 and 5.
extern const LevelCase kColumnLevels[4];
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info);

class FrameFixture {
  public:
    explicit FrameFixture(engine::Size window = {1024.0f, 768.0f});

    // Changes to the level (from whatever runs), lets the fade end and forgets what came before.
    TestLevel* enter(game::ScreenId level);
    TestLevel* level() const { return session.screenAs<TestLevel>(); }
    // A tap on the column of the running level at design y.
    void tapColumn(float y);
    // Opens the column of the running level and lets the buttons arrive.
    void openColumn();
    // The ops of the audio device's calls since the last enter (e.g. "resumeMusic").
    std::vector<std::string> audioOps() const;
    // The files of the effects played since the last enter.
    std::vector<std::string> effectsPlayed() const;

    testing_support::GameSession session;

  private:
    float columnX_ = 0.0f;  // of the level entered last
};

// Where a button stands, in design points of the canvas.
engine::Vec2 designPosition(const engine::Node* node);

}  // namespace frame_test
