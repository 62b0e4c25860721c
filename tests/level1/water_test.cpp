// The water: the warning sign leaves, the hose comes, one touch fills the pool, and the level is
// complete a second after the water has settled.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using Names = std::vector<std::string>;

class WaterTest : public PoolRepairTest {
  protected:
    void SetUp() override {
        PoolRepairTest::SetUp();
        repairChair();
        repairWall();
        repairSpeaker();
        session.clearRecords();
    }
};

TEST_F(WaterTest, TheWarningSignLeavesAndTheHoseComes) {
    session.seconds(0.45f);
    EXPECT_AT(designPosition("warningSign"), 936.30f, 454.88f);
    EXPECT_AT(designPosition("hosePanel"), 1500, 400.88f);
    session.seconds(0.6f);
    EXPECT_AT(designPosition("warningSign"), 2000, 454.88f);
    EXPECT_AT(designPosition("hosePanel"), 926.30f, 350.88f);
    EXPECT_FALSE(level->state().hoseEnabled);

    session.tap(kHosePanel);  // too early: nothing
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(session.find("waterFilling"), nullptr);

    session.seconds(0.5f);
    EXPECT_TRUE(shown("hoseHand"));
    EXPECT_TRUE(level->state().hoseEnabled);
}

// The filling: eight frames of 0.4 s, cut during the seventh after 2.5 s, when the last frame
// takes its place; the shower is kept (it would otherwise free itself when its time is up).
TEST_F(WaterTest, OneTouchFillsThePoolAndTheLevelIsComplete) {
    waitForTheHose();
    session.tap(kHosePanel);
    EXPECT_EQ(picture("hosePanel"), "hose_tool.png");
    EXPECT_FALSE(shown("hoseHand"));
    EXPECT_FALSE(level->state().hoseEnabled);
    ASSERT_NE(level->state().waterFilling, nullptr);
    EXPECT_EQ(session.find("waterFilling"), level->state().waterFilling);
    EXPECT_EQ(level->state().waterFilling->zOrder(), 200);
    EXPECT_AT(designPosition(level->state().waterFilling), 553.93f, 283.17f);
    ASSERT_NE(level->state().shower, nullptr);
    EXPECT_EQ(session.find("shower"), level->state().shower);
    EXPECT_EQ(level->state().shower->file(), "water_Shower.plist");
    EXPECT_EQ(level->state().shower->zOrder(), 203);
    EXPECT_AT(designPosition(level->state().shower), 829, 300);
    EXPECT_FLOAT_EQ(level->state().shower->scaleY(), level->designScaleX);
    EXPECT_EQ(effectsPlayed(), Names{"Button Tap.wav"});

    session.tap(kHosePanel);  // the hose answers once
    EXPECT_EQ(effectsPlayed(), Names{"Button Tap.wav"});

    session.seconds(0.45f);
    EXPECT_EQ(level->state().waterFilling->picture(), "waterFilled_02.png");
    session.seconds(1.95f);
    EXPECT_EQ(level->state().waterFilling->picture(), "waterFilled_07.png");
    EXPECT_EQ(session.find("filledWater"), nullptr);
    session.seconds(0.1f);
    EXPECT_FALSE(level->state().waterFilling->isVisible());
    EXPECT_EQ(level->state().waterFilling->position(), (Vec2{2000, 2000}));
    EXPECT_FALSE(level->state().shower->isVisible());
    ASSERT_NE(level->state().filledWater, nullptr);
    EXPECT_EQ(level->state().filledWater->picture(), "waterFilled_08.png");
    EXPECT_EQ(level->state().filledWater->zOrder(), 202);
    EXPECT_AT(designPosition(level->state().filledWater), 553.93f, 283.17f);
    EXPECT_EQ(level->popupMenu, nullptr);

    session.seconds(0.9f);
    EXPECT_EQ(level->popupMenu, nullptr);
    EXPECT_AT(designPosition("hosePanel"), 2000, 350.88f);
    session.seconds(0.1f);
    ASSERT_NE(level->popupMenu, nullptr);
    EXPECT_EQ(effectsPlayed().back(), "Level_Finish.mp3");
    EXPECT_TRUE(enabledColumnButtons().empty());
    EXPECT_TRUE(level->listenersPaused());
    EXPECT_EQ(session.find("shower"), level->state().shower) << "the kept shower outlives its time";
}

TEST_F(WaterTest, WithTheSoundOffTheWaterAndTheEndAreSilent) {
    openColumn();
    session.tap({70, 450});
    ASSERT_EQ(MUSIC, 0);
    waitForTheHose();
    session.clearRecords();
    session.tap(kHosePanel);
    session.seconds(3.6f);
    ASSERT_NE(level->popupMenu, nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
}

// The column answers while the pool fills; a restart then drops the pending end with the level.
TEST_F(WaterTest, ARestartWhileThePoolFillsGivesAFreshLevelAndNoPopup) {
    openColumn();
    waitForTheHose();
    session.tap(kHosePanel);
    session.seconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(restartThroughTheColumn());
    session.clearRecords();
    session.seconds(4.0f);
    EXPECT_EQ(level->popupMenu, nullptr);
    EXPECT_EQ(session.find("waterFilling"), nullptr);
    EXPECT_EQ(std::count(effectsPlayed().begin(), effectsPlayed().end(), "Level_Finish.mp3"), 0);
    EXPECT_TRUE(level->state().chairTapEnabled);
    EXPECT_TRUE(shown("brokenChair"));
    EXPECT_TRUE(shown("brokenPoolPart"));
    EXPECT_AT(designPosition("hosePanel"), 1500, 400.88f);
}

// The popup's next leads along the level chain, to level 3 once the game has it; until then it
// only sounds.
TEST_F(WaterTest, ThePopupsNextLeadsToLevel3) {
    waitForTheHose();
    session.tap(kHosePanel);
    session.seconds(3.6f);
    ASSERT_NE(level->popupMenu, nullptr);
    session.clearRecords();
    session.tap({380, 270});
    session.finishScreenChange();
    EXPECT_EQ(effectsPlayed(), Names{"Button Tap.wav"});
    EXPECT_STREQ(session.screen()->screenName(),
                 game::hasScreen(game::ScreenId::Level3) ? "LevelScreen_3" : "LevelScreen_1");
}

}  // namespace
}  // namespace level1_test
