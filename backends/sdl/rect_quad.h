// Quads that are plain rectangles on screen (moved, scaled, rotated, mirrored) showing an
// axis-aligned part of a picture in one colour. The software renderer draws these as texture
// copies, which are much faster than its triangle filler and sample the picture exactly.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/renderer.h"

namespace sdl {

struct RectQuad {
    SDL_FRect dst;       // the unrotated rectangle, rotated about its centre by `angle`
    double angle = 0.0;  // degrees, clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the picture part, u0 < u1 and v0 < v1
    SDL_Color color{255, 255, 255, 255};
};

// The four corners (top-left, top-right, bottom-left, bottom-right of the picture) as a
// rectangle, or nothing when they are sheared, skewed or differ in colour.
std::optional<RectQuad> asRectQuad(const engine::Vertex* corners);

// Whether six indices are the two triangles quadIndices makes; `first` gets its first vertex.
bool isQuadPattern(const int* six, int vertexCount, int* first);

}  // namespace sdl
