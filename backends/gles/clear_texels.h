// Pictures with see-through parts, made ready for a filtering GPU. A texel that is fully clear
// still has a colour, usually black, and bilinear filtering mixes that colour into the edge of
// whatever it borders: a dark fringe round every shape. Giving each clear texel the colour of
// the visible texels next to it (and leaving it clear) takes the fringe away.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gles {

// The pixels with the colour of their visible neighbours spread into the clear texels that
// border them; nothing when no clear texel borders a visible one.
std::optional<std::vector<uint8_t>> spreadColourIntoClearTexels(const std::vector<uint8_t>& rgba,
                                                                int width, int height);

// A part of a picture, in texels: columns x0 up to x1, rows y0 up to y1.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a picture can show: round its texels that are not fully clear, a texel wider on every
// side (bilinear filtering reads half a texel away), within the picture. Outside it the filter
// reads only clear texels. Nothing when that is the whole picture, or none of it shows.
std::optional<TexelBox> visibleBox(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace gles
