#include "backends/sdl/triangle_clip.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// At most a triangle's three corners plus one per edge of the target.
constexpr int kMostCorners = 7;
// The filler multiplies a texel coordinate by eight times the area in pixels in a 32-bit int;
// pieces stay at a quarter of that limit.
constexpr double kMostTexelArea = 2147483647.0 / 8.0 / 4.0;
constexpr int kMostSplits = 24;
// A corner farther out than this many pixels, or a texture coordinate past this many widths of
// its picture, is no picture but a mistake (a scale or a position run away, an infinity): cut
// against the target it loses all precision, and halved for the filler it makes millions of
// pieces. Such a triangle is dropped.
constexpr float kFarthestCorner = 1.0e6f;
constexpr float kFarthestTexel = 1.0e3f;

struct Polygon {
    SDL_Vertex corner[kMostCorners + 2];
    int count = 0;
};

Uint8 mixChannel(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    v.color = {mixChannel(a.color.r, b.color.r, t), mixChannel(a.color.g, b.color.g, t),
               mixChannel(a.color.b, b.color.b, t), mixChannel(a.color.a, b.color.a, t)};
    return v;
}

// One edge of the target: keeps the side where `inside` is not negative.
struct Edge {
    float SDL_FPoint::*axis;
    float limit;
    bool keepBelow;
    float inside(const SDL_Vertex& v) const {
        float d = v.position.*axis - limit;
        return keepBelow ? -d : d;
    }
};

Polygon clipAgainst(const Polygon& in, const Edge& edge) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const SDL_Vertex& a = in.corner[i];
        const SDL_Vertex& b = in.corner[(i + 1) % in.count];
        float da = edge.inside(a), db = edge.inside(b);
        if (da >= 0) out.corner[out.count++] = a;
        if ((da >= 0) != (db >= 0)) out.corner[out.count++] = mix(a, b, da / (da - db));
    }
    return out;
}

// False for NaN too.
bool within(float value, float limit) {
    return std::fabs(value) <= limit;
}

bool drawable(const SDL_Vertex& v) {
    return within(v.position.x, kFarthestCorner) && within(v.position.y, kFarthestCorner) &&
           within(v.tex_coord.x, kFarthestTexel) && within(v.tex_coord.y, kFarthestTexel);
}

bool inside(const SDL_Vertex& v, float width, float height) {
    return v.position.x >= 0 && v.position.x <= width && v.position.y >= 0 &&
           v.position.y <= height;
}

double areaOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    double cross = (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
                   (double(b.position.y) - a.position.y) * (double(c.position.x) - a.position.x);
    return std::fabs(cross) / 2.0;
}

class TriangleWriter {
  public:
    TriangleWriter(const TriangleTarget& target, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices)
        : target_(target), vertices_(vertices), indices_(indices) {}

    // Halves the triangle across its longest side until the filler can take each half.
    void write(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits = 0) {
        if (splits < kMostSplits && !smallEnough(a, b, c)) {
            auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
                return std::hypot(p.position.x - q.position.x, p.position.y - q.position.y);
            };
            float ab = length(a, b), bc = length(b, c), ca = length(c, a);
            if (ab >= bc && ab >= ca) {
                SDL_Vertex m = mix(a, b, 0.5f);
                write(a, m, c, splits + 1);
                write(m, b, c, splits + 1);
            } else if (bc >= ca) {
                SDL_Vertex m = mix(b, c, 0.5f);
                write(a, b, m, splits + 1);
                write(a, m, c, splits + 1);
            } else {
                SDL_Vertex m = mix(c, a, 0.5f);
                write(a, b, m, splits + 1);
                write(m, b, c, splits + 1);
            }
            return;
        }
        int first = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), {a, b, c});
        indices_.insert(indices_.end(), {first, first + 1, first + 2});
    }

  private:
    bool smallEnough(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
        if (target_.textureWidth <= 0 || target_.textureHeight <= 0) return true;
        float u = std::max(
            {std::fabs(a.tex_coord.x), std::fabs(b.tex_coord.x), std::fabs(c.tex_coord.x)});
        float v = std::max(
            {std::fabs(a.tex_coord.y), std::fabs(b.tex_coord.y), std::fabs(c.tex_coord.y)});
        double texels = std::max(u * target_.textureWidth, v * target_.textureHeight) + 1.0;
        return texels * areaOf(a, b, c) < kMostTexelArea;
    }

    const TriangleTarget& target_;
    std::vector<SDL_Vertex>& vertices_;
    std::vector<int>& indices_;
};

}  // namespace

void fitTrianglesToTarget(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, const TriangleTarget& target,
                          std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
    const Edge edges[] = {{&SDL_FPoint::x, 0.0f, false},
                          {&SDL_FPoint::x, target.width, true},
                          {&SDL_FPoint::y, 0.0f, false},
                          {&SDL_FPoint::y, target.height, true}};
    TriangleWriter writer(target, outVertices, outIndices);
    for (int t = 0; t + 3 <= indexCount; t += 3) {
        Polygon p;
        bool whollyInside = true;
        for (int k = 0; k < 3; ++k) {
            int i = indices[t + k];
            if (i < 0 || i >= vertexCount || !drawable(vertices[i])) {
                p.count = 0;
                break;
            }
            p.corner[p.count++] = vertices[i];
            whollyInside = whollyInside && inside(vertices[i], target.width, target.height);
        }
        if (p.count < 3) continue;
        if (!whollyInside) {
            for (const Edge& e : edges) {
                p = clipAgainst(p, e);
                if (p.count < 3) break;
            }
        }
        for (int k = 1; k + 1 < p.count; ++k)
            writer.write(p.corner[0], p.corner[k], p.corner[k + 1]);
    }
}

}  // namespace sdl
