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

}  // namespace gles
