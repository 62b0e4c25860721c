// How screens are made and replaced: zero-filled before their build step, nothing when the
// build step fails, a scene of their own, and the 0.5 s fade of a change of screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "app/touch_table.h"
#include "backends/headless/session.h"
#include "screens/home_screen.h"

namespace {

// What a probe screen saw of its own members when its build step began.
struct FirstSight {
    // Filled by position in `ProbeScreen::init`, so the order of the members here must match the
    // list there.
    int32_t counter;
    bool flag;
    float progress;
    const engine::Sprite* kept;
    float designScaleX;
    const engine::Sprite* background;
};

// Globals, because a screen whose build fails is gone before the test could ask it anything.
int gProbesAlive = 0;
FirstSight gFirstSight;
// What the probe's build step returns once its layer is made; a test sets it to false to make the
// build fail late.
bool gBuildSucceeds = true;

// A screen whose memory is full of garbage before it is made, with members that nothing in the
// class itself sets.
class ProbeScreen : public game::Screen {
  public:
    // Without the fill, fresh memory may happen to be zero and hide a missing zero-fill. With it,
    // an untouched `counter` would read 0xA5A5A5A5, which is -1515870811.
    static void* operator new(std::size_t n) {
        void* p = ::operator new(n);
        std::memset(p, 0xA5, n);
        return p;
    }
    // Pairs with the `operator new` above, so the memory goes back to the global allocator it came
    // from.
    static void operator delete(void* p) { ::operator delete(p); }

    // No constructor of its own: like every screen, it relies on the factory's zero-filling.

    bool init() override {
        // Must stay the first statement: `initLayer`, `storeDesignScale` and `addBackground` may
        // set the very members being recorded.
        gFirstSight = {counter, flag, progress, kept, designScaleX, background};
        if (!initLayer()) return false;
        storeDesignScale();
        // The picture does not exist, which is logged but does not fail the build; only the layer
        // or `gBuildSucceeds` decides that.
        addBackground("missing.png");
        return gBuildSucceeds;
    }
    const char* screenName() const override { return "ProbeScreen"; }

    int32_t counter;
    bool flag;
    float progress;
    engine::Sprite* kept;

  private:
    // Counts living probes through a member, so `ProbeScreen` itself needs no constructor or
    // destructor. The count falls however the screen is destroyed, by the factory or with its
    // scene.
    struct Alive {
        Alive() { ++gProbesAlive; }
        ~Alive() { --gProbesAlive; }
    } alive_;
};

// Holds a headless session without a view; a test that needs one calls `makeView` itself, because
// one test depends on there being none.
class ScreenFactoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gBuildSucceeds = true;
        // The numbers and the flag start at values the zero test would reject, so a build step
        // that never ran cannot pass for one that saw zeros.
        gFirstSight = {-1, true, -1.0f, nullptr, -1.0f, nullptr};
    }
    // The screen table outlives the session, so factories installed by one test would otherwise
    // still be there for the next.
    void TearDown() override { game::clearScreenTable(); }
    void makeView() {
        session.app().createView("test");
        session.app().view()->setDesignResolution({1024.0f, 768.0f},
                                                  engine::ResolutionPolicy::FixedHeight);
    }
    // Reads the trace rather than the scenes, so it also lists screens that have been released
    // since, in the order they were built.
    std::vector<std::string> screensBuilt() const {
        std::vector<std::string> names;
        for (const engine::TraceEvent& e : session.events("screen"))
            names.push_back(e.text("name"));
        return names;
    }
    headless::Session session;
};

// Besides the probe's own members this looks at two it inherits, `designScaleX` and `background`,
// so the zero-filling has to cover the base class as well.
TEST_F(ScreenFactoryTest, AFreshScreenHasEveryMemberAtZeroBeforeItsBuildStep) {
    makeView();
    auto screen = game::createScreen<ProbeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(gFirstSight.counter, 0);
    EXPECT_FALSE(gFirstSight.flag);
    EXPECT_EQ(gFirstSight.progress, 0.0f);
    EXPECT_EQ(gFirstSight.kept, nullptr);
    EXPECT_EQ(gFirstSight.designScaleX, 0.0f);
    EXPECT_EQ(gFirstSight.background, nullptr);
}

// The probe gives up at `initLayer`, and the half-made object must be destroyed. The home screen
// is tried as well, since a real build step that carried on after the failure would leave audio
// calls behind.
TEST_F(ScreenFactoryTest, ABuildStepWhoseLayerCannotBeInitialisedGivesNoScreen) {
    // No view yet: the engine's layer has nothing to lay out against.
    EXPECT_EQ(game::createScreen<ProbeScreen>(), nullptr);
    EXPECT_EQ(gProbesAlive, 0);
    EXPECT_EQ(game::HelloWorld::create(), nullptr);
    EXPECT_TRUE(screensBuilt().empty());
    EXPECT_TRUE(session.audioCalls().empty()) << "the home screen built on after the failure";
}

