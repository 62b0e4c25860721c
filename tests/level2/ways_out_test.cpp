// Home, restart and next: plain sprites at the right edge that act the moment they are touched;
// and the way in, from the level map's second house.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

struct WayCase {
    const char* button;
    Vec2 point;
    const char* leadsTo;
};

void PrintTo(const WayCase& c, std::ostream* os) {
    *os << c.button;
}

class WayOutTest : public NailShopTest, public ::testing::WithParamInterface<WayCase> {};

// The change of screen starts on the touch itself; the button's press plays on during the fade.
TEST_P(WayOutTest, LeadsWhereItShouldWithTheTapSoundAndThePress) {
    const WayCase& c = GetParam();
    engine::Sprite* button = sprite(c.button);
    session.down(c.point);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{game::kTapSound});
    ASSERT_EQ(session.events("screen").size(), 1u);
    EXPECT_EQ(session.events("screen")[0].text("name"), c.leadsTo);
    session.frames(3);
    EXPECT_LT(button->scaleX(), level->designScaleX);
    session.up(c.point);
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), c.leadsTo);
    EXPECT_NE(session.screenAs<game::LevelScreen_2>(), level);
}

INSTANTIATE_TEST_SUITE_P(EdgeButtons, WayOutTest,
                         ::testing::Values(WayCase{"homeButton", kHomeButton, "HelloWorld"},
                                           WayCase{"restartButton", kRestartButton,
                                                   "LevelScreen_2"},
                                           WayCase{"nextButton", kNextButton, "LevelScreen_5"}),
                         [](const auto& info) { return std::string(info.param.button); });

// A restart starts the manicure again from nothing: the six choices back to 0, the salon and the
// hand as at the first visit, only the background tool bright.
TEST_F(NailShopTest, RestartStartsAgainFromNothingChosen) {
    reachStep(5);
    BRIDGE_SKIN = 4;
    BRIDGE_NAILSHAPE = 3;
    BRIDGE_POLISH = 2;
    BRIDGE_STAMP = 12;
    BRIDGE_TIPS = 7;
    BRIDGE_STICKER = 9;
    sprite("background")->setPicture("level_2_nail_bg_05.png");
    sprite("hand")->setPicture("hand4.png");

    session.tap(kRestartButton);
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_2>();
    ASSERT_NE(level, nullptr);
    for (int32_t global :
         {BRIDGE_SKIN, BRIDGE_NAILSHAPE, BRIDGE_POLISH, BRIDGE_STAMP, BRIDGE_TIPS, BRIDGE_STICKER})
        EXPECT_EQ(global, 0);
    EXPECT_EQ(picture("background"), "level_2_nail_bg_01.png");
    EXPECT_EQ(picture("hand"), "hand1.png");
    EXPECT_TRUE(sprite("hand")->isVisible());
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(picture("nailShapes", f), "hand_" + std::to_string(f) + "_nailShape1.png");
    for (int category = 1; category <= 8; ++category)
        EXPECT_EQ(sprite(kToolNames[category - 1])->opacity(), category == 1 ? 255 : 80);
    EXPECT_EQ(steps(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(level->state().toolPage, 1);
}

// While the apply buttons are in, home waits off-screen and cannot be touched; restart and next
// still can.
TEST_F(NailShopTest, WhileTheApplyButtonsAreInHomeCannotBeTouched) {
    // A finger's design complete: the apply buttons come in.
    prepareHand(1, 1, 1);
    decorate({1, 1, 1, 1});
    EXPECT_NEAR(designPosition("homeButton").x, 1500.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyAllButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").x, 963.0f, 1e-3);

    session.tap(kHomeButton);
    session.seconds(kSettled);
    EXPECT_TRUE(session.events("screen").empty());
    EXPECT_EQ(session.screenAs<game::LevelScreen_2>(), level);

    // That touch was apply-all's, which stands there: the apply buttons went out and home came
    // back.
    EXPECT_NEAR(designPosition("homeButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyAllButton").x, 1500.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").x, 1500.0f, 1e-3);

    decorate({2, 2, 2, 2});
    EXPECT_NEAR(designPosition("homeButton").x, 1500.0f, 1e-3);
    session.tap(kNextButton);
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_5");
}

// A child's double tap on apply-all: the second tap lands where the first did, 1 to 30 frames
// after it was lifted (half a second, the reach of a double tap), when home has slid back under
// the finger. Home takes none of them: the level stays, with the hand apply-all dressed; once home
// has stood there half a second it leads home again.
class DoubleTapOnApplyAllTest : public NailShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoubleTapOnApplyAllTest, TheSecondTapDoesNotTakeHomeAway) {
    const int gap = GetParam();
    prepareHand(1, 1, 1);
    decorate({2, 3, 4, 5});
    session.tap(kApplyAllButton);
    session.frames(gap - 1);
    session.tap(kApplyAllButton);
    session.seconds(kSettled);

    ASSERT_TRUE(session.events("screen").empty()) << "home took the second tap";
    ASSERT_EQ(session.screenAs<game::LevelScreen_2>(), level);
    EXPECT_NEAR(designPosition("homeButton").x, 963.0f, 1e-3);
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(fingerShows(f), handDesignPictures(f, 1, {2, 3, 4, 5})) << f;
    EXPECT_TRUE(level->state().polishStep);

    session.seconds(0.5f);
    session.tap(kHomeButton);
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapOnApplyAllTest, ::testing::Range(1, 31),
                         [](const auto& info) { return "Frames" + std::to_string(info.param); });

// The sound switch cannot be changed here, but a switch turned off elsewhere holds.
TEST_F(NailShopTest, WithTheSoundOffTheButtonsLeadOnSilently) {
    MUSIC = 0;
    session.tap(kNextButton);
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_5");
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST(NailShopWayIn, TheMapsSecondHouseOpensTheNailShop) {
    testing_support::GameSession session;
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Map));
    session.finishScreenChange();
    session.tap({146.602356f, 419.941162f});
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_2");
}

// Level 4's next leads along the level chain to the nail shop, through level 4's column.
TEST(NailShopWayIn, LevelFoursNextOpensTheNailShop) {
    testing_support::GameSession session;
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level4));
    session.finishScreenChange();
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    session.tap({940.0f, 350.0f});
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_2");
}

}  // namespace
}  // namespace level2_test
