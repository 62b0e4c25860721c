/*
 * Draws filled vector shapes with soft edges into an RGBA pixel buffer held in memory. A shape
 * method builds an outline in user units, the current frame maps it to pixels, rasterize turns it
 * into coverage per pixel, and blend lays the colour over what is there. Text takes a shorter
 * path, handing pixel-space boxes straight to the rasterizer. The frame and the clip are state
 * shared by the calls that follow, each with its own stack, so save and restore leave the clip
 * alone. Later drawing covers earlier drawing.
 */
#include "content/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The font header is a set of static functions; the ones we do not call would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

using Contours = std::vector<Polygon>;
using CoverageSink = std::function<void(int x, int y, float coverage)>;

// Even-odd coverage of pixel-space contours, four sub-rows per pixel row and exact spans.
void rasterize(const Contours& contours, int width, int height, const CoverageSink& sink) {
    float minY = 1e30f, maxY = -1e30f, minX = 1e30f, maxX = -1e30f;
    for (const Polygon& contour : contours) {
        for (const Vec& p : contour) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    // With no points at all the bounds keep their starting values, so minimum exceeds maximum and
    // nothing is drawn.
    if (minY > maxY) return;
    int rowFrom = std::max(0, static_cast<int>(std::floor(minY)));
    int rowTo = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    int colFrom = std::max(0, static_cast<int>(std::floor(minX)));
    int colTo = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    if (colFrom > colTo) return;
    std::vector<float> row(static_cast<size_t>(colTo - colFrom + 1));
    std::vector<float> crossings;
    constexpr int kSubRows = 4;
    for (int y = rowFrom; y <= rowTo; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            // Samples sit at the middle of each quarter row: y + 0.125, 0.375, 0.625 and 0.875.
            float sy = y + (s + 0.5f) / kSubRows;
            crossings.clear();
            for (const Polygon& contour : contours) {
                for (size_t i = 0, n = contour.size(); i < n; ++i) {
                    const Vec& p = contour[i];
                    const Vec& q = contour[(i + 1) % n];
                    // Counting one end as inside and the other as outside makes a corner lying
                    // exactly on the sample line count once where the outline passes through, so
                    // crossings stay paired. It also skips level edges, which would divide by zero
                    // below.
                    if ((p.y <= sy) == (q.y <= sy)) continue;
                    crossings.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings pair up as entry and exit. A span from 2.25 to 4.5 adds 0.75, 1 and
            // 0.5 to pixels 2, 3 and 4, each divided by four for the sub-row.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                float x0 = std::max(crossings[k], static_cast<float>(colFrom));
                float x1 = std::min(crossings[k + 1], static_cast<float>(colTo + 1));
                for (int x = static_cast<int>(std::floor(x0)); x < x1 && x <= colTo; ++x) {
                    float overlap = std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x));
                    if (overlap > 0) row[static_cast<size_t>(x - colFrom)] += overlap / kSubRows;
                }
            }
        }
        for (int x = colFrom; x <= colTo; ++x) {
            float coverage = row[static_cast<size_t>(x - colFrom)];
            // Drops rounding dust and caps sums that rounding has pushed just above 1.
            if (coverage > 0.002f) sink(x, y, std::min(1.0f, coverage));
        }
    }
}

}  // namespace

// ---- colours ---------------------------------------------------------------------------------

Color rgb(int hex, float alpha) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
            alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The white target carries the colour's own alpha, so mixing towards it changes only the
// brightness, not the opacity.
Color lighter(Color c, float t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Color darker(Color c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Hue is counted in whole turns and wraps, so 1.25 equals 0.25. That gives h = 1.5, sector 1 and f
// = 0.5: green at full value, red halfway down its slope, blue at the floor p.
Color hueColor(float hue, float saturation, float value) {
    float h = (hue - std::floor(hue)) * 6.0f;
    // A tiny negative hue can round up to a full turn, making h exactly 6; the remainder brings it
    // back to sector 0.
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation);
    float q = value * (1 - saturation * f);
    float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p, 1};
        case 1:
            return {q, value, p, 1};
        case 2:
            return {p, value, t, 1};
        case 3:
            return {p, q, value, 1};
        case 4:
            return {t, p, value, 1};
        default:
            return {value, p, q, 1};
    }
}

// ---- canvas ----------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {
    // Flips the y axis so that user units start at the bottom left with y up, while pixel rows run
    // down from the top: user y = 0 lands on pixel y = height.
    frame_.d = -1;
    frame_.ty = static_cast<float>(height);
}