// The build fails at its very last step here, after the layer and background are made. Both ways
// of making a screen are tried, so the log has two lines saying it could not be built, but the
// missing picture is reported only once.
TEST_F(ScreenFactoryTest, AFailedBuildStepDestroysTheScreenGivesNoSceneAndSaysSo) {
    makeView();
    gBuildSucceeds = false;
    EXPECT_EQ(game::createScreen<ProbeScreen>(), nullptr);
    EXPECT_EQ(gProbesAlive, 0);
    EXPECT_EQ(game::createScreenScene<ProbeScreen>(), nullptr);
    EXPECT_EQ(gProbesAlive, 0);
    EXPECT_TRUE(screensBuilt().empty());
    EXPECT_EQ(session.logLines(), (std::vector<std::string>{
                                      "image: cannot open missing.png: No such file or directory",
                                      "screen: ProbeScreen could not be built",
                                      "screen: ProbeScreen could not be built",
                                  }));
}

TEST_F(ScreenFactoryTest, CreateSceneHoldsTheNewScreenAsItsOnlyChild) {
    makeView();
    auto scene = game::createScreenScene<ProbeScreen>();
    ASSERT_EQ(scene->childCount(), 1u);
    EXPECT_NE(dynamic_cast<ProbeScreen*>(scene->children().front()), nullptr);
    EXPECT_EQ(screensBuilt(), std::vector<std::string>{"ProbeScreen"});
    // The scene owns its screen: dropping the scene must bring the count of living probes back to
    // 0.
    scene.reset();
    EXPECT_EQ(gProbesAlive, 0);
}

// Two screens to change between.
class FirstScreen : public game::Screen {
  public:
    bool init() override { return initLayer(); }
    const char* screenName() const override { return "FirstScreen"; }
};

// Starts each test on a running Home made of `FirstScreen`, with Map leading to the probe, whose
// living copies and build events can be counted.
class ScreenChangeTest : public ScreenFactoryTest {
  protected:
    void SetUp() override {
        ScreenFactoryTest::SetUp();
        // The view has to come before `buildScreen` below, because `initLayer` fails without one,
        // and the factories have to be in the table by then too.
        makeView();
        game::setScreenFactory(game::ScreenId::Home, &game::createScreenScene<FirstScreen>);
        game::setScreenFactory(game::ScreenId::Map, &game::createScreenScene<ProbeScreen>);
        session.app().runWithScene(game::buildScreen(game::ScreenId::Home));
        session.app().startLoop();
        // Kept only to be compared with the running scene and never followed, since a finished
        // change may have released it.
        first = session.app().runningScene();
        // Forgets that `FirstScreen` was built, so `screensBuilt` lists only what the test itself
        // causes.
        session.clearRecords();
    }
    engine::Scene* first = nullptr;
};

TEST_F(ScreenChangeTest, BuildsTheTargetAtOnceAndFadesToItOverHalfASecond) {
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Map));
    EXPECT_EQ(screensBuilt(), std::vector<std::string>{"ProbeScreen"}) << "built at once";
    EXPECT_EQ(gProbesAlive, 1);
    EXPECT_EQ(session.app().runningScene(), first);

    // The two waits stand on either side of the 0.5 s fade: at 0.45 s the old scene must still be
    // running, at 0.55 s the new one must have taken over.
    session.seconds(0.45f);
    EXPECT_TRUE(session.app().isChangingScene());
    EXPECT_EQ(session.app().runningScene(), first);

    session.seconds(0.1f);
    EXPECT_FALSE(session.app().isChangingScene());
    ASSERT_NE(session.app().runningScene(), first);
    EXPECT_EQ(session.app().runningScene()->children().front()->name(), "screen");
    EXPECT_NE(dynamic_cast<ProbeScreen*>(session.app().runningScene()->children().front()),
              nullptr);
}

// Map is changed to Map again on the second and third turns, which must still build a new screen.
// Each wait of 0.6 s outlasts the fade, so of three probes built only the last may be alive.
TEST_F(ScreenChangeTest, EveryChangeBuildsANewScreenAndReleasesTheOldOne) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game::changeScreen(game::ScreenId::Map));
        session.seconds(0.6f);
    }
    EXPECT_EQ(screensBuilt().size(), 3u);
    EXPECT_EQ(gProbesAlive, 1) << "the screens replaced were not released";
}

