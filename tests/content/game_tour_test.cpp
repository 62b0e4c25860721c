// Every file the game asks for is in the content pack: the screens that exist are played through
// in a headless game, every button and every choice of every panel is tapped, and the engine must
// not have missed one picture, particle file or sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_table.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/level2/level_screen_2.h"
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

    // The play button, then a house of the level map.
    void enterFromTheMap(engine::Vec2 house, const char* level) {
        tapAndSettle({516.0f, 199.0f});
        session.finishScreenChange();
        tapAndSettle(house);
        session.finishScreenChange();
        ASSERT_STREQ(session.screen()->screenName(), level);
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
    // Houses whose level is not built yet only press (the others would leave the map); the
    // home button leads back.
    struct House {
        engine::Vec2 point;
        game::ScreenId level;
    };
    for (const House& house : {House{{266.4f, 228.3f}, game::ScreenId::Level1},
                               House{{146.6f, 419.9f}, game::ScreenId::Level2},
                               House{{450.1f, 464.9f}, game::ScreenId::Level3},
                               House{{605.8f, 657.6f}, game::ScreenId::Level4}})
        if (!game::hasScreen(house.level)) tapAndSettle(house.point);
    ASSERT_STREQ(session.screen()->screenName(), "LevelScreen");
    tapAndSettle({96.0f, 636.0f});
    session.finishScreenChange();
    session.seconds(1.0f);
    expectNothingMissing();
}

