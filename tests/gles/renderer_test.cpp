#include "backends/gles/gles_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "backends/gles/headless_gl.h"
#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/memory_budget.h"
#include "engine/sprite.h"
#include "gles/gl_fixture.h"
#include "support/png_fixture.h"

namespace {

using engine::Color4F;
using engine::Vertex;
using gles_testing::drawQuad;
using gles_testing::Rgb;

enum class Kind { Software, Gles, SdlAccelerated };

// What every renderer must draw alike, each on a 64 x 64 target of its own: the software one,
// OpenGL ES 2, and SDL's renderer on a GPU (a window's when it cannot have OpenGL ES 2), here in
// a hidden window of SDL's offscreen video.
class EitherRenderer : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        std::string error;
        if (GetParam() == Kind::Software) {
            canvas = sdl::OffscreenCanvas::create(64, 64, &error);
            ASSERT_TRUE(canvas) << error;
            target = &canvas->renderer();
        } else if (GetParam() == Kind::Gles) {
            gl = gles::HeadlessGl::create(64, 64, engine::SurfaceAttributes{}, &error);
            ASSERT_TRUE(gl) << error;
            target = gl->renderer(&error);
            ASSERT_TRUE(target) << error;
        } else {
            if (!offscreenVideo(&error)) GTEST_SKIP() << error;
            window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            ASSERT_TRUE(window) << SDL_GetError();
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (!sdlRenderer) GTEST_SKIP() << "no GPU for SDL here: " << SDL_GetError();
            accelerated =
                std::make_unique<sdl::SdlRenderer>(sdlRenderer, sdl::SdlRenderer::Finish::Flush);
            target = accelerated.get();
        }
    }
    void TearDown() override {
        accelerated.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
    }

    // Whatever video driver the run names, SDL's offscreen one, which has a GPU without a display.
    // It and its GL library stay for the process: the GL driver keeps what it allocated reachable
    // from its own globals, and unloading it with the last window would leave the leak checker
    // allocations of a library that is gone.
    static bool offscreenVideo(std::string* why) {
        static const std::string refused = [] {
            if (SDL_GetCurrentVideoDriver()) return std::string("video already started");
            if (SDL_VideoInit("offscreen") != 0)
                return std::string("no offscreen video: ") + SDL_GetError();
            if (SDL_GL_LoadLibrary(nullptr) != 0)
                return std::string("no GL library: ") + SDL_GetError();
            return std::string();
        }();
        *why = refused;
        return refused.empty();
    }

    engine::CapturingRenderer& renderer() { return *target; }
    void quad(const engine::Image* image, Color4F c, engine::BlendFunc blend, float x0 = 0,
              float y0 = 0, float x1 = 64, float y1 = 64) {
        drawQuad(renderer(), image, c, blend, x0, y0, x1, y1);
    }
    engine::FrameCapture endAndCapture() { return gles_testing::endAndCapture(renderer()); }

    headless::Session session;
    std::unique_ptr<sdl::OffscreenCanvas> canvas;
    std::unique_ptr<gles::HeadlessGl> gl;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::SdlRenderer> accelerated;
    engine::CapturingRenderer* target = nullptr;
};

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    static const char* const kNames[] = {"Software", "Gles", "SdlAccelerated"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(, EitherRenderer,
                         ::testing::Values(Kind::Software, Kind::Gles, Kind::SdlAccelerated),
                         kindName);

class GlesRendererTest : public gles_testing::HeadlessGlTest {
  protected:
    GlesRendererTest() : gles_testing::HeadlessGlTest(64, 64) {}

    static constexpr Vertex fullQuad[4] = {{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                                           {{64, 0}, {1, 0}, {1, 1, 1, 1}},
                                           {{0, 64}, {0, 1}, {1, 1, 1, 1}},
                                           {{64, 64}, {1, 1}, {1, 1, 1, 1}}};
    static constexpr int quadIdx[6] = {0, 1, 2, 1, 3, 2};

    void quad(const engine::Image* image, Color4F c, engine::BlendFunc blend, float x0 = 0,
              float y0 = 0, float x1 = 64, float y1 = 64) {
        drawQuad(renderer(), image, c, blend, x0, y0, x1, y1);
    }
};

TEST_P(EitherRenderer, BlendsFlatColourNormallyAndAdditively) {
    struct Case {
        const char* what;
        Color4F first, second;
        engine::BlendFunc blend;
        Rgb expected;
    };
    // clang-format off
    const Case cases[] = {
        {"half white over black", {1, 1, 1, 1}, {0, 0, 0, 0.5f}, engine::kBlendNormal, {128, 128, 128}},
        {"red plus green", {1, 0, 0, 1}, {0, 1, 0, 1}, engine::kBlendAdditive, {255, 255, 0}},
        {"red plus half blue", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, engine::kBlendAdditive, {255, 0, 128}},
        {"a pair GL cannot blend with is normal", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, {770, 12345}, {128, 0, 128}},
        {"one, zero replaces", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, {1, 0}, {0, 0, 255}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer().beginFrame();
        quad(nullptr, c.first, engine::kBlendNormal);
        quad(nullptr, c.second, c.blend);
        gles_testing::expectNear(gles_testing::pixelAt(endAndCapture(), 32, 32), c.expected);
    }
}

TEST_P(EitherRenderer, TintsPicturesByTheVertexColour) {
    auto white = engine::Image::fromPixels("white", 2, 2, std::vector<uint8_t>(16, 255));
    renderer().beginFrame();
    quad(white.get(), {0, 0, 1, 1}, engine::kBlendNormal);
    gles_testing::expectNear(gles_testing::pixelAt(endAndCapture(), 10, 50), {0, 0, 255});
}

TEST_P(EitherRenderer, KeepsThePictureTheRightWayUpInTheCapture) {
    // Top row red, bottom row blue.
    std::vector<uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto rows = engine::Image::fromPixels("rows", 2, 2, std::move(px));
    renderer().beginFrame();
    quad(rows.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 64, 32);
    engine::FrameCapture frame = endAndCapture();
    gles_testing::expectNear(gles_testing::pixelAt(frame, 32, 2), {255, 0, 0});
    gles_testing::expectNear(gles_testing::pixelAt(frame, 32, 29), {0, 0, 255});
    gles_testing::expectNear(gles_testing::pixelAt(frame, 32, 50), {0, 0, 0});
}

// A shape on a clear ground, its clear texels black as pictures usually have them, drawn eight
// times its size over white: filtering must not mix the black into the shape's edge.
TEST_F(GlesRendererTest, LeavesNoDarkFringeRoundAShapeOnAClearGround) {
    std::vector<uint8_t> px(4 * 4 * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
                px[(y * 4 + x) * 4 + c] = 255;
    auto shape = engine::Image::fromPixels("shape", 4, 4, std::move(px));
    renderer().beginFrame();
    quad(nullptr, {1, 1, 1, 1}, engine::kBlendNormal);
    quad(shape.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 32, 32);
    engine::FrameCapture frame = endAndCapture();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            gles_testing::expectNear(gles_testing::pixelAt(frame, x, y), {255, 255, 255});
        }
}

// How far a colour lies from the line between two others (the most of any channel): a picture
// of one colour over a ground of another may only mix the two.
int distanceFromMix(Rgb p, Rgb from, Rgb to) {
    const float d[3] = {float(to.r - from.r), float(to.g - from.g), float(to.b - from.b)};
    const float q[3] = {float(p.r - from.r), float(p.g - from.g), float(p.b - from.b)};
    float t = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    t = std::clamp(t, 0.0f, 1.0f);
    float worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::fabs(q[c] - t * d[c]));
    return static_cast<int>(std::lround(worst));
}

// A shape of one colour with a soft edge (a ring at half alpha, then one almost clear), on clear
// texels saved black, white and green as real art saves them, drawn scaled by a third over a
// coloured ground: every pixel is the shape's colour, the ground's or a mix of the two, with
// nothing of the colours the clear texels were saved with.
TEST_P(EitherRenderer, ScaledPictureShowsNothingOfItsClearTexelsColours) {
    const Rgb shape{200, 60, 40}, ground{90, 140, 200};
    const uint8_t savedAs[3][3] = {{0, 0, 0}, {255, 255, 255}, {0, 255, 0}};
    constexpr int kSide = 12;
    std::vector<uint8_t> px;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // 0 inside the shape, 1 its half-clear ring, 2 its almost clear ring, 3 and on clear.
            const int ring = std::max({4 - x, x - 7, 4 - y, y - 7, 0});
            const uint8_t* saved = savedAs[(x + y) % 3];
            if (ring < 2)
                px.insert(px.end(), {uint8_t(shape.r), uint8_t(shape.g), uint8_t(shape.b),
                                     uint8_t(ring == 0 ? 255 : 128)});
            else
                px.insert(px.end(), {saved[0], saved[1], saved[2], uint8_t(ring == 2 ? 3 : 0)});
        }
    auto picture = engine::Image::fromPixels("soft edged", kSide, kSide, std::move(px));
    renderer().beginFrame();
    quad(nullptr, {ground.r / 255.0f, ground.g / 255.0f, ground.b / 255.0f, 1},
         engine::kBlendNormal);
    quad(picture.get(), {1, 1, 1, 1}, engine::kBlendNormal, 6.5f, 5.25f, 46.5f, 45.25f);
    engine::FrameCapture frame = endAndCapture();
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            worst =
                std::max(worst, distanceFromMix(gles_testing::pixelAt(frame, x, y), ground, shape));
    // The almost clear ring may add 3/255 of its own colour.
    EXPECT_LE(worst, 4);
    gles_testing::expectNear(gles_testing::pixelAt(frame, 26, 25), shape);
    gles_testing::expectNear(gles_testing::pixelAt(frame, 60, 60), ground);
}

// A renderer's textures count in the memory budget for as long as it keeps them. A picture with
// no room to decode or for its texture draws nothing, and is drawn once there is room.
TEST_P(EitherRenderer, ItsTexturesCountInTheBudgetAndAPictureWithoutRoomIsDrawnLater) {
    testing_support::PngFolder pngs;
    pngs.writeTwoColours("a.png", 16, 16, 0x00ff00ffu, 0x0000ffffu);
    session.app().assets().setRoot(pngs.path());
    engine::ImagePtr a = session.app().assets().picture("a.png");
    engine::MemoryBudget& budget = engine::memoryBudget();
    auto textures = [&] {
        return budget.held(engine::MemoryUse::Textures) +
               budget.held(engine::MemoryUse::AtlasPages);
    };
    const size_t before = textures();
    budget.setCeiling(budget.held());
    renderer().beginFrame();
    quad(a.get(), {1, 1, 1, 1}, engine::kBlendNormal);
    gles_testing::expectNear(gles_testing::pixelAt(endAndCapture(), 32, 32), {0, 0, 0});
    EXPECT_EQ(textures(), before);
    budget.startAgain();
    renderer().beginFrame();
    quad(a.get(), {1, 1, 1, 1}, engine::kBlendNormal);
    gles_testing::expectNear(gles_testing::pixelAt(endAndCapture(), 32, 32), {0, 255, 0});
    EXPECT_GE(textures(), before + a->bytes());
    a.reset();
    session.app().assets().clear();
    renderer().beginFrame();
    renderer().endFrame();
    EXPECT_EQ(textures(), before);
}

TEST_P(EitherRenderer, MakesOneTexturePerPictureAndDropsThemWhenThePicturesGo) {
    testing_support::PngFolder pngs;
    pngs.write("a.png", 4, 4);
    session.app().assets().setRoot(pngs.path());
    engine::ImagePtr a = session.app().assets().picture("a.png");
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame();
        quad(a.get(), {1, 1, 1, 1}, engine::kBlendNormal);
        quad(a.get(), {1, 1, 1, 1}, engine::kBlendAdditive);
        renderer().endFrame();
    }
    EXPECT_EQ(renderer().textureCount(), 1u);
    EXPECT_FALSE(a->holdsPixels()) << "the texture holds the pixels now";
    a.reset();
    session.app().assets().clear();
    renderer().beginFrame();
    EXPECT_EQ(renderer().textureCount(), 0u);
    renderer().endFrame();
}

