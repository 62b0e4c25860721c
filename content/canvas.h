// An RGBA picture with anti-aliased filled shapes, drawn through a movable frame.
//
// Shapes are given in the current frame, which starts as the picture's own space: units are
// pixels, the origin is the bottom-left corner and y grows upwards, as on the game's canvas.
// translate/rotate/scale move the frame; save/restore keep it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1
};

Color rgb(int hex, float alpha = 1.0f);  // rgb(0xff8800)
Color mix(Color a, Color b, float t);    // t 0 gives a, 1 gives b
Color lighter(Color c, float t);         // towards white
Color darker(Color c, float t);          // towards black
Color withAlpha(Color c, float alpha);
Color hueColor(float hue, float saturation, float value);  // hue in turns 0..1

struct Vec {
    float x = 0, y = 0;
};

using Polygon = std::vector<Vec>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows top to bottom

    // ---- the frame ----
    void save();
    void restore();
    void translate(float dx, float dy);
    void rotate(float degreesCounterClockwise);
    void scale(float sx, float sy);
    float unitInPixels() const;  // how many pixels one unit of the frame spans

    // ---- shapes ----
    void fill(Color c);  // the whole picture, ignoring the frame and clip
    void polygon(const Polygon& points, Color c);
    void rect(float x, float y, float w, float h, Color c);
    void roundRect(float x, float y, float w, float h, float radius, Color c);
    void ellipse(float cx, float cy, float rx, float ry, Color c);
    void circle(float cx, float cy, float r, Color c) { ellipse(cx, cy, r, r, c); }
    void ring(float cx, float cy, float r, float width, Color c);
    void line(Vec a, Vec b, float width, Color c);  // with round ends
    void polyline(const Polygon& points, float width, Color c);
    void star(float cx, float cy, float outer, float inner, int points, Color c,
              float turnDegrees = 0);
    void heart(float cx, float cy, float size, Color c);

    // Limits the following shapes to the inside of `points` (in the current frame) and of every
    // clip pushed before, until the matching popClip.
    void pushClip(const Polygon& points);
    void popClip();

    // Text in the picture's own pixel space: (x, y) is the top-left corner, y down.
    void text(const std::string& s, float x, float y, float pixelsPerUnit, Color c);
    static float textWidth(const std::string& s);  // in font units

    // Shape outlines, for callers that combine them (clip masks, rings of polygons).
    static Polygon ellipsePoints(float cx, float cy, float rx, float ry, int segments);
    static Polygon roundRectPoints(float x, float y, float w, float h, float radius);

  private:
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx
        Vec apply(Vec p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };

    void fillPixelPolygon(const Polygon& pixelPoints, Color c);
    void blend(int x, int y, Color c, float coverage);
    int segmentsFor(float radiusUnits) const;

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    Affine frame_;
    std::vector<Affine> saved_;
    std::vector<float> clip_;  // coverage per pixel, empty when nothing is clipped
    std::vector<std::vector<float>> savedClips_;
};

}  // namespace content
