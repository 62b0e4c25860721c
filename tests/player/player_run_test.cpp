// The player run headless on small hand-built games.
#include "player/player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/sprite.h"
#include "sdl_env.h"
#include "support/png_fixture.h"

namespace {

// A game of one scene: a red 100 x 50 picture at the centre of the 1024 x 768 canvas.
class RedPictureGame : public engine::AppDelegate {
  public:
    // With withScene false the launch still succeeds but hands the app no scene, which is the case
    // FailsClearlyWhenTheGameHasNoFirstScene needs.
    explicit RedPictureGame(bool withScene = true) : withScene_(withScene) {}
    bool launchFinished() override {
        engine::App& app = engine::App::get();
        app.createView("Tutorial")
            ->setDesignResolution({1024, 768}, engine::ResolutionPolicy::FixedHeight);
        if (!withScene_) return true;
        auto scene = engine::Scene::create();
        scene->add(engine::Sprite::create("red.png"), 0, "red")->setPosition(512, 384);
        app.runWithScene(std::move(scene));
        return true;
    }
    // Stopping the loop here and starting it again on return is how this game sits out the
    // background; RunsNoFramesInTheBackground measures the effect in game time.
    void enteredBackground() override { engine::App::get().stopLoop(); }
    void enteringForeground() override { engine::App::get().startLoop(); }

  private:
    bool withScene_;
};

// The game time a scene dump was taken at.
double dumpTime(const std::string& dump) {
    // The key is four characters long, so the number starts at + 4. A dump without it gives -1,
    // which no expected time can match.
    size_t at = dump.find("\"t\":");
    return at == std::string::npos ? -1.0 : std::strtod(dump.c_str() + at + 4, nullptr);
}

using Picture = testing_support::PngPicture;
using testing_support::readPng;

// A file that was never written reads as an empty string, which dumpTime then turns into -1.
std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlayerRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player_testing::useInvisibleSdl();
        // Colours are written red first and alpha last: 0xff0000ff is opaque red, 0x000000ff
        // opaque black.
        dir.write("red.png", 100, 50, 0xff0000ffu);
        options.assets = dir.path();
        options.headless = true;
        options.width = 320;
        options.height = 240;
    }

    // Outputs go beside the content pack, never into it.
    std::string file(const char* name) const { return outputs.path() + "/" + name; }

    // A script that does not parse fails the test but yields an empty script, so the variant is
    // never read as the wrong type.
    player::Script script(const std::string& text) {
        auto parsed = player::parseScript(text);
        EXPECT_TRUE(std::holds_alternative<player::Script>(parsed));
        auto s = std::get_if<player::Script>(&parsed);
        return s ? *s : player::Script{};
    }

    // Set the options before calling this, since the player is built from them here. The game is
    // declared first so that it outlives the player.
    int run(const std::string& scriptText = "", bool withScene = true) {
        RedPictureGame game(withScene);
        player::Player p(options, script(scriptText));
        return p.run(game);
    }

    testing_support::PngFolder dir, outputs;
    player::Options options;
};

TEST_F(PlayerRunTest, ScreenshotAtExitIsTheRealPictureAtTheFrameSize) {
    options.screenshot = file("last.png");
    ASSERT_EQ(run(), player::kExitOk);
    Picture shot = readPng(file("last.png"));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    // 100 x 50 design units are 31 x 15 pixels here, around the centre.
    EXPECT_EQ(shot.at(160, 120), 0xff0000ffu);
    // The scale is 240 / 768 = 0.3125, so the picture reaches about 15.6 pixels sideways and 7.8
    // up and down from the centre: 12 and 5 fall inside it, 20 falls outside.
    EXPECT_EQ(shot.at(160 - 12, 120 - 5), 0xff0000ffu);
    EXPECT_EQ(shot.at(160 + 20, 120), 0x000000ffu);
    EXPECT_EQ(shot.at(0, 0), 0x000000ffu);
}

TEST_F(PlayerRunTest, ScriptScreenshotsAndDumpsAreTakenWhenTheScriptSaysSo) {
    options.dumpScene = file("end.json");
    ASSERT_EQ(run("wait 0.5\nscreenshot " + file("mid.png") + "\ndump " + file("mid.json") +
                  "\nwait 0.5\n"),
              player::kExitOk);
    EXPECT_EQ(readPng(file("mid.png")).width, 320);
    // The tolerance is far below one frame (1/60, about 0.0167), so a dump taken a single frame
    // early or late fails.
    EXPECT_NEAR(dumpTime(readText(file("mid.json"))), 0.5, 1e-5);
    EXPECT_NEAR(dumpTime(readText(file("end.json"))), 1.0, 1e-5);
}

TEST_F(PlayerRunTest, RunsNoFramesInTheBackground) {
    options.dumpScene = file("end.json");
    ASSERT_EQ(run("wait 1\nbackground\nwait 5\nforeground\n"), player::kExitOk);
    // The first wait gives 60 frames and the return to the foreground one more; the five seconds
    // away add nothing.
    EXPECT_NEAR(dumpTime(readText(file("end.json"))), 61.0 / 60.0, 1e-5)
        << readText(file("end.json"));
}

TEST_F(PlayerRunTest, PlaysTheSecondsAskedForAfterTheScript) {
    options.dumpScene = file("end.json");
    options.seconds = 2.0;
    ASSERT_EQ(run("wait 0.5\n"), player::kExitOk);
    // Half a second of script plus the two seconds asked for.
    EXPECT_NEAR(dumpTime(readText(file("end.json"))), 2.5, 1e-5);
}

TEST_F(PlayerRunTest, FailsClearlyWhenTheGameHasNoFirstScene) {
    testing::internal::CaptureStderr();
    // An EXPECT, not an ASSERT: leaving here early would skip the call below that ends the capture
    // of standard error.
    EXPECT_EQ(run("", false), player::kExitCannotRun);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no first scene"), std::string::npos);
}

// Found out before anything runs, as a bad command line is: nothing of the run is lost at its end.
TEST_F(PlayerRunTest, RefusesAScreenshotItCouldNotWriteBeforeTheRun) {
    options.screenshot = "/no/such/folder/last.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), player::kExitBadCommandLine);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "--screenshot /no/such/folder/last.png: its folder /no/such/folder cannot be "
                  "used: No such file or directory"),
              std::string::npos);
}

}  // namespace
