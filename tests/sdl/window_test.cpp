// The desktop window as a person uses it: a real window on a virtual display of the test's own,
// worked with a real mouse (xdotool) and a window manager. Resized in the middle of a screen, the
// screen stays whole and touchable; a tool let go outside the window is let go; a window
// minimised in the middle of a drag gives the game its cancel and comes back quiet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "support/png_fixture.h"
#include "support/window_fixture.h"
#include "support/window_hand.h"

namespace {

using engine::Size;
using engine::Vec2;
using testing_support::Hand;
using testing_support::linesWith;
using testing_support::loopsPlaying;
using testing_support::playedMoreThan;
using testing_support::plays;
using testing_support::saidIt;
using testing_support::TraceLines;
using testing_support::WindowedPlayer;
using testing_support::WindowPoint;

constexpr Size kStartFrame{1024, 768};

// From the home screen to level 1's chair popup, as scripts/level1.script begins.
constexpr const char* kToTheChairPopup =
    "wait 1\ntap 516 199\nwait 1.5\ntap 266.4 228.3\nwait 1.5\ntap 227 533\nwait 0.5\n";

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// scripts/level1.script up to the touch on the hose, without its screenshots.
std::string levelOneUpToTheHose() {
    std::istringstream in(readText(MAKEOVER_SOURCE_DIR "/scripts/level1.script"));
    std::string script;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("tap 926.30 350.88", 0) == 0) break;
        if (line.rfind("screenshot", 0) != 0) script += line + "\n";
    }
    return script;
}

// The value of `field` in the scene dump's node called `name` ("" when there is none).
std::string nodeField(const std::string& dump, const std::string& name, const std::string& field) {
    size_t at = dump.find("\"name\":\"" + name + "\"");
    if (at == std::string::npos) return "";
    at = dump.find("\"" + field + "\":", at);
    if (at == std::string::npos) return "";
    at += field.size() + 3;
    return dump.substr(at, dump.find_first_of(",}", at) - at);
}

// What a failure shows: the end of the trace and what the player said.
std::string lastLines(const WindowedPlayer& player) {
    TraceLines trace = player.trace();
    std::string text;
    for (size_t i = trace.size() > 40 ? trace.size() - 40 : 0; i < trace.size(); ++i)
        text += trace[i] + "\n";
    return text + player.errors();
}

// The lines of a trace from line `from` on.
TraceLines since(const TraceLines& trace, size_t from) {
    return {trace.begin() + static_cast<std::ptrdiff_t>(std::min(from, trace.size())), trace.end()};
}

// A trace line with `text` in it, from line `from` on.
testing_support::Heard saidSince(size_t from, const std::string& text) {
    return [=](const TraceLines& t) { return linesWith(since(t, from), text) > 0; };
}

bool isBlack(const testing_support::PngPicture& p, int x, int y) {
    return (p.at(x, y) & 0xffffff00u) == 0;
}

// How many pixels of the bars round the scene's place in the picture are not black.
int litOutside(const testing_support::PngPicture& p, Size layout) {
    Size frame{static_cast<float>(p.width), static_cast<float>(p.height)};
    float k = std::min(frame.width / layout.width, frame.height / layout.height);
    int left = static_cast<int>((frame.width - layout.width * k) / 2.0f) - 1;
    int top = static_cast<int>((frame.height - layout.height * k) / 2.0f) - 1;
    int lit = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool inBars = x < left || x >= p.width - left || y < top || y >= p.height - top;
            if (inBars && !isBlack(p, x, y)) ++lit;
        }
    return lit;
}

class RealWindowTest : public testing_support::RealWindowFixture<> {
  protected:
    void SetUp() override {
        RealWindowFixture::SetUp();
        if (ready()) std::ofstream(file("chair.script")) << kToTheChairPopup;
    }

    // Strokes the saw in hand over the cut until its rubbing sound has played more than `rubs`
    // times: whether it did.
    static bool strokeUntilItRubs(const Hand& hand, int rubs) {
        for (int stroke = 0; stroke < 200; ++stroke) {
            if (hand.player().waitFor(playedMoreThan("Mask.mp3", rubs), 0.05)) return true;
            hand.moveTo(stroke % 2 ? Vec2{521, 440} : Vec2{525, 436});
        }
        return false;
    }

    // Takes the saw of the chair popup, keeps the button down and saws until it sounds.
    static bool sawOnTheCut(const Hand& hand) {
        int taps = plays(hand.player().trace(), "Button Tap.wav");
        return hand.pressUntil({675, 400}, playedMoreThan("Button Tap.wav", taps)) &&
               strokeUntilItRubs(hand, 0);
    }

