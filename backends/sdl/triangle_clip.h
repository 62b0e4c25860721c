// Triangles made fit for the software renderer's triangle filler. It works in 32-bit fixed
// point: the product of a triangle's area and its texture coordinates in texels overflows for a
// big triangle of a big picture, and the filler then reads outside the picture. So it is only
// given the part of each triangle that lies on the target, cut into pieces small enough for the
// picture they show.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

struct TriangleTarget {
    float width = 0, height = 0;              // the target, in pixels
    int textureWidth = 0, textureHeight = 0;  // the picture's texels; 0 for flat colour
};

// Appends to `outVertices`/`outIndices` the parts of the triangles (`indices`, three per
// triangle, into `vertices`) that lie on the target, with texture coordinates and colours
// carried along. Small triangles wholly on the target come out as they are; a triangle with a
// corner that is not finite, or absurdly far out, is dropped.
void fitTrianglesToTarget(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, const TriangleTarget& target,
                          std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace sdl