TEST_P(EitherRenderer, DrawsNothingForAnEmptyPicture) {
    engine::Image empty("missing.png", 0, 0);
    renderer().beginFrame();
    quad(&empty, {1, 1, 1, 1}, engine::kBlendNormal);
    gles_testing::expectNear(gles_testing::pixelAt(endAndCapture(), 32, 32), {0, 0, 0});
    EXPECT_EQ(renderer().textureCount(), 0u);
}

TEST_P(EitherRenderer, LeavesOutATriangleThatNamesAVertexItDoesNotHave) {
    renderer().beginFrame();
    Color4F red{1, 0, 0, 1};
    // The top-left half is a triangle; the other half names a fourth vertex of three.
    Vertex v[3] = {{{0, 0}, {0, 0}, red}, {{64, 0}, {0, 0}, red}, {{0, 64}, {0, 0}, red}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    renderer().drawTriangles(nullptr, v, 3, idx, 6, engine::kBlendNormal);
    engine::FrameCapture frame = endAndCapture();
    gles_testing::expectNear(gles_testing::pixelAt(frame, 8, 8), {255, 0, 0});
    gles_testing::expectNear(gles_testing::pixelAt(frame, 56, 56), {0, 0, 0});
}

// One draw call for each run of triangles that share a texture and a blend: pictures share the
// atlas's page, flat colour and light added join them, and only a picture too large for a page
// (or a blend other than those two) starts a new call.
TEST_F(GlesRendererTest, BatchesTrianglesThatShareATextureAndABlend) {
    auto a = engine::Image::fromPixels("a", 2, 2, std::vector<uint8_t>(16, 255));
    auto b = engine::Image::fromPixels("b", 2, 2, std::vector<uint8_t>(16, 128));
    const int pageSide = renderer().atlasPageSide();
    auto large = engine::Image::fromPixels(
        "large", pageSide, 4, std::vector<uint8_t>(static_cast<size_t>(pageSide) * 16, 200));
    // Small, but as tall as a page: it does not fit beside a page's white patch.
    auto tall = engine::Image::fromPixels(
        "tall", 4, pageSide - 4, std::vector<uint8_t>(static_cast<size_t>(pageSide - 4) * 16, 90));
    struct Draw {
        const engine::Image* image;
        engine::BlendFunc blend;
    };
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int calls;
    };
    const Color4F white{1, 1, 1, 1};
    const Case cases[] = {
        {"a hundred of one picture", std::vector<Draw>(100, {a.get(), engine::kBlendNormal}), 1},
        {"two pictures taking turns",
         {{a.get(), engine::kBlendNormal},
          {b.get(), engine::kBlendNormal},
          {a.get(), engine::kBlendNormal}},
         1},
        {"one picture, adding light and not",
         {{a.get(), engine::kBlendNormal},
          {a.get(), engine::kBlendAdditive},
          {b.get(), engine::kBlendNormal},
          {a.get(), engine::kBlendAdditive}},
         1},
        {"one picture, multiplying between",
         {{a.get(), engine::kBlendNormal}, {a.get(), {774, 0}}, {a.get(), engine::kBlendNormal}},
         3},
        {"flat colour between pictures",
         {{a.get(), engine::kBlendNormal},
          {nullptr, engine::kBlendNormal},
          {nullptr, engine::kBlendNormal},
          {a.get(), engine::kBlendNormal}},
         1},
        {"flat colour before any picture",
         {{nullptr, engine::kBlendNormal}, {a.get(), engine::kBlendNormal}},
         2},
        {"a picture too large for a page between pictures",
         {{a.get(), engine::kBlendNormal},
          {large.get(), engine::kBlendNormal},
          {b.get(), engine::kBlendNormal}},
         3},
        {"a picture as tall as a page between pictures",
         {{a.get(), engine::kBlendNormal},
          {tall.get(), engine::kBlendNormal},
          {b.get(), engine::kBlendNormal}},
         3},
        {"nothing drawn", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer().beginFrame();
        for (const Draw& d : c.draws)
            quad(d.image, white, d.blend, 8, 8, 24, 24);
        renderer().endFrame();
        EXPECT_EQ(renderer().drawCallsLastFrame(), c.calls);
    }
    EXPECT_EQ(renderer().atlasPageCount(), 1u);
}

// Pictures side by side on a page of the atlas, each drawn far larger than itself and with its
// corners past its edges: every pixel shows the picture's own colour, as from a texture of its
// own with its edges clamped, and none of its neighbours'.
TEST_F(GlesRendererTest, APictureOnAnAtlasPageNeverShowsItsNeighbours) {
    auto square = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px(2 * 2 * 4, 255);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
        }
        return engine::Image::fromPixels("square", 2, 2, std::move(px));
    };
    auto red = square(255, 0, 0), green = square(0, 255, 0), blue = square(0, 0, 255);
    struct Case {
        const char* what;
        engine::Vec2 uvFrom, uvTo;
    };
    const Case cases[] = {
        {"the whole picture", {0, 0}, {1, 1}},
        {"corners well past its edges", {-1, -1}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer().beginFrame();
        for (const auto& neighbour : {red, blue})
            quad(neighbour.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 1, 1);
        const Color4F opaque{1, 1, 1, 1};
        Vertex v[4] = {{{0, 0}, c.uvFrom, opaque},
                       {{64, 0}, {c.uvTo.x, c.uvFrom.y}, opaque},
                       {{0, 64}, {c.uvFrom.x, c.uvTo.y}, opaque},
                       {{64, 64}, c.uvTo, opaque}};
        renderer().drawTriangles(green.get(), v, 4, quadIdx, 6, engine::kBlendNormal);
        engine::FrameCapture frame = endAndCapture();
        EXPECT_EQ(renderer().atlasPageCount(), 1u);
        EXPECT_EQ(renderer().drawCallsLastFrame(), 1);
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3) {
                SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
                gles_testing::expectNear(gles_testing::pixelAt(frame, x, y), {0, 255, 0});
            }
    }
}

