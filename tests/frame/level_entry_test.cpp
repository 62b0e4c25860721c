// Adding a level as a new level folder would: a level 6 made in the one shape of a level, added to
// the game by one entry, reached along the chain and left through its column; and the look-ups
// of ids and entries, which are all checked.
#include <gtest/gtest.h>

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "levels/frame/level_entry.h"
#include "levels/level5/entry.h"
#include "screens/level_map.h"
#include "support/game_session.h"
#include "support/level_six.h"

namespace {

using game::ScreenId;

using testing_support::kLevelSix;
using testing_support::LevelScreen_6;

// The game with level 6, and level 5 leading on to it.
void installWithLevel6() {
    testing_support::installGameWithLevelSix();
    game::LevelEntry dressUp = game::kDressUpLevel;
    dressUp.next = 6;
    game::installLevel(dressUp);
}

class LevelSixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        ASSERT_TRUE(game::changeScreen(ScreenId::Level5));
        session.finishScreenChange();
    }
    void openColumnAndTap(float y) {
        session.tap({940, 650});
        session.seconds(0.6f);
        session.tap({940, y});
        session.finishScreenChange();
    }
    std::string screenName() const { return session.screen()->screenName(); }

    testing_support::GameSession session{{1024.0f, 768.0f}, &installWithLevel6};
};

TEST_F(LevelSixTest, OneEntryMakesANewLevelPlayableFromTheChainToItsColumn) {
    EXPECT_EQ(game::levelScreen(6), static_cast<ScreenId>(static_cast<int>(ScreenId::Level5) + 1));
    openColumnAndTap(350);  // level 5's next, which the game alone does not have
    ASSERT_EQ(screenName(), "LevelScreen_6");
    auto* six = session.screenAs<LevelScreen_6>();
    session.tap(testing_support::kLevelSixBadge);
    EXPECT_EQ(six->state().badgeTaps, 1);
    EXPECT_EQ(six->nextButton, nullptr) << "its entry leads nowhere further";

    openColumnAndTap(250);  // restart
    ASSERT_EQ(screenName(), "LevelScreen_6");
    EXPECT_NE(session.screenAs<LevelScreen_6>(), six);
    EXPECT_EQ(session.screenAs<LevelScreen_6>()->state().badgeTaps, 0);

    openColumnAndTap(550);  // home
    EXPECT_EQ(screenName(), "HelloWorld");
}

// The recipe of levels/README.md: the level's folder and its line in the game's list, and nothing
// else. Its house stands on the map after the others, and a child reaches it by taps.
TEST(LevelSixByItsLine, ItsHouseOnTheMapLeadsFromTheHomeScreenToTheLevel) {
    testing_support::GameSession session{{1366.0f, 768.0f},
                                         &testing_support::installGameWithLevelSix};
    ASSERT_TRUE(session.launch());
    session.finishScreenChange();
    session.tap({516.0f, 199.0f});  // the home screen's play button
    session.finishScreenChange();
    auto* map = session.screenAs<game::LevelScreen>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->houses.size(), 6u);
    const engine::Sprite* house = map->house(6);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->name(), "level6House");
    EXPECT_EQ(house->picture(), kLevelSix.house.picture);
    EXPECT_EQ(map->children().back(), house) << "listed last, drawn last";

    session.tap(testing_support::kLevelSixHouse);
    session.finishScreenChange();
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_6");
    session.tap(testing_support::kLevelSixBadge);
    EXPECT_EQ(session.screenAs<LevelScreen_6>()->state().badgeTaps, 1);
}

TEST(ScreenIds, LookUpsOfIdsAndEntriesAreCheckedAtEveryEnd) {
    testing_support::GameSession session;
    for (int n : {0, -1, game::kMostLevels + 1})
        EXPECT_EQ(game::levelScreen(n), ScreenId::Count) << n;
    EXPECT_EQ(game::levelNumber(ScreenId::Home), 0);
    EXPECT_EQ(game::levelNumber(ScreenId::Count), 0);
    EXPECT_EQ(game::levelNumber(game::levelScreen(game::kMostLevels)), game::kMostLevels);
    for (ScreenId id : {ScreenId::Count, static_cast<ScreenId>(255), game::levelScreen(9)}) {
        EXPECT_FALSE(game::hasScreen(id));
        EXPECT_EQ(game::buildScreen(id), nullptr);
        EXPECT_FALSE(game::changeScreen(id));
        EXPECT_EQ(game::levelEntry(id), nullptr);
    }
    game::setScreenFactory(ScreenId::Count, &game::createScreenScene<LevelScreen_6>);
    EXPECT_FALSE(game::hasScreen(ScreenId::Count)) << "no slot past the sentinel";
    EXPECT_EQ(game::levelEntry(ScreenId::Home), nullptr);
    ASSERT_NE(game::levelEntry(ScreenId::Level3), nullptr);
    EXPECT_EQ(game::levelEntry(ScreenId::Level3)->next, 4);
}

}  // namespace
