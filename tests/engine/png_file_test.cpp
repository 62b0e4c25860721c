// PNG files are checked before the decoder sees them: every layout PNG has still decodes, and
// files whose claims would make the decoder hold gigabytes are refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/session.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "support/png_fixture.h"

using namespace engine;
using testing_support::PngLayout;

namespace {

// The length is passed beside the pointer, so zero bytes inside a PNG do not end the data early.
std::shared_ptr<Image> decode(const std::string& name, const std::string& png) {
    return decodePng(name, reinterpret_cast<const uint8_t*>(png.data()), png.size());
}

TEST(PngFileTest, EveryLayoutDecodesInterlacedOrNot) {
    headless::Session session;
    // Colour type and bit depth: grey at 1 and 16 bits, RGB, palette, grey and alpha, RGBA.
    const int kinds[][2] = {{0, 1}, {0, 16}, {2, 8}, {3, 4}, {4, 8}, {6, 16}};
    // Sizes that leave some of the seven interlace passes empty, and some not.
    const unsigned sizes[][2] = {{1, 1}, {2, 3}, {7, 9}, {8, 8}, {37, 23}, {100, 1}};
    // Six kinds, six sizes and both interlace settings make 72 files. Odd widths end a row inside
    // a byte: 37 pixels at 4 bits are 148 bits, so 19 bytes with four bits spare.
    for (const auto& kind : kinds)
        for (const auto& size : sizes)
            for (bool interlaced : {false, true}) {
                PngLayout layout{size[0], size[1], kind[0], kind[1], interlaced};
                SCOPED_TRACE(testing::Message()
                             << size[0] << "x" << size[1] << " type " << kind[0] << " depth "
                             << kind[1] << (interlaced ? " interlaced" : ""));
                auto image = decode("p.png", testing_support::pngFile(layout));
                // This must be an ASSERT, because the lines below dereference the image. The first
                // layout that fails therefore ends the whole test.
                ASSERT_NE(image, nullptr) << testing::PrintToString(session.logLines());
                EXPECT_EQ(image->width(), static_cast<int>(size[0]));
                EXPECT_EQ(image->height(), static_cast<int>(size[1]));
            }
}

// A 16 x 16 picture of 8-bit palette indices, a palette of `colours` entries, whose image data
// inflates to `rows`.
std::string paletted(int colours, const std::string& rows) {
    std::string png = testing_support::pngFile({16, 16, 3, 8}, rows);
    std::string palette = testing_support::pngChunk("PLTE", std::string(3 * colours, '\x40'));
    size_t plte = png.find("PLTE") - 4;
    size_t length = 12 + 3;  // the one-entry palette pngFile writes
    return png.replace(plte, length, palette);
}

// `count` rows of these pixels, with no filter.
std::string rowsOf(const std::string& pixels, int count) {
    std::string all;
    for (int r = 0; r < count; ++r)
        all += '\0' + pixels;
    return all;
}

// `rows` rows of `width` pixels, each with the Sub filter and a difference of 1 from one pixel to
// the next (0 first): every row climbs 0, 1, 2, ... width - 1.
std::string subRows(int width, int rows) {
    std::string row =
        std::string(1, '\x01') + std::string(1, '\0') + std::string(width - 1, '\x01');
    std::string all;
    for (int r = 0; r < rows; ++r)
        all += row;
    return all;
}

// blankPng(16, 16) with its image data chunk claiming two gigabytes.
std::string chunkLongerThanTheFile() {
    std::string png = testing_support::blankPng(16, 16);
    // The length field is the four bytes before the chunk type. 0x7ffffff0 is 2147483632, still
    // under the format's limit of 2^31 - 1, and a chunk's checksum does not cover its length.
    png.replace(png.find("IDAT") - 4, 4, "\x7f\xff\xff\xf0");
    return png;
}

struct RefusedPng {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing. The bytes are
    // built when a case runs, not when the table is.
    std::string (*bytes)();
    const char* says;  // after "image: "
};

const RefusedPng kRefused[] = {
    {"bomb.png",
     // 48 bytes of rows, inflating from 8 kilobytes to 8 megabytes.
     [] {
         return testing_support::pngFile({16, 16}, std::string(8u << 20, '\0'));
     },
     "cannot decode bomb.png: its image data inflates to more than its picture holds"},
    {"long_chunk.png", chunkLongerThanTheFile,
     "cannot decode long_chunk.png: the file is cut short"},
    {"no_end.png",
     [] {
         std::string png = testing_support::blankPng(16, 16);
         // An IEND chunk without data is 12 bytes: length, type and checksum, four each. Cutting
         // them leaves the image data whole.
         return png.substr(0, png.size() - 12);
     },
     "cannot decode no_end.png: the file is cut short"},
    {"damaged.png",
     [] {
         // The first 33 bytes are the 8-byte signature and the 25-byte header chunk, so the header
         // stays good and the fault lies in the image data alone.
         return testing_support::blankPng(16, 16).substr(0, 33) +
                testing_support::pngChunk("IDAT", "no zlib data") +
                testing_support::pngChunk("IEND", "");
     },
     "cannot decode damaged.png: its image data is damaged"},
    {"bad_header.png",
     [] {
         // PNG defines colour types 0, 2, 3, 4 and 6, so 5 makes the header invalid although its
         // size and depth are ordinary.
         return testing_support::pngFile({16, 16, 5, 8});
     },
     "cannot decode bad_header.png: its header is damaged"},
    {"photo.png", [] { return std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11); },
     "photo.png is not a PNG picture"},
    // Pixels that name colours past the palette: what lies beyond it is no colour of the file.
    {"short_palette.png", [] { return paletted(1, rowsOf(std::string(16, '\xff'), 16)); },
     "cannot decode short_palette.png: its pixels use colour 255 of a palette of 1"},
    // The same, the indices climbing by the row's Sub filter from differences of one: read as
    // they lie in the file, they would all be in the palette.
    {"filtered_palette.png", [] { return paletted(4, subRows(16, 16)); },
     "cannot decode filtered_palette.png: its pixels use colour 15 of a palette of 4"},
};

