/*
 * Sends draw calls into a DrawList and checks which of them reach a renderer that records what it
 * is given. The list is itself a Renderer: it is filled between its beginFrame and drawVisible,
 * and drawVisible then replays the calls worth drawing, in order, inside one beginFrame and
 * endFrame of the target. The tests cover calls left out because they are hidden or off the frame,
 * and pictures of one colour turned into plain colour. The sample pictures are shared by all tests
 * and only read.
 */
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// What reached the renderer, one entry a call.
struct Drawn {
    const Image* image;
    Vec2 first;      // the first corner
    Color4F colour;  // of the first corner
};

// Keeps just the first vertex of a call, enough to tell calls apart by position and tint. The
// recorded calls are those of the latest frame, since beginFrame clears them, while the two
// counters run on over the renderer's life.
class RecordingRenderer : public Renderer {
  public:
    void beginFrame() override {
        drawn.clear();
        ++frames;
    }
    void drawTriangles(const Image* image, const Vertex* v, int vertexCount, const int*, int,
                       BlendFunc) override {
        if (vertexCount > 0) drawn.push_back({image, v[0].position, v[0].color});
    }
    void endFrame() override { ++ends; }
    std::vector<Drawn> drawn;
    int frames = 0, ends = 0;
};

// Pixels are written as 0xRRGGBBAA and split from the high byte down, so 0x14213d99 becomes the
// bytes 14 21 3d 99. The number of pixels must be a multiple of w: four pixels at width 2 give two
// rows.
std::shared_ptr<Image> picture(const std::string& name, std::vector<uint32_t> rgbaPixels, int w) {
    std::vector<uint8_t> bytes;
    for (uint32_t p : rgbaPixels)
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<uint8_t>(p >> shift));
    int h = static_cast<int>(rgbaPixels.size()) / w;
    return Image::fromPixels(name, w, h, std::move(bytes));
}

// 2 x 2 pictures: of two opaque colours, of one colour, and with one clear pixel.
const auto kGround = picture("ground", {0x336699ff, 0x336699ff, 0x336699ff, 0x996633ff}, 2);
const auto kVeil = picture("veil", {0x14213d99, 0x14213d99, 0x14213d99, 0x14213d99}, 2);
const auto kGlass = picture("glass", {0x336699ff, 0x336699ff, 0x336699ff, 0x99663300}, 2);

constexpr Size kFrame{1024, 768};

// A picture drawn as the engine draws a sprite: four corners (top-left, top-right, bottom-left,
// bottom-right), turned by `degrees` about the top-left one.
void drawQuad(Renderer& r, const Image* image, Rect at, float alpha = 1.0f, float degrees = 0.0f,
              BlendFunc blend = kBlendNormal) {
    float c = std::cos(degreesToRadians(degrees)), s = std::sin(degreesToRadians(degrees));
    Vec2 o = at.origin;
    // Turns an offset about the top-left corner. At 0 degrees the cosine is 1 and the sine 0, so
    // the edges stay exactly upright; at 5 degrees none of them is.
    auto corner = [&](float dx, float dy) {
        return Vec2{o.x + dx * c - dy * s, o.y + dx * s + dy * c};
    };
    Color4F tint{1, 1, 1, alpha};
    Vertex v[4] = {{corner(0, 0), {0, 0}, tint},
                   {corner(at.size.width, 0), {1, 0}, tint},
                   {corner(0, at.size.height), {0, 1}, tint},
                   {corner(at.size.width, at.size.height), {1, 1}, tint}};
    // Six indices make two triangles of the four corners. The first argument is the number of the
    // quad's first vertex.
    int idx[6];
    quadIndices(0, idx);
    r.drawTriangles(image, v, 4, idx, 6, blend);
}

// What a picture drawn on top does to a small picture drawn under it, inside its rectangle.
struct CoverCase {
    const char* name;
    // Copied from the pictures above when the table is initialised, so those must stay defined
    // before it in the file.
    std::shared_ptr<Image> top;
    float alpha;
    float degrees;
    BlendFunc blend;
    bool hidesWhatIsUnder;
};

// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const CoverCase kCovers[] = {
    {"opaque",           kGround, 1.0f,  0.0f, kBlendNormal,   true},
    {"see_through",      kGlass,  1.0f,  0.0f, kBlendNormal,   false},
    {"faded",            kGround, 0.99f, 0.0f, kBlendNormal,   false},
    {"turned",           kGround, 1.0f,  5.0f, kBlendNormal,   false},
    {"adding_light",     kGround, 1.0f,  0.0f, kBlendAdditive, false},
    {"premultiplied",    kGround, 1.0f,  0.0f, {1, 771},       true},
    {"veil_of_one_colour", kVeil, 1.0f,  0.0f, kBlendNormal,   false},
};
// clang-format on

class DrawListCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(DrawListCover, HidesWhatLiesWhollyUnderAnOpaqueUprightPictureOnly) {
    const CoverCase& c = GetParam();
    DrawList list;
    RecordingRenderer renderer;
    list.beginFrame();
    drawQuad(list, kGround.get(), {100, 100, 20, 20});       // under, inside
    drawQuad(list, kGround.get(), {590, 100, 20, 20});       // under, sticking out on the right
    drawQuad(list, kGround.get(), {0, 0, 1024, 768}, 0.5f);  // under, the whole frame
    // Covers x 0 to 600 and y 0 to 400. The first quad ends at 120 and lies inside; the second
    // runs from 590 to 610 and sticks out, so it must be drawn even under an opaque cover.
    drawQuad(list, c.top.get(), {0, 0, 600, 400}, c.alpha, c.degrees, c.blend);
    drawQuad(list, kGround.get(), {110, 110, 20, 20});  // over it
    list.drawVisible(renderer, kFrame);

