/*
 * Checks how a picture gets from a PNG file into the image that sprites share: its size, its
 * premultiplied pixels, its look, and what is logged when it cannot be read. The fixture points
 * the session's assets at a folder of its own, and a test writes files there before it creates
 * sprites from them. Size, pixels and look are then read through the sprite's image, and failures
 * are counted in the session's log. The premultiplying test needs neither folder nor session, as
 * it builds its images from bytes in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/session.h"
#include "engine/sprite.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

class ImagesTest : public ::testing::Test {
  protected:
    void SetUp() override { session.app().assets().setRoot(pictures.path()); }
    // Counts lines, not mentions: a line that names the file twice adds one.
    int logLinesMentioning(const std::string& file) {
        int n = 0;
        for (const auto& line : session.logLines())
            if (line.find(file) != std::string::npos) ++n;
        return n;
    }
    // Declared before the session and so destroyed after it: the folder object outlives the assets
    // that read from it.
    testing_support::PngFolder pictures;
    headless::Session session;
};

TEST_F(ImagesTest, OneDecodeIsSharedByEverySpriteOfAFile) {
    pictures.write("tile.png", 8, 4, 0x11223344u);
    auto a = Sprite::create("tile.png");
    auto b = Sprite::create("tile.png");
    EXPECT_EQ(a->image(), b->image());
    EXPECT_EQ(a->contentSize(), Size(8, 4));
    const auto& px = a->image()->pixels();
    // Stops the test here on a wrong size, since the indexing below would read past the end of an
    // empty vector.
    ASSERT_EQ(px.size(), 8u * 4u * 4u);
    // 17 x 68 / 255 is 4.53, so cutting off the fraction would give 4 and fail.
    EXPECT_EQ(px[0], 5) << "kept premultiplied: 0x11 x 0x44 / 255, rounded";
    EXPECT_EQ(px[3], 0x44);
    EXPECT_EQ(session.app().assets().pictureCount(), 1u);
}

struct BadFile {
    const char* name;
    std::string bytes;  // nothing written when empty
};

class BadImageTest : public ImagesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadImageTest, GivesAnEmptyPictureAndOneLogLineNamingIt) {
    const BadFile& f = GetParam();
    if (!f.bytes.empty()) pictures.writeBytes(f.name, f.bytes);
    auto a = Sprite::create(f.name);
    // The second sprite asks for the same bad file again, so a failure that was not remembered
    // would log a second line.
    auto b = Sprite::create(f.name);
    EXPECT_EQ(a->contentSize(), Size(0, 0));
    EXPECT_TRUE(a->image()->empty());
    EXPECT_TRUE(a->image()->pixels().empty());
    EXPECT_EQ(logLinesMentioning(f.name), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImageTest,
    ::testing::Values(BadFile{"missing.png", ""}, BadFile{"text.png", "not a picture at all"},
                      BadFile{"huge.png", testing_support::pngHeaderClaiming(100000, 100000)}),
    [](const auto& info) {
        // Test names may not hold a dot, so "missing.png" becomes "missing".
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

TEST_F(ImagesTest, AFileCutShortKeepsItsSizeButDrawsNothingAndSaysSoOnce) {
    // Only the header is read until a picture is drawn, so the size is known first.
    pictures.writeBytes("cut.png", testing_support::pngHeaderClaiming(16, 16));
    auto a = Sprite::create("cut.png");
    EXPECT_EQ(a->contentSize(), Size(16, 16));
    // Asked twice, so that a decode that failed once is seen not to log again.
    EXPECT_TRUE(a->image()->pixels().empty());
    EXPECT_TRUE(a->image()->pixels().empty());
    EXPECT_EQ(logLinesMentioning("cut.png"), 1);
}

TEST_F(ImagesTest, ItsLookIsFoundOnceAndAPictureOfOneColourLetsItsPixelsGo) {
    pictures.write("veil.png", 6, 4, 0x14213d99u);
    pictures.writeTwoColours("tile.png", 6, 4, 0x112233ffu, 0x445566ffu);
    auto veil = Sprite::create("veil.png");
    auto tile = Sprite::create("tile.png");
    const Image::Look& v = veil->image()->look();
    EXPECT_TRUE(v.known && v.uniform && !v.opaque);
    // Not the premultiplied value: red would then be 20 x 153 / 255 = 12 instead of 0x14.
    const uint8_t asSaved[4] = {0x14, 0x21, 0x3d, 0x99};
    EXPECT_TRUE(std::equal(asSaved, asSaved + 4, v.colour)) << "the colour as saved";
    // Drawn as a flat colour, the veil needs no pixels; the tile keeps them for its texture.
    EXPECT_FALSE(veil->image()->holdsPixels());
    const Image::Look& t = tile->image()->look();
    EXPECT_TRUE(t.known && t.opaque && !t.uniform);
    EXPECT_TRUE(tile->image()->holdsPixels());
    // Known for good: the pixels are not decoded again to answer.
    tile->image()->releasePixels();
    EXPECT_TRUE(tile->image()->look().opaque);
    EXPECT_FALSE(tile->image()->holdsPixels());
}

// Each colour is weighed by its alpha once, as the pixels are kept, rounded to the nearest: a
// clear texel comes out black whatever it was saved as.
TEST(PremultipliedPixels, AreTheColoursWeighedByTheirAlpha) {
    struct Case {
        const char* what;
        uint8_t saved[4];
        // Alpha itself stays as saved. Near a half the rounding shows: 1 x 128 / 255 = 0.502 is
        // kept as 1, 1 x 127 / 255 = 0.498 as 0.
        uint8_t kept[4];
    };
    // clang-format off
    const Case cases[] = {
        {"opaque", {10, 200, 255, 255}, {10, 200, 255, 255}},
        {"clear, saved white", {255, 255, 255, 0}, {0, 0, 0, 0}},
        {"clear, saved green", {0, 255, 0, 0}, {0, 0, 0, 0}},
        {"half", {255, 100, 1, 128}, {128, 50, 1, 128}},
        {"rounded down below a half", {1, 2, 255, 127}, {0, 1, 127, 127}},
        {"almost clear", {255, 128, 0, 1}, {1, 1, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = Image::fromPixels("one", 1, 1, std::vector<uint8_t>(c.saved, c.saved + 4));
        ASSERT_EQ(image->pixels().size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(image->pixels()[static_cast<size_t>(k)], c.kept[k]) << "channel " << k;
    }
}

TEST_F(ImagesTest, APictureThatCannotBeDecodedHasNoLook) {
    pictures.writeBytes("cut.png", testing_support::pngHeaderClaiming(16, 16));
    auto a = Sprite::create("cut.png");
    EXPECT_FALSE(a->image()->look().known);
    // With the look unknown both flags are false too, so code that reads one without checking
    // known takes the picture for neither opaque nor uniform.
    EXPECT_FALSE(a->image()->look().opaque || a->image()->look().uniform);
    EXPECT_EQ(logLinesMentioning("cut.png"), 1);
}

}  // namespace
