#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/gles/clear_texels.h"
#include "gles/gl_fixture.h"

namespace {

// A picture whose texel (x, y) is seen where `visible` says so, in colours that differ texel by
// texel and are never fully opaque, so any texel that goes missing shows.
std::vector<uint8_t> shape(int w, int h, const std::function<bool(int, int)>& visible) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (visible(x, y)) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(40 + x * 3), p[1] = 90, p[2] = static_cast<uint8_t>(y);
                p[3] = static_cast<uint8_t>(60 + (x * 7 + y) % 190);
            }
    return px;
}

struct BoxCase {
    const char* name;
    int w, h;
    std::function<bool(int, int)> visible;
    bool trimmed;
    gles::TexelBox box;  // when trimmed
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const BoxCase kBoxes[] = {
    {"disc", 64, 64, [](int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900; },
     true, {2, 2, 63, 63}},
    {"corner_square", 50, 40, [](int x, int y) { return x >= 30 && y < 8; }, true, {29, 0, 50, 9}},
    {"single_texel", 9, 9, [](int x, int y) { return x == 4 && y == 4; }, true, {3, 3, 6, 6}},
    {"touching_every_edge", 20, 10, [](int x, int y) { return x == 0 || y == 9 || x == 19 || y == 0; },
     false, {}},
    {"a_texel_in_from_every_edge", 20, 10, [](int x, int y) { return (x == 1 && y == 1) || (x == 18 && y == 8); },
     false, {}},
    {"nothing_visible", 8, 8, [](int, int) { return false; }, false, {}},
};
// clang-format on

class VisibleBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(VisibleBox, HoldsEveryVisibleTexelWithATexelToSpare) {
    const BoxCase& c = GetParam();
    std::optional<gles::TexelBox> box = gles::visibleBox(shape(c.w, c.h, c.visible), c.w, c.h);
    ASSERT_EQ(box.has_value(), c.trimmed);
    if (!box) return;
    EXPECT_EQ(box->x0, c.box.x0);
    EXPECT_EQ(box->y0, c.box.y0);
    EXPECT_EQ(box->x1, c.box.x1);
    EXPECT_EQ(box->y1, c.box.y1);
}

INSTANTIATE_TEST_SUITE_P(, VisibleBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

class TrimmedDrawing : public gles_testing::HeadlessGlTest {
  protected:
    TrimmedDrawing() : gles_testing::HeadlessGlTest(96, 96) {}
};

// A disc on a clear ground, turned and scaled over a coloured ground, normally and adding light:
// drawn on the part of its quad where it shows, it gives the frame the whole quad gives. (A quad
// whose corners differ in colour is drawn whole: one corner's alpha a hair below 1, the same
// colour to the GPU.)
TEST_F(TrimmedDrawing, LooksTheSameAsTheWholeQuad) {
    std::vector<uint8_t> px =
        shape(32, 32, [](int x, int y) { return (x - 20) * (x - 20) + (y - 13) * (y - 13) < 60; });
    auto spot = engine::Image::fromPixels("spot", 32, 32, std::move(px));
    auto frameOf = [&](float lastAlpha, engine::BlendFunc blend) {
        renderer().beginFrame();
        gles_testing::drawQuad(renderer(), nullptr, {0.2f, 0.6f, 0.3f, 1}, engine::kBlendNormal, 0,
                               0, 96, 96);
        float c = std::cos(0.6f) * 40, s = std::sin(0.6f) * 40;
        engine::Vec2 centre{48, 48};
        engine::Vertex v[4] = {{centre + engine::Vec2{-c + s, -s - c}, {0, 0}, {1, 1, 1, 1}},
                               {centre + engine::Vec2{c + s, s - c}, {1, 0}, {1, 1, 1, 1}},
                               {centre + engine::Vec2{-c - s, -s + c}, {0, 1}, {1, 1, 1, 1}},
                               {centre + engine::Vec2{c - s, s + c}, {1, 1}, {1, 1, 1, lastAlpha}}};
        int idx[6];
        engine::quadIndices(0, idx);
        renderer().drawTriangles(spot.get(), v, 4, idx, 6, blend);
        return endAndCapture();
    };
    for (engine::BlendFunc blend : {engine::kBlendNormal, engine::kBlendAdditive}) {
        SCOPED_TRACE(blend.destination);
        engine::FrameCapture trimmed = frameOf(1.0f, blend);
        engine::FrameCapture whole = frameOf(0.9999f, blend);
        int differing = 0, shown = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                gles_testing::Rgb a = gles_testing::pixelAt(trimmed, x, y);
                gles_testing::Rgb b = gles_testing::pixelAt(whole, x, y);
                gles_testing::expectNear(a, b, 1);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
                shown += a.r != 51 || a.g != 153 || a.b != 77;  // not the ground
            }
        EXPECT_LT(differing, 20);
        EXPECT_GT(shown, 100) << "the spot is drawn";
    }
}

}  // namespace
