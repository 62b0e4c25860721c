#include "backends/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "backends/sdl/triangle_clip.h"
#include "engine/memory_budget.h"
#include "engine/sprite.h"
#include "support/png_fixture.h"

namespace {

using engine::Color4F;
using engine::Vertex;

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const sdl::FrameCapture& f, int x, int y) {
    const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
    return {p[0], p[1], p[2]};
}

void expectNear(Rgb got, Rgb want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// A quad from (x0, y0) to (x1, y1) in one colour, the picture upright, blended normally.
void drawUpright(engine::Renderer& r, const engine::Image* image, Color4F c, float x0, float y0,
                 float x1, float y1) {
    Vertex v[4] = {
        {{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c}};
    int idx[6];
    engine::quadIndices(0, idx);
    r.drawTriangles(image, v, 4, idx, 6, engine::kBlendNormal);
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        canvas = sdl::OffscreenCanvas::create(64, 64, &error);
        ASSERT_TRUE(canvas) << error;
    }

    sdl::FrameCapture endAndCapture() {
        canvas->renderer().captureNextFrame();
        canvas->renderer().endFrame();
        auto frame = canvas->renderer().takeCapture();
        EXPECT_TRUE(frame);
        return frame ? *frame : sdl::FrameCapture{};
    }

    headless::Session session;
    std::unique_ptr<sdl::OffscreenCanvas> canvas;
};

// Quads that stay rectangles on screen are drawn as picture copies: turned, mirrored or showing
// part of a picture, every corner of the picture must land where the quad puts it.
TEST_F(RendererTest, PlainRectanglesKeepTheirCornersWhereverTheyAreTurned) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto quadrants = engine::Image::fromPixels("quadrants", 2, 2, std::move(px));
    struct Case {
        const char* what;
        engine::Vec2 corners[4];  // the picture's top-left, top-right, bottom-left, bottom-right
        engine::Vec2 uvFrom, uvTo;
        Rgb topLeft, topRight, bottomLeft, bottomRight;  // of the canvas
    };
    const Case cases[] = {
        {"as it is", {{8, 8}, {56, 8}, {8, 56}, {56, 56}}, {0, 0}, {1, 1}, red, green, blue, white},
        {"mirrored", {{56, 8}, {8, 8}, {56, 56}, {8, 56}}, {0, 0}, {1, 1}, green, red, white, blue},
        {"upside down",
         {{8, 56}, {56, 56}, {8, 8}, {56, 8}},
         {0, 0},
         {1, 1},
         blue,
         white,
         red,
         green},
        {"turned right",
         {{56, 8}, {56, 56}, {8, 8}, {8, 56}},
         {0, 0},
         {1, 1},
         blue,
         red,
         white,
         green},
        {"turned round",
         {{56, 56}, {8, 56}, {56, 8}, {8, 8}},
         {0, 0},
         {1, 1},
         white,
         blue,
         green,
         red},
        {"its top-right part",
         {{8, 8}, {56, 8}, {8, 56}, {56, 56}},
         {0.5f, 0},
         {1, 0.5f},
         green,
         green,
         green,
         green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Color4F opaque{1, 1, 1, 1};
        Vertex v[4] = {{c.corners[0], c.uvFrom, opaque},
                       {c.corners[1], {c.uvTo.x, c.uvFrom.y}, opaque},
                       {c.corners[2], {c.uvFrom.x, c.uvTo.y}, opaque},
                       {c.corners[3], c.uvTo, opaque}};
        int idx[6];
        engine::quadIndices(0, idx);
        canvas->renderer().beginFrame();
        canvas->renderer().drawTriangles(quadrants.get(), v, 4, idx, 6, engine::kBlendNormal);
        sdl::FrameCapture frame = endAndCapture();
        expectNear(pixelAt(frame, 16, 16), c.topLeft);
        expectNear(pixelAt(frame, 48, 16), c.topRight);
        expectNear(pixelAt(frame, 16, 48), c.bottomLeft);
        expectNear(pixelAt(frame, 48, 48), c.bottomRight);
        expectNear(pixelAt(frame, 2, 2), {0, 0, 0});
    }
}

TEST_F(RendererTest, DrawsASkewedPictureFarLargerThanTheCanvas) {
    std::vector<uint8_t> grey(2048u * 1024u * 4u, 200);
    for (size_t i = 3; i < grey.size(); i += 4)
        grey[i] = 255;
    auto large = engine::Image::fromPixels("large", 2048, 1024, std::move(grey));
    canvas->renderer().beginFrame();
    const Color4F opaque{1, 1, 1, 1};
    // Sheared, reaching far past every edge.
    Vertex v[4] = {{{-400, -700}, {0, 0}, opaque},
                   {{1380, 330}, {1, 0}, opaque},
                   {{-860, 100}, {0, 1}, opaque},
                   {{920, 1130}, {1, 1}, opaque}};
    int idx[6];
    engine::quadIndices(0, idx);
    canvas->renderer().drawTriangles(large.get(), v, 4, idx, 6, engine::kBlendNormal);
    expectNear(pixelAt(endAndCapture(), 32, 32), {200, 200, 200});
}

// Quads of every shape, most reaching past the canvas, over pictures up to the largest the game
// draws: each shows the picture's grey or leaves the black, and none reads outside its picture.
TEST(SoftwareTriangles, SkewedPicturesOfEverySizeDrawWithinThemselves) {
    headless::Session session;
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(1366, 768, &error);
    ASSERT_TRUE(canvas) << error;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(-3000.0f, 4000.0f);
    const Color4F opaque{1, 1, 1, 1};
    for (int side : {16, 256, 1024, 2048}) {
        SCOPED_TRACE(side);
        std::vector<uint8_t> grey(static_cast<size_t>(side) * side * 4, 200);
        for (size_t i = 3; i < grey.size(); i += 4)
            grey[i] = 255;
        auto picture = engine::Image::fromPixels("grey", side, side, std::move(grey));
        for (int n = 0; n < 30; ++n) {
            Vertex v[4] = {{{anywhere(random), anywhere(random)}, {0, 0}, opaque},
                           {{anywhere(random), anywhere(random)}, {1, 0}, opaque},
                           {{anywhere(random), anywhere(random)}, {0, 1}, opaque},
                           {{anywhere(random), anywhere(random)}, {1, 1}, opaque}};
            int idx[6];
            engine::quadIndices(0, idx);
            canvas->renderer().beginFrame();
            canvas->renderer().drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
            canvas->renderer().captureNextFrame();
            canvas->renderer().endFrame();
            auto frame = canvas->renderer().takeCapture();
            ASSERT_TRUE(frame);
            Rgb centre = pixelAt(*frame, 683, 384);
            EXPECT_TRUE(centre.r == 0 || centre.r == 200) << centre.r;
        }
    }
}

// A corner at infinity or absurdly far (a scale run away) drops its triangle instead of cutting
// it into millions of pieces; a far but sane corner still draws.
TEST(SoftwareTriangles, DropsTrianglesWithCornersAtInfinityOrAbsurdlyFar) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float cornerX, textureU;
        bool drawn;
    };
    const Case cases[] = {
        {inf, 1, false},  {-inf, 1, false},   {nan, 1, false}, {1e38f, 1, false}, {2e6f, 1, false},
        {40, inf, false}, {40, 1e30f, false}, {5e5f, 1, true}, {40, 1, true},
    };
    const sdl::TriangleTarget target{64, 64, 256, 256};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cornerX << " " << c.textureU);
        SDL_Vertex v[3] = {{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                           {{c.cornerX, 20}, {255, 255, 255, 255}, {c.textureU, 0}},
                           {{20, 50}, {255, 255, 255, 255}, {0, 1}}};
        int idx[3] = {0, 1, 2};
        std::vector<SDL_Vertex> outVertices;
        std::vector<int> outIndices;
        sdl::fitTrianglesToTarget(v, 3, idx, 3, target, outVertices, outIndices);
        EXPECT_EQ(!outIndices.empty(), c.drawn);
        EXPECT_LT(outIndices.size(), 3000u);
    }
}

