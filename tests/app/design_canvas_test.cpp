// The 1024 x 768 design canvas on screens of other sizes: the visible size follows the screen's
// aspect only, and every screen scales and places its sprites by it.
#include <gtest/gtest.h>

#include <cstdio>

#include "screens/home_screen.h"
#include "support/game_session.h"

namespace {

struct CanvasCase {
    const char* name;
    engine::Size window;  // pixels
    float visibleWidth;
    float designScaleX;
};
void PrintTo(const CanvasCase& c, std::ostream* os) {
    *os << c.name << " (" << c.window.width << " x " << c.window.height << " pixels)";
}

const CanvasCase kCanvases[] = {
    {"Design4x3", {1024.0f, 768.0f}, 1024.0f, 1.0f},
    {"Small4x3", {800.0f, 600.0f}, 1024.0f, 1.0f},
    {"Retina4x3", {2048.0f, 1536.0f}, 1024.0f, 1.0f},
    {"Wide16x9", {1366.0f, 768.0f}, 1366.0f, 1.333984375f},
    {"FullHd16x9", {1920.0f, 1080.0f}, 1366.0f, 1.333984375f},
};

class DesignCanvasTest : public ::testing::TestWithParam<CanvasCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        home = session.screenAs<game::HelloWorld>();
        ASSERT_NE(home, nullptr);
    }
    testing_support::GameSession session{GetParam().window};
    game::HelloWorld* home = nullptr;
};

TEST_P(DesignCanvasTest, VisibleSizeAndDesignScaleFollowTheAspectOnly) {
    EXPECT_EQ(session.app().visibleSize().width, GetParam().visibleWidth);
    EXPECT_EQ(session.app().visibleSize().height, 768.0f);
    EXPECT_EQ(home->designScaleX, GetParam().designScaleX);
    EXPECT_EQ(home->designScaleY, 1.0f);
}

TEST_P(DesignCanvasTest, DesignPointsAndSpritesAreStretchedByTheDesignScale) {
    const float sx = GetParam().designScaleX;
    const engine::Sprite* more = home->moreGamesButton;  // design point (970, 700)
    EXPECT_NEAR(more->position().x, 970.0f * sx, 1e-3);
    EXPECT_NEAR(more->position().y, 700.0f, 1e-3);
    EXPECT_EQ(more->scaleX(), sx);
    EXPECT_EQ(more->scaleY(), 1.0f);
    ASSERT_NE(more->image(), nullptr);
    ASSERT_GT(more->image()->width(), 0) << "the content pack's more.png is missing";
    EXPECT_NEAR(more->boundingBox().size.width, more->image()->width() * sx, 1e-3);
    EXPECT_NEAR(more->boundingBox().size.height, more->image()->height(), 1e-3);
}

TEST_P(DesignCanvasTest, TheBackgroundStandsAtTheCentreOfTheView) {
    EXPECT_NEAR(home->background->position().x, GetParam().visibleWidth / 2.0f, 1e-3);
    EXPECT_NEAR(home->background->position().y, 384.0f, 1e-3);
    EXPECT_EQ(game::viewCentre().x, GetParam().visibleWidth / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignCanvasTest, ::testing::ValuesIn(kCanvases),
                         [](const ::testing::TestParamInfo<CanvasCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DesignCanvas, OnA16x9ScreenThePoint970x700LandsAt1293_96x700) {
    testing_support::GameSession session({1366.0f, 768.0f});
    ASSERT_TRUE(session.launch());
    engine::Vec2 p = game::designToView({970.0f, 700.0f});
    EXPECT_NEAR(p.x, 1293.96f, 0.005f);
    EXPECT_EQ(p.y, 700.0f);
}

// A window resized under a running screen: the points the screen asks for afterwards (a tool
// sent to the nail, say) are in the layout its sprites are in, while a screen made now would
// lay itself out for the new size.
TEST(DesignCanvas, AScreenKeepsItsLayoutWhenTheWindowChangesSizeUnderIt) {
    testing_support::GameSession session({1024.0f, 768.0f});
    ASSERT_TRUE(session.launch());
    const auto* home = session.screenAs<game::HelloWorld>();
    ASSERT_NE(home, nullptr);
    session.app().view()->setFrameSize({1280.0f, 720.0f});
    EXPECT_EQ(home->designPoint(970.0f, 700.0f), engine::Vec2(970.0f, 700.0f));
    EXPECT_EQ(game::designToView({1024.0f, 768.0f}), engine::Vec2(1366.0f, 768.0f));
}

}  // namespace
