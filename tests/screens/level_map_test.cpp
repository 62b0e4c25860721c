// The level map: the interstitial first, the sprites of its table, the houses' pulse, the six
// checks in their order, houses of levels the game does not have yet.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_factory.h"
#include "app/sound_switch.h"
#include "screens/menu_fixture.h"
#include "support/png_fixture.h"

namespace menu_test {
namespace {

using game::ScreenId;
using Names = std::vector<std::string>;

// The map as the game builds it, telling the probe bridge below which map is being built.
class ProbedMap : public game::LevelScreen {
  public:
    // Set only while init() runs. Being static, it lets the bridge find the map under
    // construction, which map() may not return yet.
    static inline const ProbedMap* building = nullptr;
    // The pointer must be set before the base init(), since the host is called from inside it, and
    // cleared afterwards, so that a later call is not credited to a finished map.
    bool init() override {
        building = this;
        bool built = LevelScreen::init();
        building = nullptr;
        return built;
    }
};

// What the map had built when the host was asked for an interstitial.
struct AdCall {
    // One record for each host call, copied at the moment of the call, because the map goes on
    // growing afterwards.
    std::string method;
    size_t childrenThen;
    bool anySpriteThen;
};

// Takes the place of the session's bridge and appends to a vector that belongs to the test.
class ProbeBridge : public engine::HostBridge {
  public:
    explicit ProbeBridge(std::vector<AdCall>* calls) : calls_(calls) {}
    bool callStaticVoid(const std::string&, const std::string& method) override {
        const ProbedMap* m = ProbedMap::building;
        // With no map being built, it records 99 children and true, values that fail both checks
        // in the test. Otherwise it looks at the first two sprites of the building order and at
        // the last, house 5.
        calls_->push_back({method, m ? m->childCount() : 99u,
                           !m || m->background || m->homeButton || m->house(5)});
        return true;
    }