// Pages are made as pictures need them and go when their last picture has gone; a place given
// back is taken again.
TEST_F(GlesRendererTest, AtlasPagesComeAndGoWithTheirPictures) {
    const int side = renderer().atlasPageSide() / 3 - 8;  // nine to a page, less its white patch
    std::vector<std::shared_ptr<engine::Image>> pictures;
    for (int i = 0; i < 20; ++i)
        pictures.push_back(engine::Image::fromPixels(
            "tile", side, side,
            std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, static_cast<uint8_t>(i))));
    auto drawAll = [&] {
        renderer().beginFrame();
        for (const auto& p : pictures)
            quad(p.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 8, 8);
        renderer().endFrame();
    };
    drawAll();
    EXPECT_EQ(renderer().textureCount(), 20u);
    // Nine to a full page, after a first smaller page.
    const size_t pages = renderer().atlasPageCount();
    EXPECT_GE(pages, 3u);
    EXPECT_LE(pages, 4u);
    // Half of them go, and as many new ones take their places: no new page.
    for (int i = 0; i < 20; i += 2)
        pictures[static_cast<size_t>(i)] = engine::Image::fromPixels(
            "new tile", side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 9));
    drawAll();
    EXPECT_EQ(renderer().textureCount(), 20u);
    EXPECT_LE(renderer().atlasPageCount(), pages);
    pictures.clear();
    renderer().beginFrame();
    renderer().endFrame();
    EXPECT_EQ(renderer().textureCount(), 0u);
    EXPECT_EQ(renderer().atlasPageCount(), 0u);
}

