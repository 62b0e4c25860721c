/*
 * Decides whether a quad can be drawn as a turned or mirrored rectangle instead of two triangles.
 * isQuadPattern ties six indices to four consecutive vertices; asRectQuad takes such corners and
 * either gives up at the first test they fail or works out the size, angle, flip and centre.
 * Neither keeps any state.
 */
#include "backends/sdl/rect_quad.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr float kTolerance = 1e-3f;

bool sameColour(const engine::Color4F& a, const engine::Color4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool near(float a, float b, float scale) {
    return std::fabs(a - b) <= kTolerance * std::max(1.0f, scale);
}

}  // namespace

bool isQuadPattern(const int* six, int vertexCount, int* first) {
    int b = six[0];
    const int pattern[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        if (six[i] != b + pattern[i]) return false;
    // All four vertices must lie inside the array: with a vertexCount of 4 only a first index of 0
    // passes. `first` is written only on success.
    if (b < 0 || b + 3 >= vertexCount) return false;
    *first = b;
    return true;
}

std::optional<RectQuad> asRectQuad(const engine::Vertex* c) {
    for (int i = 1; i < 4; ++i)
        if (!sameColour(c[0].color, c[i].color)) return std::nullopt;
    // The picture part must be an axis-aligned rectangle of the picture.
    if (c[0].uv.x != c[2].uv.x || c[1].uv.x != c[3].uv.x || c[0].uv.y != c[1].uv.y ||
        c[2].uv.y != c[3].uv.y)
        return std::nullopt;

    engine::Vec2 across = c[1].position - c[0].position;
    engine::Vec2 down = c[2].position - c[0].position;
    float width = std::hypot(across.x, across.y);
    float height = std::hypot(down.x, down.y);
    float scale = std::max(width, height);
    engine::Vec2 far = c[0].position + across + down;
    if (!near(far.x, c[3].position.x, scale) || !near(far.y, c[3].position.y, scale))
        return std::nullopt;
    // A dot product grows with the square of the lengths, so its tolerance does too.
    if (!near(across.x * down.x + across.y * down.y, 0.0f, scale * scale)) return std::nullopt;

    RectQuad q;
    // Flips are toggled, so two vertical ones cancel out. With across (-10, 0) and down (0, 5) the
    // cross product is -50: a vertical flip, which with the angle of 180 degrees mirrors left to
    // right.
    int flip = SDL_FLIP_NONE;
    // Picture left to right and top to bottom as the texture runs, unless mirrored.
    if (c[1].uv.x < c[0].uv.x) flip ^= SDL_FLIP_HORIZONTAL;
    if (c[2].uv.y < c[0].uv.y) flip ^= SDL_FLIP_VERTICAL;
    // "Down" turned the other way from "across" is a mirror image top to bottom.
    if (across.x * down.y - across.y * down.x < 0.0f) flip ^= SDL_FLIP_VERTICAL;
    q.flip = static_cast<SDL_RendererFlip>(flip);
    q.u0 = std::min(c[0].uv.x, c[1].uv.x);
    q.u1 = std::max(c[0].uv.x, c[1].uv.x);
    q.v0 = std::min(c[0].uv.y, c[2].uv.y);
    q.v1 = std::max(c[0].uv.y, c[2].uv.y);
    q.angle = width > 0.0f ? std::atan2(across.y, across.x) * 180.0 / M_PI : 0.0;
    engine::Vec2 centre = c[0].position + (across + down) * 0.5f;
    // Turning about the centre leaves it in place, so the upright rectangle is laid around it.
    q.dst = {centre.x - width / 2, centre.y - height / 2, width, height};
    q.color = {channel(c[0].color.r), channel(c[0].color.g), channel(c[0].color.b),
               channel(c[0].color.a)};
    return q;
}

}  // namespace sdl
