// The player's --renderer: both renderers draw the same screenshots headless, and a window takes
// OpenGL ES 2 where the system can give it, or says why not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "player/options.h"
#include "support/png_fixture.h"
#include "support/sanitizers.h"

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

using Picture = testing_support::PngPicture;
using testing_support::readPng;

// The mean difference of one colour channel between two pictures of one size.
double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int{a.rgba[i]} - int{b.rgba[i]});
    return sum / (static_cast<double>(a.rgba.size()) * 3.0 / 4.0);
}

class RendererChoiceTest : public ::testing::Test {
  protected:
    // Runs the player with `args` (shell words) with SDL's invisible drivers, or under
    // `launcher` (a display server's wrapper) with its display.
    Outcome run(const std::string& args, const std::string& launcher = "") {
        std::string err = dir.path() + "/stderr";
        // On a display, the system's own libraries (its message bus, its GL drivers) keep memory
        // to the end that a sanitizer build cannot tell from ours; ours is checked headless.
        std::string drivers =
            launcher.empty() ? "SDL_VIDEODRIVER=dummy"
                             : "-u SDL_VIDEODRIVER ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
        std::string command = launcher + " env " + drivers + " SDL_AUDIODRIVER=dummy '" +
                              std::string(MAKEOVER_PLAYER) + "' " + args + " >/dev/null 2>'" + err +
                              "'";
        int raw = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    std::string file(const std::string& name) const { return dir.path() + "/" + name; }

    testing_support::PngFolder dir;
};

TEST(RendererOption, NamesOneOfTheTwoRenderers) {
    struct Case {
        std::vector<std::string> args;
        std::optional<player::RendererChoice> chosen;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--renderer", "software"}, player::RendererChoice::Software, ""},
        {{"--renderer", "gles"}, player::RendererChoice::Gles, ""},
        {{"--renderer", "GLES"}, std::nullopt, "--renderer wants software or gles, not \"GLES\""},
        {{"--renderer"}, std::nullopt, "--renderer needs a value"},
    };
    for (const Case& c : cases) {
        player::CommandLine cl = player::parseCommandLine(c.args);
        EXPECT_EQ(cl.error, c.error);
        EXPECT_EQ(cl.options.renderer, c.chosen);
    }
}

// The home screen, screenshot by the script and at exit.
TEST_F(RendererChoiceTest, BothRenderersTakeTheSameScreenshotsHeadless) {
    Picture shots[2][2];
    const char* renderers[2] = {"software", "gles"};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(renderers[r]);
        std::string script = file("shot.script");
        std::ofstream(script) << "wait 2.5\nscreenshot " << file(std::string("mid-") + renderers[r])
                              << ".png\nwait 0.5\n";
        Outcome o = run(std::string("--headless --size 640x360 --renderer ") + renderers[r] +
                        " --script '" + script + "' --screenshot '" +
                        file(std::string("end-") + renderers[r] + ".png") + "'");
        ASSERT_EQ(o.status, 0) << o.err;
        shots[r][0] = readPng(file(std::string("mid-") + renderers[r] + ".png"));
        shots[r][1] = readPng(file(std::string("end-") + renderers[r] + ".png"));
        for (const Picture& p : shots[r]) {
            EXPECT_EQ(p.width, 640);
            EXPECT_EQ(p.height, 360);
        }
    }
    for (int when = 0; when < 2; ++when)
        EXPECT_LT(meanDifference(shots[0][when], shots[1][when]), 1.5);
}

// A real window on a virtual display (where the machine has one to start): OpenGL ES 2 draws
// it, and its screenshot is the software renderer's picture.
TEST_F(RendererChoiceTest, AWindowDrawsWithOpenGlEs2WhereTheSystemGivesIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run to give the window a display";
    std::ofstream(file("shot.script")) << "wait 2.5\n";
    Outcome window = run("--renderer gles --size 640x360 --seconds 0 --script '" +
                             file("shot.script") + "' --screenshot '" + file("window.png") + "'",
                         "timeout 120 xvfb-run -a -s '-screen 0 800x600x24'");
    ASSERT_EQ(window.status, 0) << window.err;
    Outcome headless = run("--headless --size 640x360 --script '" + file("shot.script") +
                           "' --screenshot '" + file("headless.png") + "'");
    ASSERT_EQ(headless.status, 0) << headless.err;
    Picture inWindow = readPng(file("window.png"));
    ASSERT_EQ(inWindow.width, 640);
    EXPECT_LT(meanDifference(inWindow, readPng(file("headless.png"))), 1.5);
}

// Headless OpenGL ES 2 where the address space is capped (ulimit -v): the GL's own threads are
// kept to what a headless run needs, and where the GL cannot start at all the player says why
// and exits with the outputs it could write.
TEST_F(RendererChoiceTest, HeadlessGlesUnderAnAddressSpaceLimitPlaysOrSaysWhyNot) {
    if (testing_support::kUnderSanitizers)
        GTEST_SKIP() << "the sanitizers' shadow memory needs terabytes";
    struct Case {
        int megabytes;
        int status;
        const char* says;  // on standard error; empty: nothing
    };
    const Case cases[] = {
        {2048, 0, ""},
        {1024, 0, ""},
        // Here the driver dies as it starts; a driver that fails otherwise, or a run that runs
        // out of memory later, says so with the limit too.
        {256, 1, "with the 256 MB of address space this process may use"},
    };
    std::ofstream(file("shot.script")) << "wait 2.5\ntap 516 199\nwait 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        std::remove(file("shot.png").c_str());
        std::string err = file("stderr");
        std::string command =
            "env -u LP_NUM_THREADS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
            "sh -c 'ulimit -v " +
            std::to_string(c.megabytes * 1024) + " && exec \"$0\" \"$@\"' '" + MAKEOVER_PLAYER +
            "' --headless --renderer gles --script '" + file("shot.script") + "' --trace '" +
            file("t.jsonl") + "' --screenshot '" + file("shot.png") + "' >/dev/null 2>'" + err +
            "'";
        int raw = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
        EXPECT_EQ(o.status, c.status) << o.err;
        if (*c.says) {
            EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        }
        std::ifstream trace(file("t.jsonl"));
        EXPECT_TRUE(trace.good()) << "the trace is written either way";
        EXPECT_EQ(readPng(file("shot.png")).width, c.status == 0 ? 1024 : 0);
    }
}

TEST_F(RendererChoiceTest, AWindowWithoutOpenGlEs2SaysSoWhenAskedForIt) {
    Outcome o = run("--renderer gles --seconds 0.1");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot draw with OpenGL ES 2 in a window"), std::string::npos) << o.err;
}

TEST_F(RendererChoiceTest, AWindowWithoutOpenGlEs2FallsBackToSdlsRenderer) {
    Outcome o = run("--seconds 0.1 --screenshot '" + file("window.png") + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("drawing with SDL's renderer"), std::string::npos) << o.err;
    EXPECT_EQ(readPng(file("window.png")).width, 1024);
}

}  // namespace