// A picture of `w` x `h` texels in one colour, its left column red and its right column blue,
// so a picture moved wrongly or without its border shows.
std::shared_ptr<engine::Image> edgedPicture(int w, int h, std::array<uint8_t, 3> inside) {
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<uint8_t, 3> c = x == 0       ? std::array<uint8_t, 3>{255, 0, 0}
                                       : x == w - 1 ? std::array<uint8_t, 3>{0, 0, 255}
                                                    : inside;
            px.insert(px.end(), {c[0], c[1], c[2], 255});
        }
    return engine::Image::fromPixels("edged", w, h, std::move(px));
}

// A screen's frame: a background as large as the design canvas, pictures over it, light added
// and a flat veil, all drawn in one call from the frame after the first, from one page.
TEST_F(GlesRendererTest, AScreensPicturesBackgroundAndAllTakeOneCall) {
    auto background = edgedPicture(1024, 768, {0, 120, 0});
    auto button = edgedPicture(84, 84, {250, 200, 0}), spark = edgedPicture(16, 16, {90, 90, 90});
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame();
        quad(background.get(), {1, 1, 1, 1}, engine::kBlendNormal);
        quad(button.get(), {1, 1, 1, 1}, engine::kBlendNormal, 8, 8, 24, 24);
        quad(spark.get(), {1, 1, 1, 0.5f}, engine::kBlendAdditive, 40, 8, 56, 24);
        quad(nullptr, {0, 0, 0, 0.5f}, engine::kBlendNormal, 0, 40, 64, 64);
        engine::FrameCapture f = endAndCapture();
        gles_testing::expectNear(gles_testing::pixelAt(f, 32, 32), {0, 120, 0});
        gles_testing::expectNear(gles_testing::pixelAt(f, 16, 16), {250, 200, 0});
        gles_testing::expectNear(gles_testing::pixelAt(f, 48, 16), {45, 165, 45});
        gles_testing::expectNear(gles_testing::pixelAt(f, 32, 52), {0, 60, 0});
        if (frame > 0) {
            EXPECT_EQ(renderer().drawCallsLastFrame(), 1) << "frame " << frame;
        }
    }
    EXPECT_EQ(renderer().atlasPageCount(), 1u);
}