TEST_F(ScreenChangeTest, AScreenWhoseBuildFailsIsNotShownAndTheGameStaysWhereItWas) {
    gBuildSucceeds = false;
    EXPECT_FALSE(game::changeScreen(game::ScreenId::Map));
    // Twice the length of a fade, so a change wrongly begun would have shown itself by now.
    session.seconds(1.0f);
    EXPECT_FALSE(session.app().isChangingScene());
    EXPECT_EQ(session.app().runningScene(), first);
    EXPECT_EQ(gProbesAlive, 0);
    const std::vector<std::string> log = session.logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "screen: ProbeScreen could not be built"), 1);

    // A second try must succeed, which shows that the failed one left no change pending that would
    // block it.
    gBuildSucceeds = true;
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Map)) << "the way is still open";
}

TEST_F(ScreenChangeTest, TheTableListsTheScreensItHoldsInTheirOrder) {
    EXPECT_EQ(game::installedScreens(),
              (std::vector<game::ScreenId>{game::ScreenId::Home, game::ScreenId::Map}));
    // Level5 is installed before Level2 but must be listed after it, so the list does not follow
    // the order of installing.
    game::setScreenFactory(game::ScreenId::Level5, &game::createScreenScene<FirstScreen>);
    game::setScreenFactory(game::ScreenId::Level2, &game::createScreenScene<FirstScreen>);
    EXPECT_EQ(game::installedScreens(),
              (std::vector<game::ScreenId>{game::ScreenId::Home, game::ScreenId::Map,
                                           game::ScreenId::Level2, game::ScreenId::Level5}));
    game::clearScreenTable();
    EXPECT_TRUE(game::installedScreens().empty());
}

TEST_F(ScreenChangeTest, AScreenTheGameDoesNotHaveChangesNothing) {
    EXPECT_FALSE(game::hasScreen(game::ScreenId::Level1));
    EXPECT_FALSE(game::changeScreen(game::ScreenId::Level1));
    // One frame is run so that a change put off until the next frame would be noticed too.
    session.frames(1);
    EXPECT_FALSE(session.app().isChangingScene());
    EXPECT_EQ(session.app().runningScene(), first);
}

// A screen whose touch table names a sprite its build step forgot to make: a button nobody could
// hit, which a debug build stops at once, naming the screen and the row.
class ForgetfulScreen : public game::Screen {
  public:
    // Returns true although `forgotten` is still null, so the build step counts as a success and
    // only the check of the touch rows can find the mistake.
    bool init() override {
        if (!initLayer()) return false;
        storeDesignScale();
        made = addSprite("made", "missing.png", {100.0f, 100.0f}, 1);
        return true;  // `forgotten` is never made
    }
    const char* screenName() const override { return "ForgetfulScreen"; }
    // Hands this class's own rows to the shared check, which needs the concrete type because the
    // rows hold pointers to its members.
    void checkTouchRows() const override { game::checkTouchRowsOf(*this, checks()); }
    // The second row names no sprite at all, which is allowed and must not be taken for a
    // forgotten one; only the third row is at fault.
    static const game::TouchChecks<ForgetfulScreen>& checks() {
        static const game::TouchChecks<ForgetfulScreen> rows = {
            {nullptr, &ForgetfulScreen::made, &ForgetfulScreen::tap},
            {nullptr, nullptr, &ForgetfulScreen::tap},
            {nullptr, &ForgetfulScreen::forgotten, &ForgetfulScreen::tap},
        };
        return rows;
    }
    void tap() {}

    engine::Sprite* made = nullptr;
    engine::Sprite* forgotten = nullptr;
};

TEST(TouchRows, ARowOnASpriteTheBuildStepNeverMadeIsNamed) {
    headless::Session session;
    engine::App::get().createView("touch rows");
    auto screen = std::make_unique<ForgetfulScreen>();
    // `init` is called directly and not through `createScreen`, which in a debug build would stop
    // the process at the bad row.
    ASSERT_TRUE(screen->init());
    // Rows are counted from 1, so that 0 can mean that none is at fault: row 1 has its sprite, row
    // 2 names none, and row 3 is the answer.
    EXPECT_EQ(game::firstUnbuiltRow(*screen, ForgetfulScreen::checks()), 3u);
    screen->forgotten = screen->made;
    EXPECT_EQ(game::firstUnbuiltRow(*screen, ForgetfulScreen::checks()), 0u);
}

#ifndef NDEBUG
TEST(TouchRowsDeathTest, ADebugBuildStopsAtTheScreenThatForgotASprite) {
    // Forked, not started again: a build for the phone's processors runs its tests under qemu,
    // which cannot start the program a second time, and ctest gives this test a process of its
    // own, with no other thread to fork beside it.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The session is made inside the statement, so it lives only in the forked child. Its log is
    // sent to `stderr` because that is where the death test looks for the message.
    EXPECT_DEATH(
        {
            headless::Session session;
            engine::App::get().setLogStream(stderr);
            engine::App::get().createView("touch rows");
            game::createScreen<ForgetfulScreen>();
        },
        "screen: ForgetfulScreen: touch check 3 is on a sprite the build step never made");
}
#endif

}  // namespace