    std::vector<float> xs;
    for (const Drawn& d : renderer.drawn)
        xs.push_back(d.first.x);
    // Calls are recognised by the x of their first corner. The two zeros are the whole-frame quad
    // and the cover; only the 100 may go missing, and 110 stays because it was drawn after the
    // cover.
    std::vector<float> all{100, 590, 0, 0, 110}, uncovered{590, 0, 0, 110};
    EXPECT_EQ(xs, c.hidesWhatIsUnder ? uncovered : all);
    EXPECT_EQ(list.hiddenCount(), c.hidesWhatIsUnder ? 1u : 0u);
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_EQ(renderer.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(, DrawListCover, ::testing::ValuesIn(kCovers),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a picture lies against the frame, and whether any of it can be seen.
struct PlaceCase {
    const char* name;
    Rect at;
    bool drawn;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const PlaceCase kPlaces[] = {
    {"inside",          {10, 10, 50, 50},      true},
    {"across_the_left", {-40, 10, 50, 50},     true},
    {"across_the_foot", {10, 740, 50, 50},     true},
    {"left_of_it",      {-50, 10, 50, 50},     false},
    {"right_of_it",     {1024, 10, 50, 50},    false},
    {"above_it",        {10, -60, 50, 50},     false},
    {"below_it",        {10, 768, 50, 50},     false},
    {"far_away",        {2000, -1232, 50, 50}, false},
    {"scaled_to_nothing", {300, 300, 0, 50},   false},
};
// clang-format on

class DrawListPlace : public ::testing::TestWithParam<PlaceCase> {};

// Touching an edge does not count as being seen: -50 + 50 ends at 0 and 1024 starts where the
// frame stops, so both are left out. At -40 ten units still show, and at 740 the upper 28 do. A
// quad of no width is left out even inside the frame.
TEST_P(DrawListPlace, LeavesOutWhatLiesWhollyOffTheFrame) {
    DrawList list;
    RecordingRenderer renderer;
    list.beginFrame();
    drawQuad(list, kGround.get(), GetParam().at);
    list.drawVisible(renderer, kFrame);
    EXPECT_EQ(renderer.drawn.size(), GetParam().drawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, DrawListPlace, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawList, KeepsACallOneOfWhoseCornersIsNotANumber) {
    DrawList list;
    RecordingRenderer renderer;
    list.beginFrame();
    Vertex v[8];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two quads in one call, the first with a lost corner. Comparisons with NaN are false, so
    // bounds taken from such corners cannot be trusted to show that the call is off the frame or
    // covered.
    const Vec2 corners[8] = {{nan, 0}, {10, 0},  {0, 10},  {10, 10},
                             {20, 20}, {30, 20}, {20, 30}, {30, 30}};
    for (int i = 0; i < 8; ++i)
        v[i] = {corners[i], {0, 0}, {1, 1, 1, 1}};
    int idx[12];
    quadIndices(0, idx);
    // The second quad's vertices start at 4 and its indices follow the six of the first.
    quadIndices(4, idx + 6);
    list.drawTriangles(kGround.get(), v, 8, idx, 12, kBlendNormal);
    list.drawVisible(renderer, kFrame);
    // The renderer drops the lost corner's triangles itself and draws the rest.
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_EQ(list.hiddenCount(), 0u);
}

TEST(DrawList, DrawsAPictureOfOneColourAsThatColourTintedAsThePictureWouldBe) {
    DrawList list;
    RecordingRenderer renderer;
    list.beginFrame();
    drawQuad(list, kVeil.get(), {0, 0, 1024, 768}, 0.5f);
    drawQuad(list, kGround.get(), {10, 10, 20, 20}, 0.5f);
    list.drawVisible(renderer, kFrame);
    ASSERT_EQ(renderer.drawn.size(), 2u);
    // No image means plain colour. The picture's own colour is multiplied by the tint, so alpha is
    // 0x99 / 255 x 0.5 = 0.3. The two-coloured picture below keeps its image and carries the tint
    // alone.
    EXPECT_EQ(renderer.drawn[0].image, nullptr);
    const Color4F& c = renderer.drawn[0].colour;
    EXPECT_FLOAT_EQ(c.r, 0x14 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 0x21 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0x3d / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0x99 / 255.0f * 0.5f);
    EXPECT_EQ(renderer.drawn[1].image, kGround.get());
    EXPECT_FLOAT_EQ(renderer.drawn[1].colour.a, 0.5f);
}

TEST(DrawList, EachFrameStartsEmpty) {
    DrawList list;
    RecordingRenderer renderer;
    list.beginFrame();
    drawQuad(list, kGround.get(), {0, 0, 600, 400});
    list.drawVisible(renderer, kFrame);
    list.beginFrame();
    drawQuad(list, kGround.get(), {100, 100, 20, 20});
    list.drawVisible(renderer, kFrame);
    // The cover of the frame before hides nothing now.
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_EQ(renderer.drawn[0].first.x, 100);
    // A call left over from the first frame would make this 2.
    EXPECT_EQ(list.callCount(), 1u);
}

// These flags decide what the list may do with a picture: opaque lets it hide others, uniform lets
// it be drawn as plain colour. They are independent, as the veil is uniform without being opaque.
TEST(ImageLook, IsFoundWhenThePixelsAreDecoded) {
    EXPECT_TRUE(kGround->look().known);
    EXPECT_TRUE(kGround->look().opaque);
    EXPECT_FALSE(kGround->look().uniform);
    EXPECT_FALSE(kGlass->look().opaque);
    EXPECT_FALSE(kGlass->look().uniform);
    EXPECT_FALSE(kVeil->look().opaque);
    EXPECT_TRUE(kVeil->look().uniform);
    // The colour is held as bytes in RGBA order, not yet divided by 255.
    const uint8_t want[4] = {0x14, 0x21, 0x3d, 0x99};
    EXPECT_TRUE(std::equal(want, want + 4, kVeil->look().colour));
}

}  // namespace
