// Every file the game asks for is in the content pack: the screens that exist are played through
// in a headless game, every button and every choice of every panel is tapped, and the engine must
// not have missed one picture, particle file or sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_table.h"
#include "levels/frame/level_frame.h"
#include "support/game_session.h"

namespace {

constexpr float kSettled = 0.6f;  // presses, bounces and column moves have ended

class GameTour : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(session.launch()); }

    void tapAndSettle(engine::Vec2 design) {
        session.tap(design);
        session.seconds(kSettled);
    }

    void open(game::ScreenId id) {
        ASSERT_TRUE(game::changeScreen(id));
        session.finishScreenChange();
        session.seconds(kSettled);
    }

    // The frame's column: open it, switch the sound off and on again, close it.
    void playTheColumn(float x) {
        tapAndSettle({x, 650.0f});
        tapAndSettle({x, 450.0f});
        tapAndSettle({x, 450.0f});
        tapAndSettle({x, 650.0f});
    }

    void expectNothingMissing() {
        EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{});
        EXPECT_FALSE(session.audioCalls().empty()) << "the tour played no sound at all";
    }

    testing_support::GameSession session;
};

TEST_F(GameTour, HomeScreenAndLevelMap) {
    session.seconds(2.5f);
    for (engine::Vec2 button : {engine::Vec2{970.0f, 700.0f}, engine::Vec2{970.0f, 600.0f}})
        tapAndSettle(button);
    tapAndSettle({516.0f, 199.0f});
    session.finishScreenChange();
    // Houses whose level is not built yet only press; the home button leads back.
    for (engine::Vec2 house : {engine::Vec2{266.4f, 228.3f}, engine::Vec2{146.6f, 419.9f},
                               engine::Vec2{450.1f, 464.9f}, engine::Vec2{605.8f, 657.6f}})
        tapAndSettle(house);
    tapAndSettle({96.0f, 636.0f});
    session.finishScreenChange();
    session.seconds(1.0f);
    expectNothingMissing();
}

TEST_F(GameTour, DressUpEveryChoiceOfEveryCategory) {
    tapAndSettle({516.0f, 199.0f});
    session.finishScreenChange();
    tapAndSettle({876.4f, 411.0f});
    session.finishScreenChange();
    ASSERT_STREQ(session.screen()->screenName(), "LevelScreen_5");

    constexpr float kSlotX = 65.7f;
    constexpr float kSlotY[] = {545.7f, 435.8f, 330.3f, 226.3f};
    constexpr engine::Vec2 kPageUp{65.7f, 657.6f}, kPageDown{65.7f, 115.4f};
    constexpr int kLongestList = 8;
    for (engine::Vec2 page : {kPageUp, kPageDown}) {
        tapAndSettle(page);
        for (float y : kSlotY) {
            for (int i = 0; i < kLongestList; ++i)
                tapAndSettle({kSlotX, y});
        }
    }
    session.seconds(3.0f);  // the sparkles burn out
    expectNothingMissing();
}

TEST_F(GameTour, EveryLevelThatExistsAndItsColumn) {
    using game::ScreenId;
    int opened = 0;
    for (ScreenId id : {ScreenId::Level1, ScreenId::Level2, ScreenId::Level3, ScreenId::Level4,
                        ScreenId::Level5}) {
        if (!game::hasScreen(id)) continue;
        open(id);
        ++opened;
        session.seconds(2.0f);
        if (const game::FrameSettings* frame = game::levelFrameSettings(id))
            playTheColumn(frame->columnX);
    }
    EXPECT_GT(opened, 0);
    expectNothingMissing();
}

}  // namespace