  private:
    std::vector<AdCall>* calls_;
};

// Each round enters a newly built map and goes home again. The call count must equal the round
// number both times, so a second request, or one on leaving, fails.
TEST_F(MenuFixture, EveryEntryAsksForOneInterstitialBeforeAnySpriteOfTheMapExists) {
    std::vector<AdCall> calls;
    session.app().setHostBridge(std::make_unique<ProbeBridge>(&calls));
    // The factory is replaced before the first entry, since it decides which class is built;
    // without ProbedMap the bridge would see no map under construction.
    game::setScreenFactory(ScreenId::Map, &game::createScreenScene<ProbedMap>);
    for (int entry = 1; entry <= 3; ++entry) {
        ASSERT_NE(enterMap(), nullptr);
        EXPECT_EQ(map()->childCount(), 8u);
        ASSERT_EQ(calls.size(), static_cast<size_t>(entry));
        EXPECT_EQ(calls.back().method, "showInterstitial");
        EXPECT_EQ(calls.back().childrenThen, 0u);
        EXPECT_FALSE(calls.back().anySpriteThen);
        ASSERT_NE(backHome(), nullptr);
        EXPECT_EQ(calls.size(), static_cast<size_t>(entry)) << "leaving the map asks for none";
    }
}

// Checks the same order from the trace, with the ordinary map and bridge: the host call has to be
// recorded before the screen.
TEST_F(MenuFixture, TheInterstitialIsAskedForWhileTheMapIsBuilt) {
    session.tap(kPlay);
    Names order;
    for (const engine::TraceEvent& e : session.trace())
        if (e.event == "host" || e.event == "screen")
            order.push_back(e.event == "host" ? e.text("method") : e.text("name"));
    EXPECT_EQ(order, (Names{"showInterstitial", "LevelScreen"}));
}

// One expected sprite of the map, its point in design coordinates. Everything but the background
// shares z 2, so among those the order of the rows decides which is drawn on top.
struct MapRow {
    const char* name;
    const char* image;
    engine::Vec2 point;
    int z;
};

// In drawing order, which is the order of building.
const MapRow kMapLayout[] = {
    {"background", "levelscreen_bg.png", {512.0f, 384.0f}, 0},
    {"homeButton", "home.png", kMapHome, 2},
    {"extraSprite", "extra.png", kExtra, 2},
    {"level1House", "level_1_house_fixPool.png", kLevel1House, 2},
    {"level3House", "level_3_house_pool.png", kLevel3House, 2},
    {"level4House", "level_4_house_loungePool.png", kLevel4House, 2},
    {"level2House", "level_2_house_nailShop.png", kLevel2House, 2},
    {"level5House", "level_5_decoratin-house.png", kLevel5House, 2},
};

// Unequal scales on the two axes make a swapped x and y visible in the tests below.
class WideMapTest : public MenuFixture {
  protected:
    WideMapTest() : MenuFixture({1366.0f, 768.0f}) {}
};

TEST_F(WideMapTest, BuildsTheSpritesOfItsTableInOrderAtTheDesignScale) {
    game::LevelScreen* m = enterMap();
    ASSERT_NE(m, nullptr);
    const std::vector<engine::Node*>& kids = m->children();
    // A wrong count ends the test here, before the loop can index past the end of the table.
    ASSERT_EQ(kids.size(), std::size(kMapLayout));
    for (size_t i = 0; i < kids.size(); ++i) {
        const MapRow& row = kMapLayout[i];
        SCOPED_TRACE(row.name);
        auto* sprite = dynamic_cast<engine::Sprite*>(kids[i]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name(), row.name);
        EXPECT_EQ(sprite->picture(), row.image);
        EXPECT_EQ(sprite->zOrder(), row.z);
        EXPECT_NEAR(designPosition(sprite).x, row.point.x, 1e-3);
        EXPECT_NEAR(designPosition(sprite).y, row.point.y, 1e-3);
    }
    // Listed in building order, which is not the order of level numbers: house() takes the level,
    // so house(2) is the seventh child.
    const engine::Sprite* members[] = {m->background, m->homeButton, m->extraSprite, m->house(1),
                                       m->house(3),   m->house(4),   m->house(2),    m->house(5)};
    for (size_t i = 0; i < std::min(kids.size(), std::size(members)); ++i)
        EXPECT_EQ(members[i], kids[i]) << kMapLayout[i].name;
    // The home button does not pulse, so its scale can be compared exactly whatever time entering
    // the map took.
    EXPECT_EQ(m->homeButton->scaleX(), m->designScaleX);
    EXPECT_EQ(m->homeButton->scaleY(), m->designScaleY);
}

TEST_F(WideMapTest, HousesRestForASecondThenSwellAndShrinkInATwoSecondRhythm) {
    // A press is used instead of enterMap() so that no time passes on the map before the first
    // sample; the times below count from its first frame.
    session.down(kPlay);  // the map is built now and steps from the next frame on
    game::LevelScreen* m = map();
    ASSERT_NE(m, nullptr);
    const engine::Sprite* houses[] = {m->house(1), m->house(3), m->house(4), m->house(2),
                                      m->house(5)};
    const float sx = m->designScaleX, sy = m->designScaleY;
    // The samples lie at rest and at the turning points. The second of rest comes once: the houses
    // reach 1.04 at 2 s, are back to 1.0 at 3 s and swell again by 4 s without another pause.
    const float kAt[] = {1.0f, 1.0f, 1.04f, 1.0f, 1.04f};  // after 0.5, 1, 2, 3, 4 s
    const float kWhen[] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f};
    float now = 0.0f;
    for (size_t i = 0; i < std::size(kAt); ++i) {
        // kWhen holds times since the start, so only the difference is stepped: 0.5, 0.5, 1, 1 and
        // 1 s.
        session.seconds(kWhen[i] - now);
        now = kWhen[i];
        for (const engine::Sprite* h : houses) {
            EXPECT_NEAR(h->scaleX(), kAt[i] * sx, 2e-3) << h->name() << " after " << now << " s";
            EXPECT_NEAR(h->scaleY(), kAt[i] * sy, 2e-3) << h->name() << " after " << now << " s";
        }
    }
    EXPECT_EQ(m->homeButton->scaleX(), sx) << "only the houses pulse";
    EXPECT_EQ(m->extraSprite->scaleX(), sx);
}

// The way out of the map through each button, for the levels the game already has.
struct MapWayOut {
    const char* name;
    engine::Vec2 point;
    // Compared with the names of the screens built and with screenName() of the one shown at the
    // end.
    const char* screenAfter;
};
void PrintTo(const MapWayOut& c, std::ostream* os) {
    *os << c.name;
}

class MapWayOutTest : public MenuFixture, public ::testing::WithParamInterface<MapWayOut> {};

// The target must be built by the tap itself, before the fade is run to its end, and it must be
// the only screen built.
TEST_P(MapWayOutTest, ATapPlaysTheTapSoundAndFadesToTheTarget) {
    ASSERT_NE(enterMap(), nullptr);
    session.tap(GetParam().point);
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_EQ(screensBuilt(), Names{GetParam().screenAfter});
    session.finishScreenChange();
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), GetParam().screenAfter);
}

