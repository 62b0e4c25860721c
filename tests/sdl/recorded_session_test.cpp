// makeover --record in a real window: a person plays with the mouse from the home screen through
// level 1's chair, and the script the window wrote, replayed headless as its first lines say,
// goes through the same frames: the same trace, the same scene dump and the same last picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "support/png_fixture.h"
#include "support/window_fixture.h"
#include "support/window_hand.h"

namespace {

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mean difference of one colour channel between two pictures of one size.
double meanDifference(const testing_support::PngPicture& a, const testing_support::PngPicture& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int{a.rgba[i]} - int{b.rgba[i]});
    return sum / (static_cast<double>(a.rgba.size()) * 3.0 / 4.0);
}

// The replay command the recorded script names in its header, for the script `file`.
std::string replayCommand(const std::string& script, const std::string& file) {
    const std::string prefix = "# Replay: makeover ";
    size_t at = script.find(prefix);
    if (at == std::string::npos) return "";
    std::string options =
        script.substr(at + prefix.size(), script.find('\n', at) - at - prefix.size());
    size_t name = options.rfind("FILE");
    if (name == std::string::npos) return "";
    return std::string("'") + MAKEOVER_PLAYER + "' " + options.replace(name, 4, "'" + file + "'");
}

using RecordedSessionTest =
    testing_support::RealWindowFixture<::testing::TestWithParam<const char*>>;

TEST_P(RecordedSessionTest, AReplayHeadlessGoesThroughTheWindowsFrames) {
    const std::string renderer = GetParam();
    testing_support::WindowedPlayer player(
        *display, dir.path(),
        {"--renderer", renderer, "--record", file("session.script"), "--dump-scene",
         file("window.json"), "--screenshot", file("window.png")});
    ASSERT_TRUE(player.started()) << player.errors();
    testing_support::Hand hand(*display, player, {1024, 768}, {1024, 768});
    ASSERT_EQ(testing_support::openTheChairPopupByHand(hand), "") << player.errors();
    ASSERT_EQ(testing_support::mendTheChairByHand(hand), "") << player.errors();
    ASSERT_EQ(player.close(), 0) << player.errors();

    std::string script = readText(file("session.script"));
    // A real hand: touches found and made again, moves of its own pace.
    EXPECT_NE(script.find("\ndown "), std::string::npos) << script.substr(0, 300);
    EXPECT_NE(script.find("\nmove "), std::string::npos) << script.substr(0, 300);
    std::string replay = replayCommand(script, file("session.script"));
    ASSERT_NE(replay, "") << script.substr(0, 300);
    EXPECT_NE(replay.find("--headless --size 1024x768"), std::string::npos) << replay;
    EXPECT_EQ(replay.find("--renderer gles") != std::string::npos, renderer == "gles") << replay;
    std::string command = "cd '" + dir.path() + "' && env SDL_AUDIODRIVER=dummy " + replay +
                          " --trace replay.jsonl --dump-scene replay.json --screenshot replay.png" +
                          " >/dev/null 2>replay.stderr";
    ASSERT_EQ(std::system(command.c_str()), 0) << readText(file("replay.stderr"));

    EXPECT_EQ(readText(file("replay.jsonl")), readText(file("trace.jsonl")));
    EXPECT_EQ(readText(file("replay.json")), readText(file("window.json")));
    testing_support::PngPicture inWindow = testing_support::readPng(file("window.png"));
    testing_support::PngPicture replayed = testing_support::readPng(file("replay.png"));
    ASSERT_EQ(inWindow.width, 1024);
    ASSERT_EQ(replayed.width, 1024);
    // Software frames are the same to the bit; OpenGL ES 2 in a window and headless may round
    // differently.
    if (renderer == "software")
        EXPECT_TRUE(inWindow.rgba == replayed.rgba);
    else
        EXPECT_LT(meanDifference(inWindow, replayed), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Renderers, RecordedSessionTest, ::testing::Values("software", "gles"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