// Every colour the pixels name within the palette: the picture decodes.
TEST(PngFileTest, APaletteAsLongAsItsPixelsNeedDecodes) {
    headless::Session session;
    std::string png = paletted(16, subRows(16, 16));
    auto image = decode("palette.png", png);
    ASSERT_NE(image, nullptr) << testing::PrintToString(session.logLines());
    EXPECT_EQ(image->width(), 16);
}

class RefusedPngTest : public ::testing::TestWithParam<RefusedPng> {
  protected:
    int logLinesSaying(const std::string& text) const {
        auto lines = session.logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // Declared before the session, which is built from its path and is destroyed first.
    testing_support::PngFolder files;
    headless::Session session{{1024, 768}, files.path()};
};

TEST_P(RefusedPngTest, IsRefusedFromMemoryAndFromAFileWithItsReason) {
    const RefusedPng& p = GetParam();
    std::string bytes = p.bytes();
    EXPECT_EQ(decode(p.name, bytes), nullptr);
    EXPECT_EQ(logLinesSaying(std::string("image: ") + p.says), 1)
        << testing::PrintToString(session.logLines());

    // Without this the line logged by the decode from memory would be counted again, giving 2
    // below.
    session.clearRecords();
    files.writeBytes(p.name, bytes);
    // A refused file still yields a sprite with an image, one that has no pixels, so neither
    // pointer is checked here.
    EXPECT_TRUE(Sprite::create(p.name)->image()->pixels().empty());
    EXPECT_EQ(logLinesSaying(std::string("image: ") + p.says), 1)
        << testing::PrintToString(session.logLines());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPngTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) {
                             return testing_support::caseNameOf(info.param.name);
                         });

}  // namespace