void Canvas::save() {
    saved_.push_back(frame_);
}

void Canvas::restore() {
    if (saved_.empty()) return;
    frame_ = saved_.back();
    saved_.pop_back();
}

// The offset is in current user units, so after scale(2, 2) a move of 10 shifts the origin by 20
// pixels.
void Canvas::translate(float dx, float dy) {
    frame_.tx += frame_.a * dx + frame_.c * dy;
    frame_.ty += frame_.b * dx + frame_.d * dy;
}

// Turns the axes about the current origin, counter-clockwise while y points up. The copy is needed
// because each new term reads old values that the lines before have overwritten.
void Canvas::rotate(float degrees) {
    float r = degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Affine f = frame_;
    frame_.a = f.a * cs + f.c * sn;
    frame_.b = f.b * cs + f.d * sn;
    frame_.c = -f.a * sn + f.c * cs;
    frame_.d = -f.b * sn + f.d * cs;
}

void Canvas::scale(float sx, float sy) {
    frame_.a *= sx;
    frame_.b *= sx;
    frame_.c *= sy;
    frame_.d *= sy;
}

// Square root of the frame's area factor, so an uneven scale gives the geometric mean: scale(4, 1)
// counts as 2.
float Canvas::unitInPixels() const {
    return std::sqrt(std::fabs(frame_.a * frame_.d - frame_.b * frame_.c));
}

// Gives larger curves more sides, within 12 to 160: a radius of 50 pixels gets 60.
int Canvas::segmentsFor(float radiusUnits) const {
    float pixels = radiusUnits * unitInPixels();
    return std::max(12, std::min(160, static_cast<int>(pixels * 1.2f)));
}

void Canvas::fill(Color c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            blend(x, y, c, 1.0f);
    }
}

// Source-over for colours not multiplied by their alpha. Half-opaque red on an empty pixel stores
// full red at alpha 0.5, since the division by oa undoes the weighting. The early return keeps oa
// above zero. There is no bounds check, so x and y must lie on the canvas; fill and rasterize keep
// to that.
void Canvas::blend(int x, int y, Color c, float coverage) {
    size_t at = (static_cast<size_t>(y) * width_ + x);
    if (!clip_.empty()) coverage *= clip_[at];
    float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    uint8_t* px = &pixels_[at * 4];
    float da = px[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    auto channel = [&](float src, uint8_t dst) {
        float v = (src * sa + dst / 255.0f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
    };
    px[0] = channel(c.r, px[0]);
    px[1] = channel(c.g, px[1]);
    px[2] = channel(c.b, px[2]);
    px[3] = static_cast<uint8_t>(std::lround(clamp01(oa) * 255.0f));
}

void Canvas::fillPixelPolygon(const Polygon& pixelPoints, Color c) {
    rasterize({pixelPoints}, width_, height_,
              [&](int x, int y, float coverage) { blend(x, y, c, coverage); });
}

void Canvas::polygon(const Polygon& points, Color c) {
    if (points.size() < 3) return;
    Polygon px;
    px.reserve(points.size());
    for (const Vec& p : points)
        px.push_back(frame_.apply(p));
    fillPixelPolygon(px, c);
}

void Canvas::rect(float x, float y, float w, float h, Color c) {
    polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
}

Polygon Canvas::roundRectPoints(float x, float y, float w, float h, float radius) {
    // A radius over half the shorter side would make the corners overlap: a 100 by 20 box asked
    // for 50 gets 10, a capsule.
    radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    Polygon pts;
    const Vec centres[4] = {{x + w - radius, y + radius},
                            {x + w - radius, y + h - radius},
                            {x + radius, y + h - radius},
                            {x + radius, y + radius}};
    constexpr int kSteps = 10;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= kSteps; ++i) {
            float t = start + (kPi / 2) * i / kSteps;
            pts.push_back({centres[corner].x + radius * std::cos(t),
                           centres[corner].y + radius * std::sin(t)});
        }
    }
    return pts;
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Color c) {
    polygon(roundRectPoints(x, y, w, h, radius), c);
}

Polygon Canvas::ellipsePoints(float cx, float cy, float rx, float ry, int segments) {
    Polygon pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * i / segments;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return pts;
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Color c) {
    polygon(ellipsePoints(cx, cy, rx, ry, segmentsFor(std::max(rx, ry))), c);
}

