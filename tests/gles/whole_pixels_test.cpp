// A sprite that is only scaled and moved covers whole pixels, the same ones in both renderers:
// float error in the design scale and the view's scale must not make it a pixel short.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/gles/headless_gl.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/sprite.h"
#include "gles/gl_fixture.h"
#include "support/png_fixture.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Size;
// a failing case then reads as 1366 x 768.
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
}  // namespace engine

namespace {

// Both ends count, so a run from 358 to 442 is 85 pixels wide; -1 to -1 means no white was met.
struct Span {
    int from = -1, to = -1;  // first and last white pixel
};

bool isWhite(const engine::FrameCapture& f, int x, int y) {
    gles_testing::Rgb p = gles_testing::pixelAt(f, x, y);
    return p.r > 250 && p.g > 250 && p.b > 250;
}

// The white run along a row (`across`) or a column of the frame.
Span whiteRun(const engine::FrameCapture& f, int at, bool across) {
    Span s;
    for (int i = 0; i < (across ? f.width : f.height); ++i)
        if (across ? isWhite(f, i, at) : isWhite(f, at, i)) {
            if (s.from < 0) s.from = i;
            s.to = i;
        }
    return s;
}

class WholePixels : public ::testing::TestWithParam<engine::Size> {
  protected:
    void SetUp() override {
        frame = GetParam();
        // expectedAcross and expectedDown take half of this 64 x 48 size, as 32 and 24.
        pngs.write("white.png", 64, 48, 0xffffffffu);
        session = std::make_unique<headless::Session>(frame, pngs.path());
        engine::App& app = session->app();
        app.createView("Tutorial");
        app.view()->setDesignResolution({1024, 768}, engine::ResolutionPolicy::FixedHeight);
        engine::Size visible = app.visibleSize();
        // Placed as the game places its sprites: the design scale, at a design point.
        auto scene = engine::Scene::create();
        engine::Sprite* s = scene->add(engine::Sprite::create("white.png"));
        // The view's own scale is applied on top of this one; expectedAcross takes the two
        // together as frame.width / 1024, expectedDown as frame.height / 768.
        s->setScale(visible.width / 1024.0f, visible.height / 768.0f);
        s->setPosition(visible.width / 1024.0f * 300.0f, visible.height / 768.0f * 200.0f);
        app.runWithScene(std::move(scene));
    }

    // Where the picture's edges fall in exact arithmetic, rounded to whole pixels.
    Span expectedAcross() const {
        // For a frame 1366 wide the scale is 1.334, the centre 400.195 and the half width 42.688,
        // so the edges at 357.508 and 442.883 give pixels 358 to 442. The 1 comes off because the
        // right edge is where the next pixel starts.
        double scale = frame.width / 1024.0, centre = 300.0 * scale, half = 32.0 * scale;
        return {static_cast<int>(std::floor(centre - half + 0.5)),
                static_cast<int>(std::floor(centre + half + 0.5)) - 1};
    }
    Span expectedDown() const {
        // Design heights count up from the foot and frame rows down from the top, hence the
        // subtraction. At 800 x 480 the scale is 0.625, the centre row 355 and the half height 15,
        // giving rows 340 to 369.
        double scale = frame.height / 768.0, centre = frame.height - 200.0 * scale;
        double half = 24.0 * scale;
        return {static_cast<int>(std::floor(centre - half + 0.5)),
                static_cast<int>(std::floor(centre + half + 0.5)) - 1};
    }

    void expectWholePixels(const engine::FrameCapture& f) {
        Span across = expectedAcross(), down = expectedDown();
        // The runs are read through the middle of the expected area, at 1366 x 768 along row 567
        // and down column 400, well clear of the edges under test.
        int middleRow = (down.from + down.to) / 2, middleColumn = (across.from + across.to) / 2;
        Span gotAcross = whiteRun(f, middleRow, true), gotDown = whiteRun(f, middleColumn, false);
        EXPECT_EQ(gotAcross.from, across.from);
        EXPECT_EQ(gotAcross.to, across.to);
        EXPECT_EQ(gotDown.from, down.from);
        EXPECT_EQ(gotDown.to, down.to);
    }

    engine::Size frame;
    // Declared before the session, so it is destroyed after the session that was given its path.
    testing_support::PngFolder pngs;
    std::unique_ptr<headless::Session> session;
};

TEST_P(WholePixels, InTheSoftwareRenderer) {
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(static_cast<int>(frame.width),
                                               static_cast<int>(frame.height), &error);
    ASSERT_TRUE(canvas) << error;
    auto f = engine::captureFrame(session->app(), canvas->renderer());
    ASSERT_TRUE(f);
    expectWholePixels(*f);
}

TEST_P(WholePixels, InTheGlesRenderer) {
    std::string error;
    auto gl = gles::HeadlessGl::create(static_cast<int>(frame.width),
                                       static_cast<int>(frame.height), {}, &error);
    ASSERT_TRUE(gl) << error;
    // Asked for here first, so that a failure ends the test with its message before the pointer is
    // dereferenced below.
    ASSERT_TRUE(gl->renderer(&error)) << error;
    auto f = engine::captureFrame(session->app(), *gl->renderer());
    ASSERT_TRUE(f);
    expectWholePixels(*f);
}

INSTANTIATE_TEST_SUITE_P(, WholePixels,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080},
                                           engine::Size{1280, 720}, engine::Size{2048, 1536},
                                           engine::Size{1366, 768}, engine::Size{800, 480}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
