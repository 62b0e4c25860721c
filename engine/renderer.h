// What a backend implements to show the scene graph. The engine hands it triangles in pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

// Blend factors as in the particle files (GL numbers): 1 = one, 770 = source alpha,
// 771 = one minus source alpha. Normal drawing is {770, 771}; additive is {770, 1}.
struct BlendFunc {
    int source = 770;
    int destination = 771;
    bool operator==(const BlendFunc& o) const {
        return source == o.source && destination == o.destination;
    }
};
constexpr BlendFunc kBlendNormal{770, 771};
constexpr BlendFunc kBlendAdditive{770, 1};

struct Vertex {
    Vec2 position;  // pixels, y down
    Vec2 uv;        // 0..1, v down
    Color4F color;  // multiplies the texture; alpha 0..1
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    // Triangles of one picture; `image` may be null for flat colour.
    virtual void drawTriangles(const Image* image, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendFunc blend) = 0;
    virtual void endFrame() = 0;
    // The textures it keeps for pictures right now.
    virtual size_t textureCount() const { return 0; }
};

// Appends the two triangles of a quad given its four corners (top-left, top-right,
// bottom-left, bottom-right in picture terms).
void quadIndices(int firstVertex, int* out6);

}  // namespace engine