// Both circles go into one rasterize call, so the even-odd rule leaves the inner one as a hole.
void Canvas::ring(float cx, float cy, float r, float width, Color c) {
    int n = segmentsFor(r);
    Contours contours{{}, {}};
    for (const Vec& p : ellipsePoints(cx, cy, r + width / 2, r + width / 2, n)) {
        contours[0].push_back(frame_.apply(p));
    }
    for (const Vec& p : ellipsePoints(cx, cy, r - width / 2, r - width / 2, n)) {
        contours[1].push_back(frame_.apply(p));
    }
    rasterize(contours, width_, height_,
              [&](int x, int y, float coverage) { blend(x, y, c, coverage); });
}

// Builds a capsule: a half circle round b, then one round a, with the straight sides formed by
// joining them. The ends therefore reach width / 2 beyond the two points.
void Canvas::line(Vec a, Vec b, float width, Color c) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float r = width / 2;
    if (len < 1e-4f) {
        circle(a.x, a.y, r, c);
        return;
    }
    float angle = std::atan2(dy, dx);
    int steps = std::max(6, segmentsFor(r) / 2);
    Polygon pts;
    for (int i = 0; i <= steps; ++i) {
        float t = angle - kPi / 2 + kPi * i / steps;
        pts.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
    }
    for (int i = 0; i <= steps; ++i) {
        float t = angle + kPi / 2 + kPi * i / steps;
        pts.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    polygon(pts, c);
}

// Segments are blended one by one, their round ends filling the joints, and the last point is not
// joined to the first.
void Canvas::polyline(const Polygon& points, float width, Color c) {
    for (size_t i = 0; i + 1 < points.size(); ++i)
        line(points[i], points[i + 1], width, c);
}

void Canvas::star(float cx, float cy, float outer, float inner, int points, Color c,
                  float turnDegrees) {
    Polygon pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Starts straight up in y-up units and alternates outer and inner corners; five points
        // give ten corners 36 degrees apart.
        float t = kPi / 2 + turnDegrees * kPi / 180 + kPi * i / points;
        pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    polygon(pts, c);
}

void Canvas::heart(float cx, float cy, float size, Color c) {
    Polygon pts;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        float t = 2 * kPi * i / kSteps;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve is 32 wide and runs from y = -17 to about 12, so adding 2 roughly centres it
        // and dividing by 34 keeps it within size.
        pts.push_back({cx + x * size / 34, cy + (y + 2) * size / 34});
    }
    polygon(pts, c);
}

// Stores the clip as a coverage mask in pixels, so later frame changes do not move it. Multiplying
// by the mask in force makes nested clips intersect, with soft edges: 0.5 inside 0.5 gives 0.25.
// An empty clip_ means no clipping, whereas a mask of zeros hides everything.
void Canvas::pushClip(const Polygon& points) {
    savedClips_.push_back(clip_);
    std::vector<float> mask(static_cast<size_t>(width_) * height_, 0.0f);
    Polygon px;
    for (const Vec& p : points)
        px.push_back(frame_.apply(p));
    rasterize({px}, width_, height_, [&](int x, int y, float coverage) {
        mask[static_cast<size_t>(y) * width_ + x] = coverage;
    });
    if (!clip_.empty()) {
        for (size_t i = 0; i < mask.size(); ++i)
            mask[i] *= clip_[i];
    }
    clip_ = std::move(mask);
}

void Canvas::popClip() {
    if (savedClips_.empty()) return;
    clip_ = std::move(savedClips_.back());
    savedClips_.pop_back();
}

float Canvas::textWidth(const std::string& s) {
    std::string copy = s;
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

// Here x and y are canvas pixels with y down, and the frame is not applied, though the clip still
// is. The font emits quads at its own scale, which pixelsPerUnit enlarges.
void Canvas::text(const std::string& s, float x, float y, float pixelsPerUnit, Color c) {
    std::string copy = s;
    std::vector<char> buffer(copy.size() * 300 + 64);
    unsigned char colour[4] = {255, 255, 255, 255};
    int quads = stb_easy_font_print(0, 0, copy.data(), colour, buffer.data(),
                                    static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const float* quad = v + q * 16;  // four vertices of x, y, z, colour
        // Vertices 0 and 2 are opposite corners, which is enough for an upright box.
        float x0 = quad[0], y0 = quad[1], x1 = quad[8], y1 = quad[9];
        float left = x + std::min(x0, x1) * pixelsPerUnit;
        float right = x + std::max(x0, x1) * pixelsPerUnit;
        float top = y + std::min(y0, y1) * pixelsPerUnit;
        float bottom = y + std::max(y0, y1) * pixelsPerUnit;
        fillPixelPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, c);
    }
}

}  // namespace content