    std::unique_ptr<WindowedPlayer> startPlayer(const std::vector<std::string>& args) {
        auto player = std::make_unique<WindowedPlayer>(*display, dir.path(), args);
        EXPECT_TRUE(player->started()) << player->errors();
        return player;
    }

    // Waits for the script to have opened the chair popup (its third tap sound).
    static bool chairPopupOpen(const WindowedPlayer& player) {
        return player.waitFor(playedMoreThan("Button Tap.wav", 2), 60.0);
    }

    // Resizes the window as a window manager or a person does, and waits for the new size.
    bool resize(const WindowedPlayer& player, Size to) {
        std::string w = std::to_string(static_cast<int>(to.width));
        std::string h = std::to_string(static_cast<int>(to.height));
        display->xdotool("windowsize " + player.window() + " " + w + " " + h);
        for (int i = 0; i < 200; ++i) {
            std::string geometry;
            display->xdotool("getwindowgeometry " + player.window(), &geometry);
            if (geometry.find("Geometry: " + w + "x" + h) != std::string::npos) return true;
            usleep(20000);
        }
        return false;
    }
};

struct ResizeCase {
    const char* name;
    const char* renderer;
    Size frame;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.renderer << " " << c.frame.width << "x" << c.frame.height;
}

class ResizedWindowTest : public RealWindowTest,
                          public ::testing::WithParamInterface<ResizeCase> {};

// Resized in the chair popup, the running screen keeps its layout, shown whole with black bars:
// every step of the chair is done by hand where the window shows it, the close button included;
// the next screen (the level restarted from its column) fills the new window.
TEST_P(ResizedWindowTest, TheChairIsMendedByHandAndTheNextScreenFillsTheWindow) {
    const ResizeCase& c = GetParam();
    auto player = startPlayer({"--renderer", c.renderer, "--script", file("chair.script"),
                               "--dump-scene", file("end.json"), "--screenshot", file("end.png")});
    ASSERT_TRUE(player->started());
    ASSERT_TRUE(chairPopupOpen(*player)) << player->errors();
    ASSERT_TRUE(resize(*player, c.frame));

    Hand hand(*display, *player, kStartFrame, c.frame);
    ASSERT_EQ(testing_support::mendTheChairByHand(hand), "") << lastLines(*player);

    // The column's settings button, then its restart button once the column has slid open.
    int taps = plays(player->trace(), "Button Tap.wav");
    ASSERT_TRUE(hand.tapUntil({70, 650}, playedMoreThan("Button Tap.wav", taps)));
    ASSERT_TRUE(hand.tapUntil({70, 250}, [](const TraceLines& t) {
        return linesWith(t, "\"name\":\"LevelScreen_1\"") > 1;
    }));
    // The fade into the new screen takes half a second of game time.
    usleep(1500000);
    EXPECT_EQ(player->close(), 0) << player->errors();

    std::string dump = readText(file("end.json"));
    Size visible{std::ceil(768.0f * c.frame.width / c.frame.height), 768.0f};
    EXPECT_NE(
        dump.find("\"visible\":[" + std::to_string(static_cast<int>(visible.width)) + ",768]"),
        std::string::npos)
        << dump.substr(0, 120);
    testing_support::PngPicture shot = testing_support::readPng(file("end.png"));
    ASSERT_EQ(shot.width, static_cast<int>(c.frame.width));
    ASSERT_EQ(shot.height, static_cast<int>(c.frame.height));
    EXPECT_FALSE(isBlack(shot, 2, shot.height / 2));
    EXPECT_FALSE(isBlack(shot, shot.width / 2, 2));
}

// A square window cut the hose, far right on the old layout, off: resized while the level is
// played, the scripted tasks go on through the bars, and the hose is tapped by hand and fills the
// pool.
class ResizedLevelTest : public ResizedWindowTest {};

TEST_P(ResizedLevelTest, TheHoseIsTappedByHandAfterTheResize) {
    const ResizeCase& c = GetParam();
    std::ofstream(file("level1.script")) << levelOneUpToTheHose();
    auto player = startPlayer({"--renderer", c.renderer, "--script", file("level1.script"),
                               "--screenshot", file("end.png")});
    ASSERT_TRUE(player->started());
    ASSERT_TRUE(player->waitFor(saidIt("\"name\":\"LevelScreen_1\""), 60.0)) << player->errors();
    ASSERT_TRUE(resize(*player, c.frame));

    // The hose waits for its touch once the script has closed the speaker popup; until the
    // script is over the window is not the person's.
    Hand hand(*display, *player, kStartFrame, c.frame);
    ASSERT_TRUE(hand.tapUntil({926.30f, 350.88f}, saidIt("\"file\":\"Level_Finish.mp3\""), 240.0))
        << player->errors();
    EXPECT_EQ(player->close(), 0) << player->errors();

    testing_support::PngPicture shot = testing_support::readPng(file("end.png"));
    ASSERT_EQ(shot.width, static_cast<int>(c.frame.width));
    EXPECT_EQ(litOutside(shot, kStartFrame), 0);
}

