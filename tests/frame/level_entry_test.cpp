// Adding a level as a new level folder would: a level 6 made in the one shape of a level, added to
// the game by one entry, reached along the chain and left through its column; and the look-ups
// of ids and entries, which are all checked.
#include <gtest/gtest.h>

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "levels/frame/level_entry.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/table_level.h"
#include "levels/level5/entry.h"
#include "support/game_session.h"

namespace {

using game::ScreenId;

struct FixtureState {
    engine::Sprite* badge = nullptr;
    int badgeTaps = 0;
};

// The throwaway level: one sprite a touch counts, and the column.
class LevelScreen_6 final : public game::kit::TableLevel<LevelScreen_6, game::LevelFrame>,
                            private FixtureState {
  public:
    const char* screenName() const override { return "LevelScreen_6"; }
    const FixtureState& state() const { return *this; }

  private:
    friend class game::kit::TableLevel<LevelScreen_6, game::LevelFrame>;
    bool init() override;
    static const game::TouchTable<LevelScreen_6>& touchTable() {
        static const game::TouchTable<LevelScreen_6> table = {
            {{nullptr, &LevelScreen_6::badge, &LevelScreen_6::tapBadge}}};
        return table;
    }
    void tapBadge() { ++badgeTaps; }
};

// The fixture's entry, the one thing the level adds to the game.
const game::LevelEntry kFixtureLevel = {6, &game::createScreenScene<LevelScreen_6>,
                                        game::FrameSettings{940.0f, false}, 0};

bool LevelScreen_6::init() {
    if (!initLayer()) return false;
    storeDesignScale();
    listenForTouches();
    static constexpr game::SpriteRow<LevelScreen_6> kRows[] = {
        {slot<&LevelScreen_6::background>, "background", "level_5_bg.png", game::kViewCentre, 0},
        {slot<&LevelScreen_6::badge>, "badge", "Dot2.png", {512, 384}, 5},
    };
    build(kRows);
    buildColumn(kFixtureLevel);
    return true;
}

// The game's screens, the fixture level, and level 5 leading on to it.
void installWithLevel6() {
    game::installScreens();
    game::installLevel(kFixtureLevel);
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
    session.tap({512, 384});
    EXPECT_EQ(six->state().badgeTaps, 1);
    EXPECT_EQ(six->nextButton, nullptr) << "its entry leads nowhere further";

    openColumnAndTap(250);  // restart
    ASSERT_EQ(screenName(), "LevelScreen_6");
    EXPECT_NE(session.screenAs<LevelScreen_6>(), six);
    EXPECT_EQ(session.screenAs<LevelScreen_6>()->state().badgeTaps, 0);

    openColumnAndTap(550);  // home
    EXPECT_EQ(screenName(), "HelloWorld");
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
