// How a played-through script's run on a pack is held to its run on the game's own pictures:
// the trace read back, the progress it shows, each level finished or where it stopped, and the
// script line the game was on then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets_check/played_through.h"
#include "assets_check/player_run.h"

namespace {

using assets_check::Progress;

TEST(TraceLines, ReadBackAsThePlayerWritesThem) {
    engine::TraceEvent e;
    ASSERT_TRUE(assets_check::readTraceLine(
        R"({"t":1.0166668,"event":"effect","op":"play","file":"Button Tap.wav","loop":false,"id":7})",
        &e));
    EXPECT_DOUBLE_EQ(e.t, 1.0166668);
    EXPECT_EQ(e.event, "effect");
    EXPECT_EQ(e.text("file"), "Button Tap.wav");
    ASSERT_TRUE(e.field("loop"));
    EXPECT_EQ(std::get<bool>(*e.field("loop")), false);
    ASSERT_TRUE(assets_check::readTraceLine(
        R"({"t":0,"event":"log","text":"a \"quoted\"\\ line\u00e9"})", &e));
    EXPECT_EQ(e.text("text"), "a \"quoted\"\\ line\xc3\xa9");
    // In turn: nothing, an object never closed, no event, a missing last brace, no JSON at all,
    // and a name without its value.
    for (const char* broken : {"", "{", R"({"t":1})", R"({"t":1,"event":"screen")", "not json",
                               R"({"t":1,"event":"screen","name":})"})
        EXPECT_FALSE(assets_check::readTraceLine(broken, &e)) << broken;
}

// Only starts count as progress: the two plays of Bell.mp3 give one entry, and its stop and the
// log line give none, so seven events leave four entries.
TEST(Progress, KeepsScreensSoundsAndHostCallsEachRepeatOnce) {
    auto event = [](double t, const char* kind, const char* key, const char* value,
                    const char* op = "play") {
        engine::TraceEvent e{t, kind, {{"op", std::string(op)}, {key, std::string(value)}}};
        return e;
    };
    const std::vector<engine::TraceEvent> trace = {
        event(0, "screen", "name", "HelloWorld"),
        event(1, "effect", "file", "Bell.mp3"),
        event(1.1, "effect", "file", "Bell.mp3"),
        event(1.2, "effect", "file", "Bell.mp3", "stop"),
        event(1.3, "log", "text", "x==>1,y==>2"),
        event(1.4, "music", "file", "news_intro.mp3"),
        event(1.5, "host", "method", "showInterstitial"),
    };
    std::vector<std::string> seen;
    for (const Progress& p : assets_check::progressOf(trace))
        seen.push_back(p.what);
    EXPECT_EQ(seen, (std::vector<std::string>{"screen HelloWorld", "effect Bell.mp3",
                                              "music news_intro.mp3", "host showInterstitial"}));
}

struct RunCase {
    const char* what;
    std::vector<Progress> pack;
    bool finished;
    const char* expected;  // the first thing the pack's run missed
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.what;
}

// What the pack's run is measured against; the level begins at LevelScreen_1 and ends with
// Level_Finish.mp3. It must stay above kRuns, whose first row copies it: within one file such
// objects are built from top to bottom.
const std::vector<Progress> kOwnRun = {
    {0, "screen HelloWorld"},        {1, "screen LevelScreen"}, {2, "screen LevelScreen_1"},
    {3, "effect Mask.mp3"},          {5, "effect Bell.mp3"},    {9, "effect Hapodo.mp3"},
    {12, "effect Level_Finish.mp3"},
};

class CompareRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(CompareRuns, FinishesALevelOnlyWhenEverythingHappensInOrder) {
    const RunCase& c = GetParam();
    const std::vector<assets_check::LevelRun> levels = assets_check::compareRuns(kOwnRun, c.pack);
    // ASSERT, since levels[0] below would read past an empty vector. LevelScreen_1 is the one
    // level in kOwnRun; the map's screen LevelScreen is not counted as one.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].screen, "LevelScreen_1");
    EXPECT_EQ(levels[0].finished, c.finished);
    EXPECT_NE(levels[0].expected.find(c.expected), std::string::npos) << levels[0].expected;
}

// Extra effects and other times do no harm, but the order does. With Bell.mp3 at 3 and Mask.mp3 at
// 5, Mask.mp3 is met first as the own run asks, and no Bell.mp3 comes after it, so Bell.mp3 is
// what was missed. In the last row Mask.mp3 does sound, but without LevelScreen_1 before it the
// level never began.
const RunCase kRuns[] = {
    {"the same run", kOwnRun, true, ""},
    {"more rubbing and a sound more, at other times",
     {{0, "screen HelloWorld"},
      {1, "screen LevelScreen"},
      {2.5, "screen LevelScreen_1"},
      {3, "effect Mask.mp3"},
      {4, "effect Airsound.mp3"},
      {6, "effect Bell.mp3"},
      {9, "effect Hapodo.mp3"},
      {13, "effect Level_Finish.mp3"}},
     true,
     ""},
    {"stopped before the hammer",
     {{0, "screen HelloWorld"},
      {1, "screen LevelScreen"},
      {2, "screen LevelScreen_1"},
      {3, "effect Mask.mp3"},
      {5, "effect Bell.mp3"}},
     false,
     "effect Hapodo.mp3"},
    {"the right sounds in the wrong order",
     {{0, "screen HelloWorld"},
      {1, "screen LevelScreen"},
      {2, "screen LevelScreen_1"},
      {3, "effect Bell.mp3"},
      {5, "effect Mask.mp3"},
      {9, "effect Hapodo.mp3"},
      {12, "effect Level_Finish.mp3"}},
     false,
     "effect Bell.mp3"},
    {"never left the map",
     {{0, "screen HelloWorld"}, {1, "screen LevelScreen"}, {3, "effect Mask.mp3"}},
     false,
     "never came to LevelScreen_1"},
};

INSTANTIATE_TEST_SUITE_P(Runs, CompareRuns, ::testing::ValuesIn(kRuns));

TEST(PlaceInScript, IsTheLineRunningThenUnderItsHeading) {
    // At 60 frames a second `wait 1` takes 60 frames, the tap 2, the drag with its 10 steps 12,
    // and `wait 0.5` 30. Comments and the screenshot take no time but still count as lines.
    const std::string script =
        "# a level\n"         // 1
        "wait 1\n"            // 2: frames 1-60
        "tap 516 199\n"       // 3: frames 61-62
        "# ---- the chair\n"  // 4
        "screenshot a.png\n"  // 5: no frame
        "drag 1 2 3 4 10\n"   // 6: frames 63-74
        "# ---- the pool\n"   // 7
        "wait 0.5\n";         // 8: frames 75-104
    struct Place {
        double t;
        int line;
        const char* step;
    };
    // 63, 74 and 75 sixtieths are the drag's first and last frame and the one after it, where an
    // error of one frame would show. 100 seconds is far past the last frame, 104, and stays on the
    // last line.
    for (const Place& p : {Place{0.5, 2, ""}, Place{61.0 / 60, 3, ""},
                           Place{63.0 / 60, 6, "the chair"}, Place{74.0 / 60, 6, "the chair"},
                           Place{75.0 / 60, 8, "the pool"}, Place{100.0, 8, "the pool"}}) {
        const assets_check::ScriptPlace at = assets_check::placeInScript(script, p.t);
        EXPECT_EQ(at.line, p.line) << p.t;
        EXPECT_EQ(at.step, p.step) << p.t;
    }
}

}  // namespace
