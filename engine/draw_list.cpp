#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"

namespace engine {
namespace {

// Covers are only trusted a pixel in from their edges: a renderer may round an edge either way.
constexpr float kCoverInset = 1.0f;
// A frame is checked against this many covers at most, the top-most ones.
constexpr size_t kMostCovers = 8;

// The rectangle round the call's corners. A corner that is not a number (a scale run away) is
// passed over: the renderers drop its triangles and draw the rest.
Rect boundsOf(const Vertex* v, int count) {
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int i = 0; i < count; ++i) {
        Vec2 p = v[i].position;
        if (std::isnan(p.x) || std::isnan(p.y)) continue;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect& r, const Rect& cover) {
    return r.minX() >= cover.minX() && r.maxX() <= cover.maxX() && r.minY() >= cover.minY() &&
           r.maxY() <= cover.maxY();
}

// Nothing of it can land on the frame: wholly off it, or of no area at all.
bool offFrame(const Rect& r, Size frame) {
    return !(r.size.width > 0.0f && r.size.height > 0.0f && r.maxX() > 0.0f &&
             r.minX() < frame.width && r.maxY() > 0.0f && r.minY() < frame.height);
}

// Blend factors under which an opaque source replaces what is there.
bool replacesWhenOpaque(BlendFunc b) {
    return (b.source == 770 || b.source == 1) && (b.destination == 771 || b.destination == 0);
}

}  // namespace

void DrawList::beginFrame() {
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::drawTriangles(const Image* image, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendFunc blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    calls_.push_back({image, blend, vertices_.size(), vertexCount, indices_.size(), indexCount,
                      boundsOf(vertices, vertexCount)});
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
}

// An opaque picture drawn as a plain, upright rectangle at full opacity hides everything drawn
// before it inside that rectangle.
bool DrawList::hides(const Call& call, Rect* cover) const {
    if (!call.image || call.vertexCount != 4 || call.indexCount != 6) return false;
    if (!replacesWhenOpaque(call.blend)) return false;
    const Vertex* v = &vertices_[call.firstVertex];
    for (int i = 0; i < 4; ++i)
        if (v[i].color.a < 1.0f) return false;
    // Corners in quadIndices order: top-left, top-right, bottom-left, bottom-right.
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[2].position.x || v[1].position.x != v[3].position.x)
        return false;
    if (!call.image->look().opaque) return false;
    const Rect& b = call.bounds;
    *cover = {b.minX() + kCoverInset, b.minY() + kCoverInset, b.size.width - 2 * kCoverInset,
              b.size.height - 2 * kCoverInset};
    return cover->size.width > 0.0f && cover->size.height > 0.0f;
}

// A picture of one colour, drawn as that colour.
void DrawList::flatten(const Call& call) {
    const uint8_t* c = call.image->look().colour;
    for (int i = 0; i < call.vertexCount; ++i) {
        Color4F& k = vertices_[call.firstVertex + static_cast<size_t>(i)].color;
        k = {k.r * c[0] / 255.0f, k.g * c[1] / 255.0f, k.b * c[2] / 255.0f, k.a * c[3] / 255.0f};
    }
}

void DrawList::drawVisible(Renderer& renderer, Size frame) {
    // From the top down, so every call meets the covers drawn after it.
    visible_.assign(calls_.size(), false);
    covers_.clear();
    hidden_ = 0;
    for (size_t i = calls_.size(); i-- > 0;) {
        const Call& call = calls_[i];
        bool hidden = offFrame(call.bounds, frame) ||
                      std::any_of(covers_.begin(), covers_.end(),
                                  [&](const Rect& c) { return inside(call.bounds, c); });
        visible_[i] = !hidden;
        if (hidden) {
            ++hidden_;
            continue;
        }
        Rect cover;
        if (covers_.size() < kMostCovers && hides(call, &cover)) covers_.push_back(cover);
    }
    renderer.beginFrame();
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (!visible_[i]) continue;
        const Call& call = calls_[i];
        const Image* image = call.image;
        if (image && image->look().uniform) {
            flatten(call);
            image = nullptr;
        }
        renderer.drawTriangles(image, &vertices_[call.firstVertex], call.vertexCount,
                               &indices_[call.firstIndex], call.indexCount, call.blend);
    }
    renderer.endFrame();
}

}  // namespace engine
