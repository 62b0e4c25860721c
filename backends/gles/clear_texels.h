// Pictures with see-through parts: where a picture can show at all, so the quads that draw it
// need not cover its clear margins.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gles {

// A part of a picture, in texels: columns x0 up to x1, rows y0 up to y1.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a picture can show: round its texels that are not fully clear, a texel wider on every
// side (bilinear filtering reads half a texel away), within the picture. Outside it the filter
// reads only clear texels. Nothing when that is the whole picture, or none of it shows.
std::optional<TexelBox> visibleBox(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace gles
