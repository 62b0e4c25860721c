// The monkey in CI: a few seeds on every screen of the table at each window shape; and the monkey
// itself: it finds a planted crash and a planted leak, shrinks them to the few lines that matter,
// and those lines, read back as the player reads them, fail the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>

#include "app/screen_factory.h"
#include "monkey/monkey.h"
#include "monkey/shrink.h"
#include "support/sanitizers.h"
#include "support/script_lines.h"

namespace monkey {
// How gtest names a shape in its output.
void PrintTo(const WindowShape& shape, std::ostream* os) {
    *os << shape.name << " (" << shape.width << "x" << shape.height << ")";
}
}  // namespace monkey

namespace monkey_test {
namespace {

using game::ScreenId;
using monkey::Monkey;

// Few seeds, short runs: the long runs are the monkey command's.
constexpr uint32_t kSeedsInCi = 3;
constexpr int kEventsInCi = 150;

class EveryScreen : public ::testing::TestWithParam<monkey::WindowShape> {};

TEST_P(EveryScreen, SurvivesAFewSeedsOfRandomGestures) {
    monkey::Config config;
    config.jobs = 2;
    Monkey m(config);
    std::vector<monkey::Run> runs;
    for (ScreenId id : game::installedScreens())
        for (uint32_t seed = 1; seed <= kSeedsInCi; ++seed)
            runs.push_back({seed, id, GetParam(), kEventsInCi});
    ASSERT_GE(runs.size(), 3 * kSeedsInCi) << "the home screen, the map and a level at least";
    std::vector<monkey::Outcome> outcomes = m.runAll(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        const monkey::Outcome& o = outcomes[i];
        if (o.failure)
            ADD_FAILURE() << m.report(runs[i], o, ::testing::TempDir());
        else
            EXPECT_EQ(o.events, kEventsInCi) << monkey::runName(m.graph(), runs[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, ::testing::ValuesIn(monkey::kShapes),
                         [](const ::testing::TestParamInfo<monkey::WindowShape>& info) {
                             std::string name = info.param.name;
                             return name == "4:3"    ? "FourByThree"
                                    : name == "16:9" ? "SixteenByNine"
                                                     : "Portrait";
                         });

// The played-through scripts (the demo, each level's) take the gestures to the later steps of
// the levels, which random gestures from the start rarely reach.
TEST(PlayedThroughScripts, SurviveAFewSeedsOfRandomGesturesPartWayIn) {
    std::vector<monkey::StartScript> starts;
    for (const auto& entry : std::filesystem::directory_iterator(MAKEOVER_SCRIPTS_DIR)) {
        if (entry.path().extension() != ".script") continue;
        std::string error;
        auto start = monkey::readStartScript(entry.path().string(), &error);
        ASSERT_TRUE(start) << error;
        starts.push_back(std::move(*start));
    }
    ASSERT_FALSE(starts.empty());
    monkey::Config config;
    config.jobs = 2;
    Monkey m(config);
    std::vector<monkey::Run> runs;
    for (const monkey::StartScript& start : starts)
        for (uint32_t seed = 1; seed <= kSeedsInCi; ++seed)
            runs.push_back({seed, ScreenId::Home,
                            monkey::kShapes[seed % std::size(monkey::kShapes)], kEventsInCi,
                            &start});
    std::vector<monkey::Outcome> outcomes = m.runAll(runs);
    for (size_t i = 0; i < runs.size(); ++i)
        if (outcomes[i].failure)
            ADD_FAILURE() << m.report(runs[i], outcomes[i], ::testing::TempDir());
}

// A small screen a test puts in the table in level 5's place: one big picture, touches and the
// back key.
class PlantedScreen : public game::Screen {
  public:
    bool init() override {
        if (!initLayer()) return false;
        storeDesignScale();
        listenForTouches();
        engine::KeyListener keys;
        keys.onReleased = [this](engine::Key) { onBackKey(); };
        addKeyListener(keys);
        picture = addSprite("picture", "mainscreen_bg.png", {512.0f, 384.0f}, 1, 0.6f);
        return true;
    }
    virtual void onBackKey() {}
    engine::Sprite* picture = nullptr;
};

template <class T>
void installInPlaceOfLevel5() {
    game::installScreens();
    game::setScreenFactory(ScreenId::Level5, &game::createScreenScene<T>);
}

// The monkey over the game with T in level 5's place.
template <class T>
Monkey monkeyWith() {
    monkey::Config config;
    config.install = &installInPlaceOfLevel5<T>;
    config.jobs = 4;
    return Monkey(config);
}

// Crashes the game when its picture is touched after the back key.
class TrapScreen : public PlantedScreen {
  public:
    const char* screenName() const override { return "TrapScreen"; }
    void onBackKey() override { armed = true; }
    bool onTouchBegan() override {
        if (armed && touchOn(picture)) std::abort();
        return true;
    }
    bool armed = false;
};

TEST(MonkeyItself, FindsAPlantedCrashAndShrinksItToTheLinesThatMatter) {
    Monkey m = monkeyWith<TrapScreen>();
    monkey::Run run{3, ScreenId::Level5, monkey::kShapes[1], 200};
    monkey::Outcome o = m.runAll({run}).front();
    ASSERT_TRUE(o.failure) << "the trap was never sprung in " << o.events << " events";
    EXPECT_EQ(o.failure->kind.rfind("crash: signal 6", 0), 0u) << o.failure->kind;

    player::Script shortest = m.shrink(o.script, *o.failure, run.shape);
    std::string lines = testing_support::scriptText(shortest);
    // The way there (play, the fifth house, each with the time the change takes), the back key
    // and the touch on the trap; a wait may stand in for one of the settling ones.
    EXPECT_LE(shortest.size(), 7u) << lines;
    EXPECT_NE(lines.find("key back\n"), std::string::npos) << lines;
    EXPECT_LT(shortest.size(), o.script.size());

    auto parsed = player::parseScript(lines);
    ASSERT_TRUE(std::holds_alternative<player::Script>(parsed)) << lines;
    auto again = m.replay(std::get<player::Script>(parsed), run.shape);
    ASSERT_TRUE(again) << "read back, the lines do not fail:\n" << lines;
    EXPECT_EQ(again->kind, o.failure->kind);

    std::string report = m.report(run, o, ::testing::TempDir());
    EXPECT_NE(report.find("seed 3"), std::string::npos) << report;
    EXPECT_NE(report.find(lines.substr(0, lines.find('\n'))), std::string::npos) << report;
}

// Keeps a node of its own for each touch, past the end of the game.
class HoardingScreen : public PlantedScreen {
  public:
    const char* screenName() const override { return "HoardingScreen"; }
    bool onTouchBegan() override {
        hoard().push_back(engine::Node::create());
        return true;
    }
    static std::vector<std::unique_ptr<engine::Node>>& hoard() {
        static std::vector<std::unique_ptr<engine::Node>> kept;
        return kept;
    }
};

TEST(MonkeyItself, FindsNodesLeftAliveAfterTheGameHasClosed) {
    Monkey m = monkeyWith<HoardingScreen>();
    monkey::Run run{1, ScreenId::Level5, monkey::kShapes[2], 60};
    monkey::Outcome o = m.runAll({run}).front();
    ASSERT_TRUE(o.failure);
    EXPECT_EQ(o.failure->kind, "left alive after the game closed");
    EXPECT_EQ(o.events, run.events) << "found only when the game has closed";

    player::Script shortest = m.shrink(o.script, *o.failure, run.shape);
    // The way to the screen and one touch there.
    EXPECT_LE(shortest.size(), 6u) << testing_support::scriptText(shortest);
    HoardingScreen::hoard().clear();
}

// Starts a looped sound at every touch and goes home at the back key, leaving the sound on.
class LoopingScreen : public PlantedScreen {
  public:
    const char* screenName() const override { return "LoopingScreen"; }
    bool onTouchBegan() override {
        engine::App::get().audio().playEffect("Mask.mp3", true);
        return true;
    }
    void onBackKey() override { game::changeScreen(ScreenId::Home); }
};

TEST(MonkeyItself, FindsALoopedSoundThatOutlivesItsScreen) {
    Monkey m = monkeyWith<LoopingScreen>();
    monkey::Run run{1, ScreenId::Level5, monkey::kShapes[0], 300};
    monkey::Outcome o = m.runAll({run}).front();
    ASSERT_TRUE(o.failure) << testing_support::scriptText(o.script);
    EXPECT_EQ(o.failure->kind, "a looped sound outlives its screen");
    EXPECT_NE(o.failure->detail.find("Mask.mp3"), std::string::npos) << o.failure->detail;
    EXPECT_NE(o.failure->detail.find("started on LoopingScreen"), std::string::npos)
        << o.failure->detail;
}

// Never comes back from the back key.
class StuckScreen : public PlantedScreen {
  public:
    const char* screenName() const override { return "StuckScreen"; }
    void onBackKey() override {
        for (;;)
            sleep(1);
    }
};

TEST(MonkeyItself, FindsACommandThatNeverEnds) {
    monkey::Config config;
    config.install = &installInPlaceOfLevel5<StuckScreen>;
    config.limits.commandSeconds = 1;
    Monkey m(config);
    monkey::Outcome o = m.runAll({{1, ScreenId::Level5, monkey::kShapes[0], 300}}).front();
    ASSERT_TRUE(o.failure);
    EXPECT_EQ(o.failure->kind, "hang");
    EXPECT_NE(o.failure->detail.find("key back"), std::string::npos) << o.failure->detail;
}

// Loses a little memory at every back key (which finding the ways never presses): no count of
// the engine's sees it, only the leak checker of the sanitizer build.
class LeakingScreen : public PlantedScreen {
  public:
    const char* screenName() const override { return "LeakingScreen"; }
    void onBackKey() override {
        auto* lost = new std::vector<int>(64, 1);
        lostSum += lost->back();
    }
    int lostSum = 0;
};

TEST(MonkeyItself, FindsMemoryNoOneHoldsInTheSanitizerBuild) {
#if !MAKEOVER_ADDRESS_SANITIZER
    GTEST_SKIP() << "only the sanitizer build has a leak checker";
#endif
    Monkey m = monkeyWith<LeakingScreen>();
    monkey::Outcome o = m.runAll({{1, ScreenId::Level5, monkey::kShapes[0], 100}}).front();
    ASSERT_TRUE(o.failure);
    EXPECT_EQ(o.failure->kind, "leak");
}

TEST(MonkeyItself, ShrinkingKeepsExactlyWhatTheFailureNeeds) {
    // Fails when 3 comes before 7 and 11 is anywhere.
    auto fails = [](const std::vector<int>& v) {
        auto at = [&](int x) { return std::find(v.begin(), v.end(), x) - v.begin(); };
        auto n = static_cast<long>(v.size());
        return at(3) < n && at(7) < n && at(3) < at(7) && at(11) < n;
    };
    auto firstFailing = [&](const std::vector<std::vector<int>>& candidates) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (fails(candidates[i])) return static_cast<int>(i);
        return -1;
    };
    std::vector<int> all;
    for (int i = 0; i < 40; ++i)
        all.push_back(i % 20);
    EXPECT_EQ(monkey::shrinkList<int>(all, firstFailing, 10000), (std::vector<int>{3, 7, 11}));
    int tries = 0;
    EXPECT_EQ(monkey::shrinkList<int>(all, firstFailing, 3, &tries).size(), all.size() / 2)
        << "stops once its tries are spent, with what it has";
    EXPECT_LE(tries, 4);
}

TEST(MonkeyItself, ItsScriptLinesReadBackAsTheSameCommands) {
    using player::CommandKind;
    using testing_support::touchCommand;
    const player::Script script = {
        touchCommand(CommandKind::Tap, {516.0f, 199.0f}),
        touchCommand(CommandKind::Down, {-0.1f, 1023.99994f}),
        testing_support::moveCommand({1e-7f, 3.3f}, 3),
        touchCommand(CommandKind::Up, {1500.5f, -600.25f}),
        touchCommand(CommandKind::Cancel, {0.0f, 0.0f}),
        testing_support::dragCommand({10.0f, 20.0f}, {-300.0f, 900.0f}, 1),
        testing_support::waitCommand(0.6),
        testing_support::waitCommand(1.0 / 3.0),
        testing_support::plainCommand(CommandKind::KeyBack),
        testing_support::plainCommand(CommandKind::Background),
        testing_support::plainCommand(CommandKind::Foreground),
    };
    std::string text = testing_support::scriptText(script);
    EXPECT_EQ(text.substr(0, text.find("move")), "tap 516 199\ndown -0.1 1023.99994\n");
    EXPECT_NE(text.find("\ndrag 10 20 -300 900 1\nwait 0.6\n"), std::string::npos) << text;
    auto parsed = player::parseScript(text);
    ASSERT_TRUE(std::holds_alternative<player::Script>(parsed)) << text;
    const player::Script& back = std::get<player::Script>(parsed);
    ASSERT_EQ(back.size(), script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(back[i].kind, script[i].kind) << i;
        EXPECT_EQ(back[i].from, script[i].from) << testing_support::scriptLine(script[i]);
        EXPECT_EQ(back[i].count, script[i].count) << testing_support::scriptLine(script[i]);
        EXPECT_EQ(back[i].seconds, script[i].seconds) << testing_support::scriptLine(script[i]);
        if (script[i].kind == CommandKind::Drag) {
            EXPECT_EQ(back[i].to, script[i].to);
        }
    }
}

}  // namespace
}  // namespace monkey_test
