/*
 * Encodes frames of random bytes and decodes them with stb_image, a separate reader, so a mistake
 * in the encoder cannot cancel itself out. Colours must match exactly, while alpha must come back
 * as 255 whatever the frame held. Frames without enough pixels must give no bytes at all.
 */
#include "player/png_encoder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <random>

namespace {

// Frames of odd sizes and every colour come back from any PNG reader as they were, opaque.
TEST(PngEncoder, WritesFramesThatReadBackExactly) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{17, 5}, std::pair{640, 360}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        engine::FrameCapture frame;
        frame.width = w;
        frame.height = h;
        frame.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (uint8_t& b : frame.rgba)
            b = static_cast<uint8_t>(random());
        std::vector<uint8_t> png = player::encodePng(frame);
        int rw = 0, rh = 0, channels = 0;
        unsigned char* back =
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &rw, &rh, &channels, 4);
        ASSERT_TRUE(back) << stbi_failure_reason();
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        // Mismatches are counted and checked once, since the largest frame alone has 921600 bytes
        // to report on.
        size_t wrong = 0;
        for (size_t i = 0; i < frame.rgba.size(); ++i)
            if (back[i] != (i % 4 == 3 ? 255 : frame.rgba[i])) ++wrong;
        stbi_image_free(back);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(PngEncoder, MakesNothingOfNoFrame) {
    EXPECT_TRUE(player::encodePng(engine::FrameCapture{}).empty());
    // A 4 x 4 frame needs 64 bytes and this one has 10.
    engine::FrameCapture short_{4, 4, std::vector<uint8_t>(10)};
    EXPECT_TRUE(player::encodePng(short_).empty());
}

}  // namespace