TEST_F(GameTour, DressUpEveryChoiceOfEveryCategory) {
    ASSERT_NO_FATAL_FAILURE(enterFromTheMap({876.4f, 411.0f}, "LevelScreen_5"));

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

TEST_F(GameTour, LoungeEveryItemOfEveryCategory) {
    ASSERT_NO_FATAL_FAILURE(enterFromTheMap({605.8f, 657.6f}, "LevelScreen_4"));

    constexpr float kSlotX = 65.7f;
    constexpr float kSlotY[] = {535.7f, 388.8f, 241.3f};
    constexpr engine::Vec2 kPageUp{65.7f, 657.6f}, kPageDown{65.7f, 115.4f};
    constexpr engine::Vec2 kDeskDown{195.0f, 115.4f};
    // Every thumbnail of every desk page, the center pieces' last one further left.
    constexpr float kThumbY[] = {507.0f, 388.0f, 270.0f, 490.0f, 348.0f};
    for (engine::Vec2 page : {kPageUp, kPageDown}) {
        tapAndSettle(page);
        for (float slot : kSlotY) {
            for (int deskPage = 1; deskPage <= 3; ++deskPage) {
                for (float y : kThumbY) {
                    for (float x : {195.0f, 165.0f}) {
                        tapAndSettle({kSlotX, slot});
                        for (int turn = 1; turn < deskPage; ++turn)
                            tapAndSettle(kDeskDown);
                        tapAndSettle({x, y});
                    }
                }
            }
        }
    }
    // The last thumbnail tapped: the eighth center piece.
    auto* centerPiece = session.find<engine::Sprite>("placedItems[6]");
    ASSERT_NE(centerPiece, nullptr);
    EXPECT_EQ(centerPiece->picture(), "centerPieces_7.png");
    expectNothingMissing();
}

// Every page of every kind of the nail shop's panel, every thumbnail on it, and both applies:
// every salon, hand, nail and close-up picture a manicure can show on shape 5.
TEST_F(GameTour, NailShopEveryChoiceOfEveryPanel) {
    ASSERT_NO_FATAL_FAILURE(enterFromTheMap({146.6f, 419.9f}, "LevelScreen_2"));

    constexpr float kColumnX = 65.7f;
    constexpr float kToolY[] = {565.7f, 466.8f, 346.0f, 221.3f, 555.7f, 436.8f, 316.0f, 211.3f};
    constexpr engine::Vec2 kItemsDown{195.0f, 147.0f};
    constexpr float kSlotY[] = {507.0f, 388.0f, 270.0f};
    constexpr float kSecondPageY[] = {466.0f, 306.0f};
    struct Kind {
        int category;
        int count;
        bool twoOnSecondPage;
    };
    auto chooseEvery = [&](const Kind& kind) {
        tapAndSettle({kColumnX, kToolY[kind.category - 1]});
        for (int n = 1; n <= kind.count; ++n) {
            const bool second = kind.twoOnSecondPage && n > 3;
            if (n > 1 && (second ? n == 4 : (n - 1) % 3 == 0)) tapAndSettle(kItemsDown);
            tapAndSettle({195.0f, second ? kSecondPageY[n - 4] : kSlotY[(n - 1) % 3]});
        }
    };
    for (const Kind& kind : {Kind{1, 9, false}, Kind{2, 5, true}, Kind{3, 5, true}})
        chooseEvery(kind);
    tapAndSettle({kColumnX, kToolY[3]});
    constexpr engine::Vec2 kApplyAll{963.0f, 640.0f}, kApplyOne{963.0f, 520.0f};
    for (engine::Vec2 apply : {kApplyAll, kApplyOne, kApplyOne, kApplyOne, kApplyOne, kApplyOne}) {
        for (const Kind& kind :
             {Kind{5, 6, false}, Kind{6, 15, false}, Kind{7, 15, false}, Kind{8, 15, false}})
            chooseEvery(kind);
        tapAndSettle(apply);
    }
    EXPECT_FALSE(session.screenAs<game::LevelScreen_2>()->state().polishStep)
        << "the manicure finished";
    expectNothingMissing();
}

// Pool and garden cleaning from the first towel to the popup: every tool's pictures in hand,
// its sounds and its stars.
TEST_F(GameTour, PoolCleaningEveryTask) {
    ASSERT_NO_FATAL_FAILURE(enterFromTheMap({450.1f, 464.9f}, "LevelScreen_3"));
    using engine::Vec2;
    const Vec2 upper{70, 474}, lower{70, 254};
    Vec2 at;
    const auto moveTo = [&](Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i)
            session.move(at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
        at = to;
    };
    const auto press = [&](Vec2 p) {
        session.down(p);
        at = p;
    };
    const auto rub = [&](int moves) {
        for (int i = 0; i < moves; ++i)
            session.move(at + Vec2{i % 2 ? 4.0f : -4.0f, 0.0f});
    };
    // Each carried from where the picker's jaws (80 down and left of the finger) take it.
    const Vec2 jaws{80, 80};
    const Vec2 towels[] = {{357, 436}, {650, 457}, {835, 427}, {440, 507}};
    const Vec2 basket[] = {{960, 560}, {975, 575}, {990, 590}, {1005, 605}};
    for (int k = 0; k < 4; ++k) {
        press(upper);
        moveTo(towels[k] + jaws, 1);
        moveTo(basket[k], 30);
        session.up(at);
    }
    session.seconds(kSettled);
    const Vec2 trash[] = {{866, 140}, {308, 143}, {546, 451}, {686, 148}, {541, 138}};
    const Vec2 canMouth[] = {{1006, 606}, {1009, 609}, {1003, 603}, {1009, 603}, {1003, 609}};
    for (int k = 0; k < 5; ++k) {
        press(lower);
        moveTo(trash[k] + jaws, 1);
        moveTo(canMouth[k], 30);
        session.up(at);
    }
    session.seconds(1.6f);
    for (int k = 0; k < 4; ++k) {
        tapAndSettle(upper);
        session.seconds(0.4f);
    }
    session.seconds(2.6f);
    press(lower);
    for (Vec2 twig : {Vec2{281, 606}, Vec2{348, 605}, Vec2{455, 621}, Vec2{507, 617},
                      Vec2{721, 620}, Vec2{777, 605}})
        moveTo(twig + Vec2{100, -50}, 12);
    session.up(at);
    session.seconds(1.6f);
    press(upper);
    for (Vec2 algae : {Vec2{228, 401}, Vec2{640, 413}, Vec2{885, 351}, Vec2{408, 150}}) {
        moveTo(algae, 10);
        rub(85);
    }
    session.up(at);
    press(lower);
    for (Vec2 dirt : {Vec2{240, 450}, Vec2{330, 525}, Vec2{600, 504}}) {
        moveTo(dirt + Vec2{10, 100}, 10);
        rub(85);
    }
    session.up(at);
    session.seconds(1.0f);
    auto* level = dynamic_cast<game::LevelFrame*>(session.screen());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->popupMenu, nullptr) << "the level was not played to its end";
    session.seconds(3.0f);  // the stars burn out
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
