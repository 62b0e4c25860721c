// Launch, background and foreground: the view, the first screen, the sound switch at every
// launch, and the sound and frame loop while the app is away.
#include <gtest/gtest.h>

#include "app/screen_table.h"
#include "app/sound_switch.h"
#include "screens/home_screen.h"
#include "support/game_session.h"

namespace {

using Ops = std::vector<std::string>;
using testing_support::GameSession;

// Keeps the order of the calls and drops their paths, so a whole sequence can be compared with a
// short list.
Ops audioOps(const GameSession& s) {
    Ops ops;
    for (const headless::AudioCall& c : s.audioCalls())
        ops.push_back(c.op);
    return ops;
}

// The name is looked for anywhere in the path, so a folder in front of it does not matter, and
// other music is not counted.
int musicStarts(const GameSession& s) {
    int n = 0;
    for (const headless::AudioCall& c : s.audioCalls())
        if (c.op == "playMusic" && c.path.find(game::kBackgroundMusic) != std::string::npos) ++n;
    return n;
}

TEST(Launch, MakesTheTutorialViewWithTheSurfaceAttributesAndRunsTheHomeScreenAtOnce) {
    GameSession s;
    ASSERT_TRUE(s.launch());
    ASSERT_NE(s.app().view(), nullptr);
    EXPECT_EQ(s.app().view()->title(), "Tutorial");
    EXPECT_EQ(s.app().view()->designResolution().width, 1024.0f);
    EXPECT_EQ(s.app().view()->designResolution().height, 768.0f);
    const engine::SurfaceAttributes& a = s.app().surfaceAttributes();
    // The seven attributes go into one list so that a single comparison shows them all when one
    // differs.
    EXPECT_EQ(
        (std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
        (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    EXPECT_FALSE(s.app().isChangingScene()) << "the first scene runs without a fade";
    ASSERT_NE(s.screenAs<game::HelloWorld>(), nullptr);
    EXPECT_EQ(s.app().runningScene(), s.app().currentScene());
}

// The view is set before `launch`, which must then leave it alone: its title would read "Tutorial"
// had it been replaced. The visible size still has to be worked out for the host's view.
TEST(Launch, KeepsAViewTheHostHasMadeAlready) {
    GameSession s({1280.0f, 800.0f});
    s.app().setView(std::make_unique<engine::View>("host surface", engine::Size{1280.0f, 800.0f}));
    ASSERT_TRUE(s.launch());
    EXPECT_EQ(s.app().view()->title(), "host surface");
    EXPECT_EQ(s.app().visibleSize().width, 1229.0f);  // 768 x 1280 / 800 = 1228.8, rounded up
    EXPECT_EQ(s.app().visibleSize().height, 768.0f);
}

// The inner block destroys the first session before the next is made. `MUSIC` is a global that the
// screen changes must leave at 0, yet it is back at 1 once the new session exists, even before its
// launch.
TEST(SoundSwitch, SoundOffOutlivesScreenChangesButANewLaunchStartsWithSoundOn) {
    {
        GameSession s;
        ASSERT_TRUE(s.launch());
        EXPECT_EQ(MUSIC, 1);
        MUSIC = 0;  // as the level frame's sound button leaves it
        // Drops the music start of the launch itself, so the count below covers only the screen
        // changes.
        s.clearRecords();
        // The launch leaves the game on Home, so the list goes to Map first and each Home after it
        // is a newly built screen.
        for (game::ScreenId id : {game::ScreenId::Map, game::ScreenId::Home, game::ScreenId::Map,
                                  game::ScreenId::Home}) {
            ASSERT_TRUE(game::changeScreen(id));
            s.finishScreenChange();
        }
        EXPECT_EQ(MUSIC, 0);
        EXPECT_EQ(musicStarts(s), 0) << "the home screen was built twice with sound off";
    }
    GameSession next;
    EXPECT_EQ(MUSIC, 1);
    ASSERT_TRUE(next.launch());
    EXPECT_EQ(musicStarts(next), 1);
}

// One position of the sound switch with the audio calls expected on leaving and on returning.
// Empty lists mean that no audio call at all may be made.
struct AwayCase {
    int32_t music;
    Ops onBackground;
    Ops onForeground;
};
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << "MUSIC " << c.music;
}

class BackgroundTest : public ::testing::TestWithParam<AwayCase> {};

// `MUSIC` is set after the launch, which starts with sound on. The records are cleared before each
// step, so each list holds only the calls of that step, and comparing whole lists also fixes their
// order: music first, then effects.
TEST_P(BackgroundTest, PausesAndResumesMusicThenEffectsOnlyWithSoundOn) {
    GameSession s;
    ASSERT_TRUE(s.launch());
    MUSIC = GetParam().music;
    s.clearRecords();
    s.background();
    EXPECT_EQ(audioOps(s), GetParam().onBackground);
    s.clearRecords();
    s.foreground();
    EXPECT_EQ(audioOps(s), GetParam().onForeground);
}

INSTANTIATE_TEST_SUITE_P(SoundSwitch, BackgroundTest,
                         ::testing::Values(AwayCase{1,
                                                    {"pauseMusic", "pauseAllEffects"},
                                                    {"resumeMusic", "resumeAllEffects"}},
                                           AwayCase{0, {}, {}}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) {
                             return info.param.music == 1 ? std::string("SoundOn")
                                                          : std::string("SoundOff");
                         });

// The clock and the title's position are both noted just before leaving, since either could move
// without the other. The half second before that matters: a title already at rest would make the
// later check for movement meaningless.
TEST(Background, NothingMovesWhileTheAppIsAwayAndTheTimeAwayDoesNotCount) {
    GameSession s;
    ASSERT_TRUE(s.launch());
    game::HelloWorld* home = s.screenAs<game::HelloWorld>();
    ASSERT_NE(home, nullptr);
    s.seconds(0.5f);  // the title is half-way through its drop
    engine::Vec2 title = home->titleSprite->position();
    double t = s.app().time();

    s.background();
    // Three seconds are asked for while the app is away, and the game's clock must not gain even
    // one frame from them.
    s.seconds(3.0f);
    EXPECT_EQ(home->titleSprite->position().y, title.y);
    EXPECT_EQ(s.app().time(), t);

    // Coming back runs one frame by itself, so the clock must stand one `kFrameSeconds` past `t`,
    // not three seconds and a frame.
    s.foreground();  // one frame
    EXPECT_NEAR(s.app().time(), t + engine::kFrameSeconds, 1e-6);
    EXPECT_NE(home->titleSprite->position().y, title.y) << "the drop goes on where it stopped";
}

}  // namespace
