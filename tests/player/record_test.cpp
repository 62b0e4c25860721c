// --record: what is done in a window, written as a script that replays headless through the same
// frames. Here the window is SDL's invisible one and what the person does is pushed as SDL's own
// events, all at once before the window plays on: it reaches the game one input a frame all the
// same. (tests/sdl/ records a real window under a virtual display, driven by a real mouse.)
#include "player/recorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backends/sdl/window.h"
#include "player/scene_dump.h"
#include "player/script_runner.h"
#include "sdl_env.h"
#include "support/drawn_session.h"
#include "support/png_fixture.h"

namespace {

using player::CommandKind;
using player::makeCommand;

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

player::Script parsed(const std::string& text) {
    auto script = player::parseScript(text);
    EXPECT_TRUE(std::holds_alternative<player::Script>(script))
        << std::get<player::ScriptError>(script).text() << "\n"
        << text;
    return std::holds_alternative<player::Script>(script) ? std::get<player::Script>(script)
                                                          : player::Script{};
}

// The lines of a recorded script after its two lines of header.
std::string body(const std::string& script) {
    size_t at = 0;
    for (int line = 0; line < 2 && at != std::string::npos; ++line)
        at = script.find('\n', at) + 1;
    return script.substr(at);
}

constexpr const char* kHeader1024 =
    "# Recorded by makeover --record in a 1024x768 window: what was done in it, frame by frame.\n"
    "# Replay: makeover --headless --size 1024x768 --script FILE\n";

TEST(SessionRecorder, WritesEachInputAndTheFramesBetweenThemAsAScript) {
    testing_support::PngFolder dir;
    std::string file = dir.path() + "/session.script";
    std::string error;
    auto recorder = player::SessionRecorder::open(file, &error);
    ASSERT_TRUE(recorder) << error;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            recorder->frame();
    };
    recorder->begin({1280, 720}, "--renderer gles");
    frames(30);
    recorder->input(makeCommand(CommandKind::Down, {10, 20}));
    frames(1);
    // The same move in frame after frame is one line; another point is another.
    for (int i = 0; i < 3; ++i) {
        recorder->input(makeCommand(CommandKind::Move, {30.5f, 40}));
        frames(1);
    }
    recorder->input(makeCommand(CommandKind::Move, {31, 40}));
    frames(3);
    // The trip away takes no frame; the return takes one.
    recorder->input(makeCommand(CommandKind::Background));
    recorder->input(makeCommand(CommandKind::Foreground));
    frames(1);
    recorder->input(makeCommand(CommandKind::Up, {31, 40}));
    frames(1);
    recorder->input(makeCommand(CommandKind::KeyBack));
    frames(1 + 2 * 216000 + 60);
    EXPECT_TRUE(recorder->finish());

    EXPECT_EQ(readText(file),
              "# Recorded by makeover --record in a 1280x720 window: what was done in it, frame "
              "by frame.\n"
              "# Replay: makeover --headless --size 1280x720 --renderer gles --script FILE\n"
              "wait 0.5\n"
              "down 10 20\n"
              "move 30.5 40 3\n"
              "move 31 40\n"
              "wait 0.03\n"
              "background\n"
              "foreground\n"
              "up 31 40\n"
              "key back\n"
              // A wait is an hour at most.
              "wait 3600\n"
              "wait 3600\n"
              "wait 1\n");
}

TEST(SessionRecorder, AWaitRunsExactlyTheFramesItStandsFor) {
    for (long long frames = 1; frames <= 3 * 60 * 60; ++frames) {
        player::Command wait = player::waitFor(frames);
        auto back = player::parseScript(player::formatCommand(wait));
        ASSERT_TRUE(std::holds_alternative<player::Script>(back));
        ASSERT_EQ(headless::framesFor(std::get<player::Script>(back)[0].seconds), frames)
            << player::formatCommand(wait);
    }
    EXPECT_EQ(player::formatCommand(player::waitFor(1)), "wait 0.01667");
    EXPECT_EQ(player::formatCommand(player::waitFor(216000)), "wait 3600");
}

// What a session leaves: its recorded script, the scene dump and the trace at its end.
struct SessionEnd {
    std::string script;
    std::string dump;
    std::vector<std::string> trace;
};

