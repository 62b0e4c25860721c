// Level 1 played through from the level map to the completion popup by a child's touches, on a
// 4:3 and a 16:9 screen: every step, the sounds, and no file the game could not use.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/screen_table.h"
#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using L = game::LevelScreen_1;
using Names = std::vector<std::string>;

class WholeLevelTest : public PoolRepairTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    WholeLevelTest() : PoolRepairTest(GetParam()) {}
};

TEST_P(WholeLevelTest, ThePoolIsRepairedFromTheMapToTheCompletionPopup) {
    repairChair();
    EXPECT_TRUE(shown("fixedChair"));
    repairWall();
    EXPECT_FALSE(shown("brokenPoolPart"));
    repairSpeaker();
    waitForTheHose();
    ASSERT_TRUE(level->state().hoseEnabled);
    session.tap(kHosePanel);
    session.seconds(3.5f + 0.1f);

    ASSERT_NE(level->popupMenu, nullptr);
    EXPECT_TRUE(enabledColumnButtons().empty());
    EXPECT_EQ(session.screen(), level);

    const Names played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Hapodo.mp3"), 3);
    EXPECT_EQ(played.back(), "Level_Finish.mp3");
    // The rubbing sound loops for the saw and for the cement tool, and is always stopped.
    std::set<long long> looping;
    for (const engine::TraceEvent& e : session.events("effect")) {
        const long long id = std::get<long long>(*e.field("id"));
        if (e.text("op") == "play" && e.text("file") == "Mask.mp3") {
            EXPECT_TRUE(std::get<bool>(*e.field("loop")));
            looping.insert(id);
        }
        if (e.text("op") == "stop") {
            EXPECT_EQ(looping.erase(id), 1u) << "stopped twice";
        }
    }
    EXPECT_TRUE(looping.empty()) << "a rubbing sound was left on";
    EXPECT_EQ(std::count(played.begin(), played.end(), "Mask.mp3"), 2);

    EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{});

    // The level no longer hears touches; the popup's buttons answer.
    session.tap(kBrokenChair);
    EXPECT_EQ(effectsPlayed().back(), "Level_Finish.mp3");
    session.tap({644, 270});
    session.finishScreenChange();
    ASSERT_NE(session.screenAs<L>(), nullptr);
    EXPECT_NE(session.screenAs<L>(), level);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeLevelTest,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1366, 768}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Between two popups the column answers: a restart there builds the level afresh.
TEST_F(PoolRepairTest, ARestartBetweenTwoTasksGivesAFreshLevel) {
    repairChair();
    openColumn();
    ASSERT_NO_FATAL_FAILURE(restartThroughTheColumn());
    EXPECT_TRUE(level->state().chairTapEnabled);
    EXPECT_FALSE(level->state().poolTapEnabled);
    EXPECT_TRUE(shown("brokenChair"));
    EXPECT_FALSE(shown("fixedChair"));
    EXPECT_EQ(level->state().cutMarker->opacity(), 0);
    EXPECT_TRUE(level->columnCollapsed);
    openChairPopup();
    EXPECT_TRUE(level->state().sawEnabled);
}

}  // namespace
}  // namespace level1_test