// What a screen's opaque background covers (a hit dot drawn under it) is never drawn, so it takes
// no room on the screen's page: only the pictures that can show are placed.
TEST_F(GlesRendererTest, WhatTheBackgroundCoversTakesNoRoomOnThePage) {
    testing_support::PngFolder pngs;
    // Of two colours each, as a picture of one colour is drawn as that colour, with no texture.
    pngs.writeTwoColours("ground.png", 64, 64, 0x206020ffu, 0x207020ffu);
    pngs.writeTwoColours("dot.png", 8, 8, 0xff00ffffu, 0xff10ffffu);
    pngs.writeTwoColours("button.png", 16, 16, 0xf0c000ffu, 0xf0d000ffu);
    engine::App& app = session.app();
    app.assets().setRoot(pngs.path());
    app.setDefaultFrameSize({64, 64});
    app.createView("Tutorial");
    auto scene = engine::Scene::create();
    scene->add(engine::Sprite::create("dot.png"))->setPosition(20, 20);
    scene->add(engine::Sprite::create("ground.png"))->setPosition(32, 32);
    scene->add(engine::Sprite::create("button.png"))->setPosition(44, 44);
    app.runWithScene(std::move(scene));
    app.startLoop();
    app.setRenderer(&renderer());
    session.frames(2);
    app.setRenderer(nullptr);
    EXPECT_EQ(renderer().textureCount(), 2u) << "the ground and the button, not the dot";
    EXPECT_EQ(renderer().atlasPageCount(), 1u);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 1);
}

