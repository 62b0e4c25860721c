#include "backends/gles/clear_texels.h"

#include <algorithm>

namespace gles {
namespace {

size_t at(int x, int y, int width) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

}  // namespace

std::optional<TexelBox> visibleBox(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < at(0, height, width)) return std::nullopt;
    TexelBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (rgba[at(x, y, width) + 3] == 0) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                   std::max(box.y1, y + 1)};
        }
    if (box.x1 == 0) return std::nullopt;
    box = {std::max(box.x0 - 1, 0), std::max(box.y0 - 1, 0), std::min(box.x1 + 1, width),
           std::min(box.y1 + 1, height)};
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == width && box.y1 == height) return std::nullopt;
    return box;
}

}  // namespace gles
