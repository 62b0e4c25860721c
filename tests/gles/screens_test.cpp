// Every screen drawn by the OpenGL ES 2 renderer looks like the software renderer's picture of
// the same frame, and costs a handful of draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "backends/gles/headless_gl.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/particles.h"
#include "gles/gl_fixture.h"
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

struct ScreenCase {
    const char* name;
    std::function<void(testing_support::GameSession&)> reach;
    int mostDrawCalls;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

void settle(testing_support::GameSession& s, engine::Vec2 tap) {
    s.tap(tap);
    s.finishScreenChange();
    s.seconds(1.0f);
}

// clang-format off
const ScreenCase kScreens[] = {
    {"home", [](testing_support::GameSession& s) { s.seconds(2.5f); }, 8},
    {"map", [](testing_support::GameSession& s) { s.seconds(2.5f); settle(s, {516, 199}); }, 10},
    {"level 5 with sparkles", [](testing_support::GameSession& s) {
         s.seconds(2.5f);
         settle(s, {516, 199});
         settle(s, {876, 411});
         s.tap({65.7f, 545.7f});
         s.seconds(0.2f);
     }, 30},
};
// clang-format on

class ScreensOnGles : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreensOnGles, MatchTheSoftwareRendererAndTakeFewDrawCalls) {
    const ScreenCase& screen = GetParam();
    testing_support::GameSession session;
    ASSERT_TRUE(session.launch());
    screen.reach(session);

    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(1024, 768, &error);
    ASSERT_TRUE(canvas) << error;
    auto gl = gles::HeadlessGl::create(1024, 768, session.app().surfaceAttributes(), &error);
    ASSERT_TRUE(gl) << error;
    gles::GlesRenderer* renderer = gl->renderer(&error);
    ASSERT_TRUE(renderer) << error;

    auto software = engine::captureFrame(session.app(), canvas->renderer());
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
    EXPECT_LE(renderer->drawCallsLastFrame(), screen.mostDrawCalls);
}

INSTANTIATE_TEST_SUITE_P(, ScreensOnGles, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
