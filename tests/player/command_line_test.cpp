// The built makeover executable, run as a user would.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/png_fixture.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommandLineTest : public ::testing::Test {
  protected:
    // Runs the player with `args` (shell words) in an environment without sound hardware.
    Outcome run(const std::string& args,
                const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
        std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
        std::string command = "env " + environment + " '" + MAKEOVER_PLAYER + "' " + args + " >'" +
                              out + "' 2>'" + err + "'";
        int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = readText(out);
        o.err = readText(err);
        return o;
    }

    std::string file(const char* name) const { return dir.path() + "/" + name; }

    testing_support::PngFolder dir;
};

struct Case {
    const char* args;
    int status;
    bool onStdout;
    const char* says;
};

const Case kCases[] = {
    {"--help", 0, true, "usage: makeover [--assets DIR]"},
    {"--size 0x768 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 1024 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 1024x-5 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--bogus", 2, false, "unknown option \"--bogus\""},
    {"--headless extra", 2, false, "unknown option \"extra\""},
    {"--headless --seconds", 2, false, "--seconds needs a value"},
    {"--headless --seconds -1", 2, false, "--seconds wants a number, 0 or more"},
    {"--headless --script /no/such.script", 2, false, "cannot read the script /no/such.script"},
    {"--headless --assets /no/such/folder", 2, false, "--assets /no/such/folder: no such folder"},
    {"--headless --trace /no/such/folder/t.jsonl", 2, false, "/no/such/folder/t.jsonl"},
};

TEST_F(CommandLineTest, AnswersBadCommandLinesWithStatusAndMessage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args);
        Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE((c.onStdout ? o.out : o.err).find(c.says), std::string::npos) << o.out << o.err;
    }
}

TEST_F(CommandLineTest, ShowsTheUsageWithAnOptionError) {
    Outcome o = run("--size big");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("usage: makeover"), std::string::npos);
}

TEST_F(CommandLineTest, ChecksTheWholeScriptBeforeTheGameRuns) {
    dir.writeBytes("bad.script", "wait 1\njump 3 4\ntap 1\n");
    Outcome o = run("--headless --script " + file("bad.script") + " --trace " + file("t.jsonl"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "script:2: unknown command \"jump\"\n");
    EXPECT_FALSE(std::ifstream(file("t.jsonl")).good());
}

TEST_F(CommandLineTest, WithoutADisplaySuggestsHeadless) {
    Outcome o = run("--seconds 1",
                    "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                    "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST_F(CommandLineTest, PlaysTheGameHeadlessOnTheContentPackBuiltWithIt) {
    Outcome o = run("--headless --size 1366x768 --seconds 1 --trace " + file("t.jsonl") +
                    " --dump-scene " + file("scene.json") + " --screenshot " + file("shot.png"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(
        readText(file("t.jsonl")).find("{\"t\":0,\"event\":\"screen\",\"name\":\"HelloWorld\"}"),
        std::string::npos);
    std::string dump = readText(file("scene.json"));
    EXPECT_EQ(dump.rfind("{\"screen\":\"HelloWorld\",\"visible\":[1366,768],", 0), 0u) << dump;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(file("shot.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1366);
    EXPECT_EQ(h, 768);
}

}  // namespace