const ResizeCase kResizes[] = {
    {"Software1280x720", "software", {1280, 720}},
    {"Software700x700", "software", {700, 700}},
    {"Gles1280x720", "gles", {1280, 720}},
    {"Gles700x700", "gles", {700, 700}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedWindowTest, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Sizes, ResizedLevelTest, ::testing::Values(kResizes[1], kResizes[3]),
                         [](const auto& info) { return std::string(info.param.name); });

// The saw dragged off the window and let go there: an ordinary end where it was let go, at the
// window's edge, so the saw goes home with its picture and its sound stopped. Leaving the window
// with no button down is nothing.
TEST_F(RealWindowTest, AToolLetGoOutsideTheWindowIsLetGo) {
    auto player = startPlayer({"--renderer", "software", "--script", file("chair.script"),
                               "--dump-scene", file("end.json")});
    ASSERT_TRUE(player->started());
    ASSERT_TRUE(chairPopupOpen(*player)) << player->errors();
    Hand hand(*display, *player, kStartFrame, kStartFrame);

    ASSERT_TRUE(sawOnTheCut(hand)) << lastLines(*player);
    size_t held = player->trace().size();
    hand.moveTo(WindowPoint{1024 + 150, 300});
    hand.release();
    ASSERT_TRUE(
        player->waitFor(saidSince(held, "\"text\":\"x==>1023.000000,y==>468.000000\""), 10.0));

    // In and out again with no button down.
    size_t lines = player->trace().size();
    hand.moveTo(WindowPoint{500, 400});
    hand.moveTo(WindowPoint{-100, 400});
    hand.moveTo(WindowPoint{500, 400});
    // The saw slides home in 0.3 s of game time.
    usleep(1000000);
    EXPECT_EQ(player->close(), 0) << player->errors();

    TraceLines trace = player->trace();
    EXPECT_EQ(linesWith(since(trace, held), "touch cancelled"), 0);
    EXPECT_TRUE(loopsPlaying(trace).empty());
    EXPECT_EQ(trace.size(), lines);
    std::string dump = readText(file("end.json"));
    EXPECT_EQ(nodeField(dump, "saw", "image"), "\"woodSaw_tool.png\"");
    EXPECT_EQ(nodeField(dump, "saw", "x"), "675");
    EXPECT_EQ(nodeField(dump, "saw", "y"), "400");
}

// Minimised with the saw on the cut and its rubbing sound looping, the game hears the touch
// cancelled and goes to the background; restored, no looped sound plays on, and the saw is still
// the tool in hand: the next touch, wherever it begins, saws on, and lifting it ends its sound.
TEST_F(RealWindowTest, MinimisedMidSawTheWindowComesBackQuietWithTheSawInHand) {
    auto player = startPlayer({"--renderer", "software", "--script", file("chair.script")});
    ASSERT_TRUE(player->started());
    ASSERT_TRUE(chairPopupOpen(*player)) << player->errors();
    Hand hand(*display, *player, kStartFrame, kStartFrame);

    ASSERT_TRUE(sawOnTheCut(hand)) << lastLines(*player);
    size_t sawing = player->trace().size();
    display->xdotool("windowminimize --sync " + player->window());
    ASSERT_TRUE(player->waitFor(saidSince(sawing, "\"event\":\"effects\",\"op\":\"pause\""), 10.0));
    size_t away = player->trace().size();
    display->xdotool("windowactivate --sync " + player->window());
    ASSERT_TRUE(player->waitFor(saidSince(away, "\"event\":\"effects\",\"op\":\"resume\""), 10.0));
    hand.release();

    TraceLines back = player->trace();
    EXPECT_EQ(linesWith(since(back, sawing), "touch cancelled"), 1);
    EXPECT_TRUE(loopsPlaying(back).empty()) << "a looped sound plays on after the restore";

    // A touch off the saw drives it still: its sound starts again, and no tap sound says the saw
    // was taken anew.
    int taps = plays(back, "Button Tap.wav");
    hand.moveTo(Vec2{300, 300});
    hand.press();
    ASSERT_TRUE(strokeUntilItRubs(hand, plays(back, "Mask.mp3")))
        << "the saw is no longer in hand\n"
        << lastLines(*player);
    hand.release();
    ASSERT_TRUE(player->waitFor([](const TraceLines& t) { return loopsPlaying(t).empty(); }, 10.0));
    EXPECT_EQ(player->close(), 0) << player->errors();
    EXPECT_EQ(plays(player->trace(), "Button Tap.wav"), taps);
}

}  // namespace