INSTANTIATE_TEST_SUITE_P(Map, MapWayOutTest,
                         ::testing::Values(MapWayOut{"Home", kMapHome, "HelloWorld"},
                                           MapWayOut{"Level5", kLevel5House, "LevelScreen_5"}),
                         [](const ::testing::TestParamInfo<MapWayOut>& info) {
                             return std::string(info.param.name);
                         });

// A house whose level the game does not have yet.
struct MissingLevel {
    // One house and the level whose factory the test removes.
    const char* name;
    ScreenId level;
    engine::Vec2 house;
};
void PrintTo(const MissingLevel& c, std::ostream* os) {
    *os << c.name;
}

class MissingLevelTest : public MenuFixture, public ::testing::WithParamInterface<MissingLevel> {};

TEST_P(MissingLevelTest, ATapIsHeardAndSeenButChangesNothing) {
    // Taking the factory away makes any level count as missing, even Level5, which the game has.
    // It is done before the map is built, to show that the house does not depend on it.
    game::setScreenFactory(GetParam().level, nullptr);
    game::LevelScreen* m = enterMap();
    ASSERT_NE(m, nullptr);
    // levelNumber() turns the screen id into the number that house() expects.
    const engine::Sprite* house = m->house(game::levelNumber(GetParam().level));
    ASSERT_NE(house, nullptr) << "the house stays when its level goes";
    session.tap(GetParam().house);
    // The tap's own two frames count too: six in all make the 0.1 s of the way down, and the six
    // after them bring the house back up.
    session.frames(4);  // 0.1 s: pressed down to 0.9 times the design scale
    EXPECT_NEAR(house->scaleX(), 0.9f * m->designScaleX, 0.01);
    EXPECT_NEAR(house->scaleY(), 0.9f * m->designScaleY, 0.01);
    session.frames(6);
    EXPECT_NEAR(house->scaleX(), m->designScaleX, 0.01);
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_TRUE(screensBuilt().empty());
    EXPECT_FALSE(session.app().isChangingScene());
    // The same pointer as before the tap, so the map was neither left nor built anew.
    EXPECT_EQ(map(), m);
}

