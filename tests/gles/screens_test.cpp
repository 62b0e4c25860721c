// Every screen drawn by the OpenGL ES 2 renderer looks like the software renderer's picture of
// the same frame, and from its second frame on costs at most two draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "backends/gles/headless_gl.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/particles.h"
#include "gles/gl_fixture.h"
#include "player/script.h"
#include "player/script_runner.h"
#include "player/stage.h"
#include "support/game_session.h"

namespace {

// How far a pixel of one frame lies outside what the other frame has around the same place: the
// two renderers filter scaled and turned pictures differently (GL blends neighbouring texels,
// the software renderer picks one), so an edge may fall half a pixel either way, but a colour
// that is nowhere near is wrong.
int distanceFromNeighbourhood(const engine::FrameCapture& of, const engine::FrameCapture& in, int x,
                              int y) {
    int worst = 0;
    const uint8_t* p = &of.rgba[(static_cast<size_t>(y) * of.width + x) * 4];
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = std::clamp(x + dx, 0, in.width - 1),
                    ny = std::clamp(y + dy, 0, in.height - 1);
                int v = in.rgba[(static_cast<size_t>(ny) * in.width + nx) * 4 + c];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        worst = std::max({worst, lo - int{p[c]}, int{p[c]} - hi});
    }
    return worst;
}

// How far the pixels of one frame lie from what the other has around them.
struct Distance {
    int largest = 0;
    double shareOverEight = 0.0;  // of all pixels
};

Distance distanceOf(const engine::FrameCapture& of, const engine::FrameCapture& in) {
    Distance d;
    long over = 0;
    for (int y = 0; y < of.height; ++y)
        for (int x = 0; x < of.width; ++x) {
            int far = distanceFromNeighbourhood(of, in, x, y);
            d.largest = std::max(d.largest, far);
            if (far > 8) ++over;
        }
    d.shareOverEight = static_cast<double>(over) / (static_cast<double>(of.width) * of.height);
    return d;
}

// A screen as a child leaves it: a few steps, or one of the played-through scripts, played
// headless.
struct ScreenCase {
    const char* name;
    const char* steps;       // a script of its own,
    const char* scriptFile;  // or one under scripts/
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Every screen's frame after its first takes this many draw calls at most: its pictures on one
// page of the atlas, and one more for a frame that starts with flat colour.
constexpr int kMostDrawCalls = 2;

// clang-format off
const ScreenCase kScreens[] = {
    {"home", "wait 2.5", nullptr},
    {"map", "wait 2.5\ntap 516 199\nwait 1.5", nullptr},
    {"level 1 played through", nullptr, "level1.script"},
    {"level 2 played through", nullptr, "level2.script"},
    {"level 3 played through", nullptr, "level3.script"},
    {"level 4 played through", nullptr, "level4.script"},
    {"level 5 with sparkles",
     "wait 2.5\ntap 516 199\nwait 1.5\ntap 876 411\nwait 1.5\ntap 65.7 545.7\nwait 0.2", nullptr},
};
// clang-format on

// Plays the case's steps, leaving out the screenshots and dumps of a script.
void reach(const ScreenCase& c, engine::App& app, engine::CapturingRenderer& renderer) {
    std::string text = c.steps ? c.steps : "";
    if (c.scriptFile) {
        std::ifstream in(std::string(MAKEOVER_SCRIPTS_DIR) + "/" + c.scriptFile);
        ASSERT_TRUE(in) << c.scriptFile;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto parsed = player::parseScript(text);
    ASSERT_TRUE(std::holds_alternative<player::Script>(parsed));
    player::Script steps;
    for (const player::Command& command : std::get<player::Script>(parsed))
        if (command.kind != player::CommandKind::Screenshot &&
            command.kind != player::CommandKind::Dump)
            steps.push_back(command);
    player::HeadlessStage stage(app, renderer);
    ASSERT_TRUE(player::ScriptRunner(app, stage).run(steps));
}

class ScreensOnGles : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreensOnGles, MatchTheSoftwareRendererAndTakeAtMostTwoDrawCalls) {
    const ScreenCase& screen = GetParam();
    testing_support::GameSession session;
    ASSERT_TRUE(session.launch());
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(1024, 768, &error);
    ASSERT_TRUE(canvas) << error;
    reach(screen, session.app(), canvas->renderer());

    auto gl = gles::HeadlessGl::create(1024, 768, session.app().surfaceAttributes(), &error);
    ASSERT_TRUE(gl) << error;
    gles::GlesRenderer* renderer = gl->renderer(&error);
    ASSERT_TRUE(renderer) << error;

    auto software = engine::captureFrame(session.app(), canvas->renderer());
    // The first frame places the pictures on the atlas, the second draws them from one page.
    engine::captureFrame(session.app(), *renderer);
    auto onGles = engine::captureFrame(session.app(), *renderer);
    ASSERT_TRUE(software && onGles);
    // Every colour GL shows is one the software frame has at that place, give or take the
    // soft edges of small turned particles.
    Distance glFromSoftware = distanceOf(*onGles, *software);
    EXPECT_LE(glFromSoftware.largest, 48);
    EXPECT_LE(glFromSoftware.shareOverEight, 0.0005);
    // The other way round a little more may differ: a stroke one texel thin in a picture that
    // is scaled a little is crisp in the software frame and spread over two pixels by GL.
    Distance softwareFromGl = distanceOf(*software, *onGles);
    EXPECT_LE(softwareFromGl.shareOverEight, 0.0025);
    std::printf(
        "%s: %d draw calls; GL from software: largest %d, %.3f %% over 8; software from "
        "GL: largest %d, %.3f %% over 8\n",
        screen.name, renderer->drawCallsLastFrame(), glFromSoftware.largest,
        glFromSoftware.shareOverEight * 100, softwareFromGl.largest,
        softwareFromGl.shareOverEight * 100);
    EXPECT_LE(renderer->drawCallsLastFrame(), kMostDrawCalls);
}

INSTANTIATE_TEST_SUITE_P(, ScreensOnGles, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