// A picture drawn at the same scaled size frame after frame is copied from a scaled copy of its
// own from the second frame on: the frame must not change by it, upright or turned, and a size
// drawn once gets no copy.
TEST(ScaledCopies, APictureScaledTheSameWayEachFrameLooksTheSameFromItsScaledCopy) {
    headless::Session session;
    // Opaque texels of many colours, and a see-through column at the right.
    std::vector<uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c : {40 * x, 80 * y, 255 - 50 * x, x == 4 ? 128 : 255})
                px.push_back(static_cast<uint8_t>(c));
    auto picture = engine::Image::fromPixels("scaled", 5, 3, std::move(px));
    struct Case {
        const char* what;
        engine::Vec2 corners[4];
        int tolerance;  // the see-through texels go through another blend than SDL's scaled copy
    };
    const Case cases[] = {
        {"upright", {{3, 5}, {40, 5}, {3, 26}, {40, 26}}, 2},
        {"turned", {{30, 4}, {58, 25}, {18, 20}, {46, 41}}, 0},
        {"mirrored", {{40, 5}, {3, 5}, {40, 26}, {3, 26}}, 2},
    };
    const Color4F opaque{1, 1, 1, 1};
    int idx[6];
    engine::quadIndices(0, idx);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto canvas = sdl::OffscreenCanvas::create(64, 64, &error);
        ASSERT_TRUE(canvas) << error;
        sdl::SdlRenderer& r = canvas->renderer();
        Vertex v[4] = {{c.corners[0], {0, 0}, opaque},
                       {c.corners[1], {1, 0}, opaque},
                       {c.corners[2], {0, 1}, opaque},
                       {c.corners[3], {1, 1}, opaque}};
        std::vector<sdl::FrameCapture> frames;
        for (int f = 0; f < 3; ++f) {
            r.beginFrame();
            r.drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
            r.captureNextFrame();
            r.endFrame();
            frames.push_back(r.takeCapture().value_or(sdl::FrameCapture{}));
        }
        EXPECT_EQ(r.prescaledCount(), 1u);
        for (int f = 1; f < 3; ++f)
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    expectNear(pixelAt(frames[f], x, y), pixelAt(frames[0], x, y), c.tolerance);
        // Drawn at another size once: no copy for that size.
        const size_t held = r.prescaledBytes();
        EXPECT_GT(held, 0u);
        for (Vertex& corner : v)
            corner.position = corner.position * 0.5f;
        r.beginFrame();
        r.drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
        r.endFrame();
        EXPECT_EQ(r.prescaledBytes(), held);
    }
}