INSTANTIATE_TEST_SUITE_P(Map, MissingLevelTest,
                         ::testing::Values(MissingLevel{"Level1", ScreenId::Level1, kLevel1House},
                                           MissingLevel{"Level2", ScreenId::Level2, kLevel2House},
                                           MissingLevel{"Level3", ScreenId::Level3, kLevel3House},
                                           MissingLevel{"Level4", ScreenId::Level4, kLevel4House},
                                           MissingLevel{"Level5", ScreenId::Level5, kLevel5House}),
                         [](const ::testing::TestParamInfo<MissingLevel>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuFixture, WithSoundOffATapMakesNoSoundButStillOpensItsTarget) {
    ASSERT_NE(enterMap(), nullptr);
    // Switched off after the map is built, so the sound setting has to be read at the tap and not
    // remembered from the build.
    MUSIC = 0;
    session.tap(kMapHome);
    session.finishScreenChange();
    EXPECT_EQ(tapSounds(), 0);
    EXPECT_NE(home(), nullptr);
}

// Neither spot is a button, though one of them shows a sprite. Two taps leave two log lines and no
// sound, host call or new screen.
TEST_F(MenuFixture, ATouchOnTheDecorationOrTheBackgroundOnlyUpdatesTouchPoint) {
    game::LevelScreen* m = enterMap();
    ASSERT_NE(m, nullptr);
    for (engine::Vec2 p : {kExtra, kNowhere}) {
        session.tap(p);
        EXPECT_NEAR(m->touchPoint.x, p.x, 1e-3);
        EXPECT_NEAR(m->touchPoint.y, p.y, 1e-3);
    }
    EXPECT_TRUE(session.audioCalls().empty());
    EXPECT_TRUE(session.hostCalls().empty());
    EXPECT_TRUE(screensBuilt().empty());
    EXPECT_EQ(session.logLines().size(), 2u);
    EXPECT_EQ(map(), m);
}

// Stand-ins for levels the game does not have yet.
template <int N>
class StandInLevel : public game::Screen {
  public:
    // An empty layer is enough, since the test needs only the name of the screen and the order of
    // building.
    bool init() override { return initLayer(); }
    const char* screenName() const override {
        // Each N is a type of its own with its own static string, which keeps the returned pointer
        // valid after the call.
        static const std::string name = "StandInLevel" + std::to_string(N);
        return name.c_str();
    }
};

// Where two houses overlap (on pictures made large for it), a touch acts for both in the order
// of the checks: two tap sounds, both houses pressed, both levels built, the later one shown.
TEST_F(MenuFixture, ATouchWhereTwoHousesOverlapActsForEachInCheckOrder) {
    testing_support::PngFolder pictures;
    pictures.write("level_1_house_fixPool.png", 420, 520);
    pictures.write("level_3_house_pool.png", 420, 520);
    // The root is changed before the map is entered again, because the houses have to be built
    // from the large pictures for their boxes to overlap.
    session.app().assets().setRoot(pictures.path());
    game::setScreenFactory(ScreenId::Level1, &game::createScreenScene<StandInLevel<1>>);
    game::setScreenFactory(ScreenId::Level3, &game::createScreenScene<StandInLevel<3>>);
    ASSERT_TRUE(game::changeScreen(ScreenId::Map));
    session.finishScreenChange();
    game::LevelScreen* m = map();
    ASSERT_NE(m, nullptr);
    // Drops what entering the map recorded, so the sounds and screens counted below come from the
    // one tap.
    session.clearRecords();

    // The point halfway between the two houses. The asserts make sure that both boxes really
    // contain it, otherwise the tap would test nothing about overlap.
    const engine::Vec2 overlap = (kLevel1House + kLevel3House) * 0.5f;
    ASSERT_TRUE(m->house(1)->boundingBox().containsPoint(overlap));
    ASSERT_TRUE(m->house(3)->boundingBox().containsPoint(overlap));
    session.tap(overlap);
    EXPECT_EQ(tapSounds(), 2);
    // Both levels are built although only one can be shown, and the list keeps the order of the
    // checks: house 1 before house 3.
    EXPECT_EQ(screensBuilt(), (Names{"StandInLevel1", "StandInLevel3"}));
    session.frames(4);
    // Six frames after the touch both houses are pressed at once. The plain 0.9 takes the design
    // scale of this fixture's screen to be 1, unlike on the wide one.
    EXPECT_NEAR(m->house(1)->scaleX(), 0.9f, 0.01);
    EXPECT_NEAR(m->house(3)->scaleX(), 0.9f, 0.01);
    session.finishScreenChange();
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), "StandInLevel3") << "the last change asked wins";
}

}  // namespace
}  // namespace menu_test