// A screen whose pictures found no room beside the last screen's ends up on two pages; its
// pictures are gathered onto one, moved on the GPU, and look as they did before, edges too.
TEST_F(GlesRendererTest, PicturesSplitOverTwoPagesAreGatheredOntoOne) {
    const int side = renderer().atlasPageSide() / 2 - 24;  // four fill a page
    std::vector<std::shared_ptr<engine::Image>> lastScreen;
    for (uint8_t g : {40, 80, 120, 160})
        lastScreen.push_back(edgedPicture(side, side, {0, g, 0}));
    auto shared = edgedPicture(4, 4, {0, 200, 0});
    lastScreen.push_back(shared);
    renderer().beginFrame();
    for (const auto& p : lastScreen)
        quad(p.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 8, 8);
    renderer().endFrame();
    ASSERT_EQ(renderer().atlasPageCount(), 1u);
    auto fresh = edgedPicture(side / 2, side / 2, {200, 0, 200});
    std::vector<engine::FrameCapture> frames;
    std::vector<int> calls;
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame();
        quad(shared.get(), {1, 1, 1, 1}, engine::kBlendNormal, 0, 0, 32, 64);
        quad(fresh.get(), {1, 1, 1, 1}, engine::kBlendNormal, 32, 0, 64, 64);
        frames.push_back(endAndCapture());
        calls.push_back(renderer().drawCallsLastFrame());
    }
    EXPECT_EQ(calls[0], 2) << "the fresh picture found no room beside the last screen's";
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[2], 1);
    EXPECT_EQ(renderer().atlasPageCount(), 2u) << "the last screen's other pictures stay";
    for (const engine::FrameCapture& f : frames) {
        // The shared picture's edge columns, filtered against its border: its own colours.
        gles_testing::expectNear(gles_testing::pixelAt(f, 2, 32), {255, 0, 0});
        gles_testing::expectNear(gles_testing::pixelAt(f, 16, 32), {0, 200, 0});
        gles_testing::expectNear(gles_testing::pixelAt(f, 30, 32), {0, 0, 255});
        gles_testing::expectNear(gles_testing::pixelAt(f, 48, 32), {200, 0, 200});
    }
}

