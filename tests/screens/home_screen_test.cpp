// The home screen: its sprites and particles, the title's drop, the play button's pulse and
// squash, its three checks, the back key and the music rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sound_switch.h"
#include "engine/particles.h"
#include "screens/menu_fixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

// A 16:9 screen, so that x and y scales differ and a mixed-up scale shows.
class WideHomeTest : public MenuFixture {
  protected:
    // The fixture is started at this size for the whole test, so its tests compare sprite scales
    // with sx() and sy() and positions in design coordinates.
    WideHomeTest() : MenuFixture({1366.0f, 768.0f}) {}
    // Both scales are read from the live home screen at every call, so a test may use them only
    // while home() returns one.
    float sx() const { return home()->designScaleX; }
    float sy() const { return home()->designScaleY; }
};

// One expected child of the home screen. The point is in design coordinates, as designPosition()
// returns them; an empty name and image mark the row of the particles, which have no picture to
// compare.
struct HomeRow {
    const char* name;
    const char* image;
    engine::Vec2 point;
    int z;
};

// In drawing order, as the build step leaves them.
const HomeRow kHomeLayout[] = {
    {"background", "mainscreen_bg.png", {512.0f, 384.0f}, 0},
    {"titleSprite", "tittle.png", {487.0f, 1100.0f}, 2},
    {"", "", {512.0f, 384.0f}, 3},  // the "bg.plist" particles
    {"playButton", "platBtn.png", {516.0f, 199.0f}, 5},
    {"moreGamesButton", "more.png", {970.0f, 700.0f}, 5},
    {"rateButton", "star.png", {970.0f, 600.0f}, 5},
};

