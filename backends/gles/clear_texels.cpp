/*
 * Two passes over a picture's RGBA bytes, both treating a texel as clear only when its alpha is
 * exactly 0. One gives clear texels the mean colour of their visible neighbours and leaves their
 * alpha at 0; the other finds the box outside which nothing shows. Both answer nothing when the
 * size is not positive, the bytes are too few or there is nothing to change or trim, so a caller
 * then keeps the picture as it is.
 */
#include "backends/gles/clear_texels.h"

#include <algorithm>
#include <array>

namespace gles {
namespace {

size_t at(int x, int y, int width) {
    // Widened before multiplying, so a large picture does not overflow int.
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

// The mean colour of the visible texels around (x, y); none when there are none.
std::optional<std::array<uint8_t, 3>> neighbourColour(const std::vector<uint8_t>& rgba, int x,
                                                      int y, int width, int height) {
    unsigned sum[3] = {0, 0, 0}, count = 0;
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
            const uint8_t* p = &rgba[at(nx, ny, width)];
            if (p[3] == 0) continue;
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++count;
        }
    if (count == 0) return std::nullopt;
    std::array<uint8_t, 3> mean;
    // Adding half the count rounds to nearest: a sum of 5 over 2 texels gives (5 + 1) / 2 = 3.
    // Each visible texel weighs the same, however faint.
    for (int c = 0; c < 3; ++c)
        mean[static_cast<size_t>(c)] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    return mean;
}

}  // namespace

std::optional<std::vector<uint8_t>> spreadColourIntoClearTexels(const std::vector<uint8_t>& rgba,
                                                                int width, int height) {
    // The offset of the row just past the last is the byte count of the whole picture.
    if (width <= 0 || height <= 0 || rgba.size() < at(0, height, width)) return std::nullopt;
    // Made only when a texel changes; the picture has at least one texel, so never empty then.
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t i = at(x, y, width);
            if (rgba[i + 3] != 0) continue;
            // Read from the original, so the colour spreads one texel and no further.
            auto colour = neighbourColour(rgba, x, y, width, height);
            if (!colour) continue;
            if (out.empty()) out = rgba;
            std::copy(colour->begin(), colour->end(), &out[i]);
        }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<TexelBox> visibleBox(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < at(0, height, width)) return std::nullopt;
    // Starts inside out, so the first visible texel sets all four sides.
    TexelBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (rgba[at(x, y, width) + 3] == 0) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                   std::max(box.y1, y + 1)};
        }
    // A visible texel makes x1 at least 1, so 0 means none was found.
    if (box.x1 == 0) return std::nullopt;
    // In a 10x10 picture whose one visible texel is (4, 6), the box 4,6 to 5,7 grows to 3,5 to
    // 6,8.
    box = {std::max(box.x0 - 1, 0), std::max(box.y0 - 1, 0), std::min(box.x1 + 1, width),
           std::min(box.y1 + 1, height)};
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == width && box.y1 == height) return std::nullopt;
    return box;
}

}  // namespace gles