// 16-bit indices reach 65,536 vertices: more in one frame take more than one call, and all
// of them are drawn.
TEST_F(GlesRendererTest, SplitsABatchTooLargeForSixteenBitIndices) {
    auto white = engine::Image::fromPixels("white", 2, 2, std::vector<uint8_t>(16, 255));
    renderer().beginFrame();
    const int quads = 20000;  // 80,000 vertices
    for (int i = 0; i < quads; ++i) {
        float x = static_cast<float>(i % 64);
        quad(white.get(), {1, 1, 1, 1}, engine::kBlendNormal, x, 0, x + 1, 64);
    }
    engine::FrameCapture frame = endAndCapture();
    EXPECT_EQ(renderer().drawCallsLastFrame(), 2);
    gles_testing::expectNear(gles_testing::pixelAt(frame, 63, 32), {255, 255, 255});
}

// One call of more vertices than 16-bit indices reach (an emitter of 20,000 particles, say) is
// drawn whole, in pieces, with its triangles in their order, every frame and without a word.
TEST_F(GlesRendererTest, DrawsOneCallTooLargeForSixteenBitIndicesWholeAndInOrder) {
    // 20,000 one-pixel-wide columns: the first 64 blue from top to bottom, then red over the
    // lower half, the last 64 green over the lower quarter.
    const int quads = 20000;
    const Color4F blue{0, 0, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    std::vector<Vertex> inOrder;
    for (int q = 0; q < quads; ++q) {
        float x = static_cast<float>(q % 64);
        float top = q < 64 ? 0.0f : q < quads - 64 ? 32.0f : 48.0f;
        Color4F c = q < 64 ? blue : q < quads - 64 ? red : green;
        for (Vertex v : {Vertex{{x, top}, {0, 0}, c}, Vertex{{x + 1, top}, {1, 0}, c},
                         Vertex{{x, 64}, {0, 1}, c}, Vertex{{x + 1, 64}, {1, 1}, c}})
            inOrder.push_back(v);
    }
    struct Case {
        const char* what;
        bool backToFront;    // the vertices stored last first, the triangles still in order
        bool strayTriangle;  // one more triangle names a vertex the call does not have
    };
    for (Case c : {Case{"in order", false, false}, Case{"stored back to front", true, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> vertices = inOrder;
        std::vector<int> indices;
        auto at = [&](int v) { return c.backToFront ? quads * 4 - 1 - v : v; };
        if (c.backToFront) std::reverse(vertices.begin(), vertices.end());
        for (int q = 0; q < quads; ++q) {
            int six[6];
            engine::quadIndices(q * 4, six);
            for (int i : six)
                indices.push_back(at(i));
            if (c.strayTriangle && q == quads / 2) indices.insert(indices.end(), {0, 1, quads * 4});
        }
        for (int frame = 0; frame < 3; ++frame) {
            renderer().beginFrame();
            renderer().drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()),
                                     indices.data(), static_cast<int>(indices.size()),
                                     engine::kBlendNormal);
            engine::FrameCapture f = endAndCapture();
            for (int x : {0, 31, 63}) {
                gles_testing::expectNear(gles_testing::pixelAt(f, x, 10), {0, 0, 255});
                gles_testing::expectNear(gles_testing::pixelAt(f, x, 40), {255, 0, 0});
                gles_testing::expectNear(gles_testing::pixelAt(f, x, 60), {0, 255, 0});
            }
            EXPECT_EQ(renderer().drawCallsLastFrame(), 2);
        }
    }
    EXPECT_TRUE(session.logLines().empty()) << testing::PrintToString(session.logLines());
}

// A phone's GL view that loses its surface takes every texture with it: the renderer must not
// delete names that the next context may already have given to something else.
TEST_F(GlesRendererTest, AbandonedContextKeepsItsHandsOffTheNextContext) {
    std::string error;
    auto old = gles::GlesRenderer::create(gl(), &error);
    ASSERT_TRUE(old) << error;
    auto white = engine::Image::fromPixels("white", 2, 2, std::vector<uint8_t>(16, 255));
    old->beginFrame();
    old->drawTriangles(white.get(), fullQuad, 4, quadIdx, 6, engine::kBlendNormal);
    old->endFrame();

    // A fresh context numbers its textures from the start again.
    auto next = gles::HeadlessGl::create(64, 64, engine::SurfaceAttributes{}, &error);
    ASSERT_TRUE(next) << error;
    gles::GlesRenderer* fresh = next->renderer(&error);
    ASSERT_TRUE(fresh) << error;
    auto red = engine::Image::fromPixels("red", 1, 1, {255, 0, 0, 255});
    fresh->beginFrame();
    fresh->drawTriangles(red.get(), fullQuad, 4, quadIdx, 6, engine::kBlendNormal);
    fresh->endFrame();

    old->abandonContext();
    EXPECT_EQ(old->textureCount(), 0u);
    old.reset();
    fresh->captureNextFrame();
    fresh->beginFrame();
    fresh->drawTriangles(red.get(), fullQuad, 4, quadIdx, 6, engine::kBlendNormal);
    fresh->endFrame();
    auto frame = fresh->takeCapture();
    ASSERT_TRUE(frame);
    gles_testing::expectNear(gles_testing::pixelAt(*frame, 32, 32), {255, 0, 0});
    next.reset();
    gl().makeCurrent();
}

TEST(HeadlessGl, IsAnOpenGlEs2ContextOfTheSizeAskedFor) {
    std::string error;
    auto gl = gles::HeadlessGl::create(320, 200, engine::SurfaceAttributes{}, &error);
    ASSERT_TRUE(gl) << error;
    EXPECT_EQ(gl->pixelSize().width, 320);
    EXPECT_EQ(gl->pixelSize().height, 200);
    EXPECT_NE(gl->version().find("OpenGL ES"), std::string::npos) << gl->version();
    gles::GlesRenderer* r = gl->renderer(&error);
    ASSERT_TRUE(r) << error;
    r->captureNextFrame();
    r->beginFrame();
    r->endFrame();
    auto frame = r->takeCapture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 320);
    EXPECT_EQ(frame->height, 200);
}

}  // namespace