// No frame is stepped here, so the title is still expected at its starting height of 1100, not at
// 525 where it comes to rest.
TEST_F(WideHomeTest, BuildsItsSpritesAndParticlesAsTheTableSays) {
    const std::vector<engine::Node*>& kids = home()->children();
    // Stops the test on a wrong count, because the loop indexes the table by child and the member
    // checks below read up to kids[5].
    ASSERT_EQ(kids.size(), std::size(kHomeLayout));
    for (size_t i = 0; i < kids.size(); ++i) {
        const HomeRow& row = kHomeLayout[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kids[i]->name(), row.name);
        EXPECT_EQ(kids[i]->zOrder(), row.z);
        EXPECT_NEAR(designPosition(kids[i]).x, row.point.x, 1e-3);
        EXPECT_NEAR(designPosition(kids[i]).y, row.point.y, 1e-3);
        // The emitter is checked by its file and keeps a scale of 1 where the sprites take the
        // design scale; the continue keeps it from failing the sprite cast below.
        if (auto* particles = dynamic_cast<engine::ParticleEmitter*>(kids[i])) {
            EXPECT_EQ(particles->file(), "bg.plist");
            EXPECT_EQ(particles->scaleX(), 1.0f);
            EXPECT_EQ(particles->scaleY(), 1.0f);
            continue;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(kids[i]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture(), row.image);
        // Compared exactly, play button included, which holds only as long as its pulse has not
        // yet moved the scale.
        EXPECT_EQ(sprite->scaleX(), sx());
        EXPECT_EQ(sprite->scaleY(), sy());
    }
    // The members must be the very nodes in the tree, so moving or scaling a member changes what
    // is drawn.
    EXPECT_EQ(home()->titleSprite, kids[1]);
    EXPECT_EQ(home()->playButton, kids[3]);
    EXPECT_EQ(home()->moreGamesButton, kids[4]);
    EXPECT_EQ(home()->rateButton, kids[5]);
    EXPECT_EQ(home()->background, kids[0]);
}

// Samples the title after every frame and records two facts on the way: when it first comes near
// its resting place, and how high it rises after that. The horizontal position must not move at
// all.
TEST_F(WideHomeTest, TheTitleFallsInTwoSecondsAndBouncesToRestAt487x525) {
    const engine::Sprite* title = home()->titleSprite;
    float firstLanding = -1.0f, highestBounce = 0.0f;
    for (int frame = 1; frame <= 150; ++frame) {
        session.frames(1);
        float t = frame * engine::kFrameSeconds;
        float y = designPosition(title).y;
        EXPECT_GE(y, 525.0f - 1e-3f) << "the title fell through its resting place at " << t;
        // The band from 525 to 560 is 35 high, more than the title moves in one frame, so a
        // landing cannot slip through between two samples. If it never lands, the value stays at
        // -1 and fails the lower bound below.
        if (firstLanding < 0.0f && y < 560.0f) firstLanding = t;  // it moves ~26 a frame there
        // The window opens at 0.8 s, the latest landing allowed below, so the height of the first
        // fall is not taken for a bounce.
        if (t > 0.8f && t < 1.4f) highestBounce = std::max(highestBounce, y);
        EXPECT_NEAR(designPosition(title).x, 487.0f, 1e-3);
    }
    EXPECT_GT(firstLanding, 0.6f);
    EXPECT_LT(firstLanding, 0.8f);
    EXPECT_GT(highestBounce, 600.0f) << "no bounce after the first landing";
    EXPECT_NEAR(designPosition(title).y, 525.0f, 1e-3);
}

// Reads the scale only at the turning points: odd halves end small and even ones at full size.
// After the third, at 2.1 s, k is 0.9; after the fourth, at 2.8 s, it is 1.0.
TEST_F(WideHomeTest, ThePlayButtonPulsesForeverBetween0_9AndTheDesignScale) {
    const engine::Sprite* play = home()->playButton;
    for (int half = 1; half <= 6; ++half) {
        session.seconds(0.7f);
        float k = half % 2 ? 0.9f : 1.0f;
        EXPECT_NEAR(play->scaleX(), k * sx(), 2e-3) << "after " << half * 0.7 << " s";
        EXPECT_NEAR(play->scaleY(), k * sy(), 2e-3) << "after " << half * 0.7 << " s";
    }
}

TEST_F(WideHomeTest, ThePlayButtonSquashesInSixStepsWhileThePulseRunsOn) {
    game::setScreenFactory(game::ScreenId::Map, nullptr);  // keeps the home screen on show
    const engine::Sprite* play = home()->playButton;
    struct Step {
        float x, y;
    };
    // The fourth and fifth steps have the same target, so the button stays flat for one step
    // before the last brings it back to the design scale.
    const Step kSquash[] = {{0.7f, 1.0f}, {1.0f, 0.7f}, {0.7f, 1.0f},
                            {1.0f, 0.7f}, {1.0f, 0.7f}, {1.0f, 1.0f}};
    // The tap's two frames and the four after it make the six of one step, so each pass of the
    // loop reads the scale just as a step ends.
    session.tap(kPlay);  // two frames
    session.frames(4);
    for (const Step& s : kSquash) {
        EXPECT_NEAR(play->scaleX(), s.x * sx(), 0.01);
        EXPECT_NEAR(play->scaleY(), s.y * sy(), 0.01);
        session.frames(6);
    }
    EXPECT_EQ(tapSounds(), 1);
    // The pulse, still running, takes the button over again.
    float before = play->scaleX();
    // The moment falls somewhere inside a swing of the pulse, so the checks ask for a changed
    // scale within 0.9 to 1.0 times the design scale, not for an exact value.
    session.seconds(0.3f);
    EXPECT_NE(play->scaleX(), before);
    EXPECT_GE(play->scaleX(), 0.9f * sx() - 1e-3f);
    EXPECT_LE(play->scaleX(), sx() + 1e-3f);
    // The squash scales the two axes differently and the pulse scales them together, so equal
    // ratios show that the pulse alone is driving the button.
    EXPECT_NEAR(play->scaleX() / sx(), play->scaleY() / sy(), 1e-3);
}

// The map is built on the press, before the finger is lifted. The squash needs six steps of six
// frames, and the change of screen is already over 0.55 s after the release.
TEST_F(MenuFixture, ThePlayButtonFadesToTheMapAtOnceWithoutWaitingForItsSquash) {
    session.down(kPlay);
    EXPECT_EQ(screensBuilt(), Names{"LevelScreen"});
    EXPECT_TRUE(session.app().isChangingScene());
    session.up(kPlay);
    session.seconds(0.55f);
    EXPECT_FALSE(session.app().isChangingScene());
    EXPECT_NE(map(), nullptr);
}

// What one tap on the home screen must lead to. The host calls are compared as a whole list, so an
// extra call fails as surely as a missing one.
struct HomeTouch {
    const char* name;
    engine::Vec2 point;
    Names hostCalls;
    int tapSounds;
    const char* screenAfter;
};
// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const HomeTouch& c, std::ostream* os) {
    *os << c.name;
}

// MenuFixture already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second base.
class HomeTouchTest : public MenuFixture, public ::testing::WithParamInterface<HomeTouch> {};

TEST_P(HomeTouchTest, EachButtonActsAndATouchElsewhereOnlyLogs) {
    const HomeTouch& c = GetParam();
    session.tap(c.point);
    // Called for every case, so a button that wrongly started a change would show up in the screen
    // name below.
    session.finishScreenChange();
    EXPECT_EQ(session.hostCalls(), c.hostCalls);
    EXPECT_EQ(tapSounds(), c.tapSounds);
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), c.screenAfter);
}