std::vector<std::string> traceOf(const headless::Session& session) {
    std::vector<std::string> lines;
    for (const engine::TraceEvent& e : session.trace())
        lines.push_back(engine::toJson(e));
    return lines;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event press(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event release(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y);
}
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

class RecordedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { player_testing::useInvisibleSdl(); }

    // The game in an invisible 1024 x 768 window, recorded: `before` played as a script, then
    // the person's `events`, then half a second of game time.
    SessionEnd playInAWindow(const std::string& before, const std::vector<SDL_Event>& events) {
        SessionEnd end;
        testing_support::GameSession session;
        std::string error;
        if (!sdl::startVideo(&error)) {
            ADD_FAILURE() << error;
            return end;
        }
        std::unique_ptr<sdl::Window> window =
            sdl::Window::open("Tutorial", 1024, 768, sdl::WindowDrawing::SdlSoftware, {}, &error);
        auto recorder = player::SessionRecorder::open(file, &error);
        if (window && recorder) {
            session.app().setViewFactory([&](const std::string& title) {
                return std::make_unique<engine::View>(title, window->pixelSize());
            });
            session.app().setRenderer(&window->renderer());
            session.launch();
            player::WindowStage stage(session.app(), *window, recorder.get());
            recorder->begin(window->pixelSize(), "");
            player::ScriptRunner(session.app(), stage).run(parsed(before));
            for (SDL_Event e : events)
                SDL_PushEvent(&e);
            stage.playOn(0.5);
            EXPECT_TRUE(recorder->finish());
            end = {readText(file), player::sceneDumpJson(session.app()), traceOf(session)};
            session.app().setRenderer(nullptr);
        } else {
            ADD_FAILURE() << error;
        }
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return end;
    }

    // The recorded script played headless.
    static SessionEnd replay(const std::string& script) {
        testing_support::DrawnSession session({1024, 768});
        EXPECT_TRUE(session.launch());
        player::ScriptRunner(session.app(), session.stage()).run(parsed(script));
        return {script, player::sceneDumpJson(session.app()), traceOf(session)};
    }

    void expectTheSameFrames(const SessionEnd& window) {
        SessionEnd headless = replay(window.script);
        EXPECT_EQ(headless.dump, window.dump);
        EXPECT_EQ(headless.trace, window.trace);
    }

    testing_support::PngFolder dir;
    std::string file = dir.path() + "/session.script";
};

// The play button tapped with the mouse moving three times in one frame: the press, one move and
// the release each get a frame, and the home screen leads to the map in the window and in the
// replay alike.
TEST_F(RecordedWindowTest, ThePersonsInputReachesTheGameOneThingAFrame) {
    SessionEnd window = playInAWindow(
        "wait 1\n",
        {press(516, 569), motion(520, 569), motion(530, 562), motion(531, 560), release(531, 560)});
    EXPECT_EQ(window.script.substr(0, std::string(kHeader1024).size()), kHeader1024);
    // 30 frames: three carry the touch.
    EXPECT_EQ(body(window.script),
              "wait 1\n"
              "down 516 199\n"
              "move 531 208\n"
              "up 531 208\n"
              "wait 0.45\n");
    EXPECT_TRUE(anyLineHas(window.trace, "\"event\":\"screen\",\"name\":\"LevelScreen\""));
    expectTheSameFrames(window);
}

// Minimised in the middle of a touch: what had not reached the game yet is dropped, as the app
// drops it, and the first frame back carries nothing.
TEST_F(RecordedWindowTest, GoingAwayDropsWhatWaitsAndTheFrameBackCarriesNothing) {
    SessionEnd window = playInAWindow(
        "wait 1\n",
        {press(516, 569), motion(530, 560), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_RESTORED),
         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), press(100, 100), release(100, 100)});
    EXPECT_EQ(body(window.script),
              "wait 1\n"
              "background\n"
              "foreground\n"
              "down 100 668\n"
              "up 100 668\n"
              "wait 0.45\n");
    expectTheSameFrames(window);
}

// Let go outside the window, the touch ends where it was let go, at the nearest edge: an
// ordinary end, no cancel.
TEST_F(RecordedWindowTest, AReleaseOutsideTheWindowEndsTheTouchAtTheEdge) {
    SessionEnd window =
        playInAWindow("wait 1\n", {press(300, 300), motion(1500, 300), release(1600, -40)});
    EXPECT_EQ(body(window.script),
              "wait 1\n"
              "down 300 468\n"
              "move 1023 468\n"
              "up 1023 768\n"
              "wait 0.45\n");
    EXPECT_TRUE(anyLineHas(window.trace, "\"text\":\"x==>1023.000000,y==>768.000000\""));
    EXPECT_FALSE(anyLineHas(window.trace, "touch cancelled"));
    expectTheSameFrames(window);
}

}  // namespace