// An opaque picture drawn scaled, upright and untinted, replaces what lies under it: it is drawn
// with no blending and no scaled copy of its own, and looks as its twin that is opaque but for
// one texel (blended, from its scaled copy) looks. Tinted, it blends as ever.
TEST(ScaledCopies, AnOpaquePictureNeedsNoScaledCopyAndLooksTheSame) {
    headless::Session session;
    auto picture = [](uint8_t firstAlpha) {
        std::vector<uint8_t> px;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                for (int c : {40 * x, 80 * y, 255 - 50 * x, x + y == 0 ? firstAlpha : 255})
                    px.push_back(static_cast<uint8_t>(c));
        return engine::Image::fromPixels("opaque", 5, 3, std::move(px));
    };
    auto opaque = picture(255), twin = picture(254);
    const Color4F grey{0.5f, 0.5f, 0.5f, 1};
    struct Drawn {
        sdl::FrameCapture frame;
        size_t copies;
    };
    auto draw = [&](const engine::Image& image, Color4F tint) {
        std::string error;
        auto canvas = sdl::OffscreenCanvas::create(64, 64, &error);
        EXPECT_TRUE(canvas) << error;
        if (!canvas) return Drawn{};
        sdl::SdlRenderer& r = canvas->renderer();
        Drawn d;
        for (int f = 0; f < 3; ++f) {
            r.beginFrame();
            drawUpright(r, nullptr, grey, 0, 0, 64, 64);
            drawUpright(r, &image, tint, 3.0f, 5.0f, 45.0f, 31.0f);
            r.captureNextFrame();
            r.endFrame();
            d.frame = r.takeCapture().value_or(sdl::FrameCapture{});
        }
        d.copies = r.prescaledCount();
        return d;
    };
    for (Color4F tint : {Color4F{1, 1, 1, 1}, Color4F{1, 0.5f, 1, 1}}) {
        SCOPED_TRACE(tint.g);
        Drawn a = draw(*opaque, tint), b = draw(*twin, tint);
        EXPECT_EQ(a.copies, tint.g < 1 ? 1u : 0u);
        EXPECT_EQ(b.copies, 1u);
        // Alike to the last level but where the twin's one see-through texel lands.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                expectNear(pixelAt(a.frame, x, y), pixelAt(b.frame, x, y),
                           x < 12 && y < 14 ? 2 : 0);
        expectNear(pixelAt(a.frame, 60, 60), {128, 128, 128});
    }
}