// The interstitial in the Play row is asked for by the map as it is built, not by the button.
// "HelloWorld" is the name the home screen reports, so those rows stay where they are.
INSTANTIATE_TEST_SUITE_P(
    Home, HomeTouchTest,
    ::testing::Values(HomeTouch{"Play", kPlay, {"showInterstitial"}, 1, "LevelScreen"},
                      HomeTouch{"MoreGames", kMoreGames, {"OpenMoreGame"}, 1, "HelloWorld"},
                      HomeTouch{"Rate", kRate, {"openRateGame"}, 1, "HelloWorld"},
                      HomeTouch{"Nowhere", kNowhere, {}, 0, "HelloWorld"}),
    [](const ::testing::TestParamInfo<HomeTouch>& info) { return std::string(info.param.name); });

// The exact list of log lines proves that one tap logs once, with six decimals for each
// coordinate.
TEST_F(MenuFixture, ATouchOutsideTheButtonsChangesNothingButTouchPointAndLogsItsEnd) {
    session.tap(kNowhere);
    EXPECT_NEAR(home()->touchPoint.x, kNowhere.x, 1e-3);
    EXPECT_NEAR(home()->touchPoint.y, kNowhere.y, 1e-3);
    EXPECT_EQ(session.logLines(), Names{"x==>300.000000,y==>60.000000"});
    EXPECT_TRUE(session.audioCalls().empty());
    EXPECT_TRUE(session.hostCalls().empty());
    EXPECT_FALSE(session.app().isChangingScene());
}

TEST_F(MenuFixture, TheBackKeyReachesTheHostOncePerReleaseOnTheHomeScreenOnly) {
    session.keyBack();
    session.keyBack();
    EXPECT_EQ(session.hostCalls(), (Names{"BackButtonClicked", "BackButtonClicked"}));

    // Dropping the two earlier calls lets the next check demand an empty list.
    session.clearRecords();
    session.app().queueKeyReleased(engine::Key::Other);
    session.frames(1);
    EXPECT_TRUE(session.hostCalls().empty()) << "keys other than back are ignored";

    // Building the map calls the host as well, so the empty list expected here relies on
    // enterMap() leaving the records cleared.
    ASSERT_NE(enterMap(), nullptr);
    session.keyBack();
    EXPECT_TRUE(session.hostCalls().empty()) << "the level map";

    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level5));
    session.finishScreenChange();
    // Forgets whatever the change of screen recorded, so only the back key can add a host call.
    session.clearRecords();
    session.keyBack();
    EXPECT_TRUE(session.hostCalls().empty()) << "a level";

    ASSERT_TRUE(game::changeScreen(game::ScreenId::Home));
    session.finishScreenChange();
    session.clearRecords();
    session.keyBack();
    EXPECT_EQ(session.hostCalls(), Names{"BackButtonClicked"}) << "home again";
}

// A plain TEST with a session of its own, so that the records hold the audio calls of the very
// first build. The order counts: both resumes come before the music starts.
TEST(HomeMusic, WithSoundOnTheBuildResumesEverythingAndStartsTheMusicLooped) {
    testing_support::GameSession session;
    ASSERT_TRUE(session.launch());
    const auto& calls = session.audioCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "resumeAllEffects");
    EXPECT_EQ(calls[1].op, "resumeMusic");
    EXPECT_EQ(calls[2].op, "playMusic");
    EXPECT_EQ(session.events("music").back().text("file"), "news_intro.mp3");
    EXPECT_TRUE(calls[2].loop);
}

// Exactly two music events are allowed, the resume and then the play, so the track starts afresh
// on the way back.
TEST_F(MenuFixture, ComingBackHomeWithSoundOnRestartsTheMusic) {
    ASSERT_NE(enterMap(), nullptr);
    EXPECT_TRUE(session.events("music").empty()) << "the map leaves the music alone";
    session.tap(kMapHome);
    session.finishScreenChange();
    auto music = session.events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].text("op"), "resume");
    EXPECT_EQ(music[1].text("op"), "play");
    EXPECT_EQ(music[1].text("file"), "news_intro.mp3");
}

TEST_F(MenuFixture, WithSoundOffTheHomeScreenPausesEverythingAndMakesNoSound) {
    MUSIC = 0;
    // The home screen on show was built before MUSIC changed, so the test changes to Home again to
    // get a build that sees it at 0.
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Home));
    session.finishScreenChange();
    EXPECT_EQ(audioOps(), (Names{"pauseAllEffects", "pauseMusic"}));
    session.clearRecords();
    // Both buttons must still reach the host; only their tap sound is dropped.
    session.tap(kMoreGames);
    session.tap(kRate);
    EXPECT_EQ(session.hostCalls(), (Names{"OpenMoreGame", "openRateGame"}));
    EXPECT_TRUE(session.audioCalls().empty());
}

}  // namespace
}  // namespace menu_test
