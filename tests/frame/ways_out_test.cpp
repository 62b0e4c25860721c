// The column's three ways out of every level: home, restart and next lead where the level's
// row says, and restart gives a level that starts over.
#include <gtest/gtest.h>

#include "app/sound_switch.h"
#include "frame/frame_fixture.h"

namespace frame_test {
namespace {

using game::ScreenId;

class WaysOutTest : public ::testing::TestWithParam<LevelCase>, public FrameFixture {
  protected:
    // Enters the level afresh, opens its column and taps the button at design y.
    void leaveBy(float y) {
        ASSERT_NE(enter(GetParam().level), nullptr);
        openColumn();
        session.clearRecords();
        tapColumn(y);
        session.finishScreenChange();
    }
};

TEST_P(WaysOutTest, HomeRestartAndNextLeadWhereTheLevelsRowSays) {
    struct Way {
        const char* button;
        float y;
        std::optional<ScreenId> to;
    };
    const Way ways[] = {
        {"home", 550.0f, ScreenId::Home},
        {"restart", 250.0f, GetParam().level},
        {"next", 350.0f, GetParam().next},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.button);
        leaveBy(way.y);
        const std::string shown = session.screen()->screenName();
        if (way.to) {
            EXPECT_EQ(shown, expectedScreenName(*way.to));
            EXPECT_EQ(effectsPlayed(), std::vector<std::string>{game::kTapSound});
            EXPECT_FALSE(session.events("screen").empty());
        } else {
            // Level 5's empty slot: the touch goes to the level, which stays.
            EXPECT_EQ(shown, expectedScreenName(GetParam().level));
            EXPECT_TRUE(session.events("screen").empty());
        }
    }
}

TEST_P(WaysOutTest, RestartBuildsTheLevelAfreshAndDropsWhatWasPending) {
    TestLevel* old = enter(GetParam().level);
    ASSERT_NE(old, nullptr);
    session.tap({512.0f, 384.0f});
    session.tap({512.0f, 384.0f});
    ASSERT_EQ(old->pictureTouches, 2);
    old->finishAfter(1.0f);
    openColumn();

    tapColumn(250.0f);
    session.finishScreenChange();
    session.clearRecords();
    session.seconds(2.0f);

    TestLevel* fresh = level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->screenName(), expectedScreenName(GetParam().level));
    EXPECT_EQ(fresh->pictureTouches, 0);
    EXPECT_TRUE(fresh->columnCollapsed);
    EXPECT_FALSE(fresh->homeButton->isEnabled());
    EXPECT_EQ(fresh->popupMenu, nullptr);
    EXPECT_FALSE(fresh->listenersPaused());
    EXPECT_TRUE(effectsPlayed().empty());  // no "Level_Finish.mp3" from the old level
}

INSTANTIATE_TEST_SUITE_P(EveryLevelWithAColumn, WaysOutTest, ::testing::ValuesIn(kColumnLevels),
                         caseName);

}  // namespace
}  // namespace frame_test