// A picture taken of the game (a screenshot) is the same whatever was drawn before it: a window
// draws every frame and so has scaled copies of its pictures, a headless replay of its session
// draws only the frames it keeps, and both must give the same picture to the bit.
TEST_F(RendererTest, AKeptFrameIsTheSameWhateverFramesCameBeforeIt) {
    std::vector<uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c : {40 * x, 80 * y, 255 - 50 * x, 60 + 40 * x})
                px.push_back(static_cast<uint8_t>(c));
    auto picture = engine::Image::fromPixels("see-through", 5, 3, std::move(px));
    const Color4F opaque{1, 1, 1, 1};
    const Vertex v[4] = {{{3, 5}, {0, 0}, opaque},
                         {{40, 5}, {1, 0}, opaque},
                         {{3, 26}, {0, 1}, opaque},
                         {{40, 26}, {1, 1}, opaque}};
    int idx[6];
    engine::quadIndices(0, idx);
    auto keptFrame = [&](sdl::OffscreenCanvas& on, int framesBefore) {
        sdl::SdlRenderer& r = on.renderer();
        for (int f = 0; f < framesBefore; ++f) {
            r.beginFrame();
            r.drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
            r.endFrame();
        }
        r.captureNextFrame();
        r.beginFrame();
        r.drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
        r.endFrame();
        return r.takeCapture();
    };
    std::string error;
    auto fresh = sdl::OffscreenCanvas::create(64, 64, &error);
    ASSERT_TRUE(fresh) << error;
    std::optional<sdl::FrameCapture> afterMany = keptFrame(*canvas, 3);
    std::optional<sdl::FrameCapture> first = keptFrame(*fresh, 0);
    ASSERT_TRUE(afterMany && first);
    EXPECT_EQ(canvas->renderer().prescaledCount(), 1u) << "the frames before had their copy";
    EXPECT_TRUE(afterMany->rgba == first->rgba);
}

// The scaled copies count in the memory budget; one is made only where there is room for it
// (the picture is drawn all the same), and they are the first to go when something needs room.
TEST_F(RendererTest, ScaledCopiesAreMadeOnlyWhereThereIsRoomAndGoFirst) {
    auto picture = engine::Image::fromPixels("scaled", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 200));
    sdl::SdlRenderer& r = canvas->renderer();
    engine::MemoryBudget& budget = engine::memoryBudget();
    int idx[6];
    engine::quadIndices(0, idx);
    const Color4F opaque{1, 1, 1, 1};
    const Vertex v[4] = {{{0, 0}, {0, 0}, opaque},
                         {{40, 0}, {1, 0}, opaque},
                         {{0, 40}, {0, 1}, opaque},
                         {{40, 40}, {1, 1}, opaque}};
    auto drawFrames = [&](int n) {
        for (int f = 0; f < n; ++f) {
            r.beginFrame();
            r.drawTriangles(picture.get(), v, 4, idx, 6, engine::kBlendNormal);
            r.endFrame();
        }
    };
    drawFrames(1);  // its texture is made
    budget.setCeiling(budget.held());
    drawFrames(3);
    EXPECT_EQ(budget.held(engine::MemoryUse::ScaledCopies), 0u) << "no room for a copy";
    budget.startAgain();
    drawFrames(2);
    EXPECT_EQ(r.prescaledCount(), 1u);
    EXPECT_EQ(budget.held(engine::MemoryUse::ScaledCopies), size_t{40} * 40 * 4);
    // Not drawn in this frame, the copy is let go when a picture needs the room.
    r.beginFrame();
    budget.setCeiling(budget.held());
    EXPECT_TRUE(engine::Reservation::take(engine::MemoryUse::Pixels, 40 * 40 * 4));
    EXPECT_EQ(r.prescaledCount(), 0u);
    EXPECT_EQ(budget.held(engine::MemoryUse::ScaledCopies), 0u);
    r.endFrame();
    budget.startAgain();
}

// Two scenes of one white picture each; the change between them fades through black.
class FadeTest : public RendererTest {
  protected:
    void SetUp() override {
        RendererTest::SetUp();
        pngs.write("white.png", 64, 64, 0xffffffffu);
        session.app().assets().setRoot(pngs.path());
        session.app().setDefaultFrameSize({64, 64});
        session.app().createView("Tutorial");
        session.app().runWithScene(whiteScene());
        session.app().startLoop();
        session.frames(1);
    }

    std::unique_ptr<engine::Scene> whiteScene() {
        auto scene = engine::Scene::create();
        scene->add(engine::Sprite::create("white.png"))->setPosition(32, 32);
        return scene;
    }

    Rgb centre() {
        auto frame = sdl::captureFrame(session.app(), canvas->renderer());
        EXPECT_TRUE(frame);
        return frame ? pixelAt(*frame, 32, 32) : Rgb{-1, -1, -1};
    }

    testing_support::PngFolder pngs;
};

TEST_F(FadeTest, GoesThroughBlackHalfWay) {
    expectNear(centre(), {255, 255, 255});
    session.app().replaceScene(whiteScene(), 0.5f);
    session.frames(15);  // a quarter of a second: the middle of the fade
    expectNear(centre(), {0, 0, 0});
    session.frames(15);
    expectNear(centre(), {255, 255, 255});
}

TEST_F(FadeTest, IsPartlyDarkOnTheWayDown) {
    session.app().replaceScene(whiteScene(), 0.5f);
    session.frames(6);  // 0.1 s: 40 % black
    expectNear(centre(), {153, 153, 153}, 3);
}

}  // namespace
