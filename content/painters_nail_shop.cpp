// Level 2, nail shop: the hand with its five nails and their decoration layers, the finger
// close-up, and the item thumbnails.
//
// Every layer of a finger is drawn around that finger's point and turned along the finger, so
// nail, polish, pattern, tip and sticker pictures stack exactly on the hand picture.
#include <algorithm>
#include <cmath>
#include <optional>

#include "content/painters.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kWhite = rgb(0xffffff);

// ---- the hand ----

const Vec kPalm = {640, 250};
const Vec kHandPoint = {655.764771f, 342.069305f};

// How the thumb bends: out of the palm to its joint, then up to its tip, with its nail drawn
// pointing up around `nailDrawn`, a little inside the point its nail pictures stand on. The thumb
// lies beside the buttons at the right edge, and this keeps every part of it, nail and
// decorations included, clear of their boxes.
struct Bend {
    Vec joint;
    Vec tip;
    Vec nailDrawn;
};

struct FingerRow {
    Vec nail;     // where its nail pictures stand
    Vec sticker;  // where its sticker picture stands
    float width;  // of the finger
    float nailWidth;
    // The thumb's; the other fingers run straight from the palm out past their nails.
    std::optional<Bend> bend;
};

const FingerRow kFingers[] = {
    {{775.567688f, 561.708008f}, {773.567688f, 556.708008f}, 58, 26, std::nullopt},
    {{653.768066f, 617.616028f}, {651.768066f, 612.616028f}, 60, 27, std::nullopt},
    {{541.951965f, 579.678406f}, {539.951965f, 574.678406f}, 58, 26, std::nullopt},
    {{397.190125f, 440.906708f}, {397.190125f, 435.906708f}, 50, 22, std::nullopt},
    {{908.349243f, 302.13501f},
     {900.349243f, 302.13501f},
     36,
     18,
     Bend{{884, 250}, {895, 320}, {903, 304}}},
};

const FingerRow& fingerFor(const Picture& pic) {
    return kFingers[itemNumber(pic, "finger", 1, 5) - 1];
}

// The direction its nail points, in degrees: from the palm out to the nail, or up for the thumb.
float fingerAngle(const FingerRow& finger) {
    if (finger.bend) return 90;
    return std::atan2(finger.nail.y - kPalm.y, finger.nail.x - kPalm.x) * 180 / kPi;
}

// Where its nail is drawn.
Vec nailDrawn(const FingerRow& finger) {
    return finger.bend ? finger.bend->nailDrawn : finger.nail;
}

// From the palm's edge out to `to`.
Vec palmEdgeTowards(Vec to) {
    float a = std::atan2(to.y - kPalm.y, to.x - kPalm.x);
    return {kPalm.x + std::cos(a) * 90, kPalm.y + std::sin(a) * 90};
}

const int kSkins[] = {0xffe0bd, 0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524};

Color skinColor(const Picture& pic) {
    return rgb(kSkins[itemNumber(pic, "skin", 1, 5) - 1]);
}

void paintNailHand(Canvas& c, const Picture& pic) {
    Color skin = skinColor(pic);
    Color outline = darker(skin, 0.3f);
    c.save();
    c.translate(-(kHandPoint.x - pic.w() / 2), -(kHandPoint.y - pic.h() / 2));
    for (int pass = 0; pass < 2; ++pass) {
        float grow = pass == 0 ? 5 : 0;
        Color col = pass == 0 ? outline : skin;
        c.roundRect(520 - grow, -80, 220 + 2 * grow, 280, 60, col);  // the wrist, off the foot
        c.ellipse(kPalm.x, kPalm.y, 200 + grow, 165 + grow, col);
        for (const FingerRow& f : kFingers) {
            if (f.bend) {
                c.line(palmEdgeTowards(f.bend->joint), f.bend->joint, f.width + 2 * grow, col);
                c.line(f.bend->joint, f.bend->tip, f.width + 2 * grow, col);
                continue;
            }
            float a = fingerAngle(f) * kPi / 180;
            Vec dir = {std::cos(a), std::sin(a)};
            Vec base = {kPalm.x + dir.x * 90, kPalm.y + dir.y * 90};
            Vec tip = {f.nail.x + dir.x * 14, f.nail.y + dir.y * 14};
            c.line(base, tip, f.width + 2 * grow, col);
        }
    }
    c.restore();
}

// ---- nail outlines ----

// The nail of `shape` (1 round, 2 square, 3 oval, 4 almond, 5 pointed) around the origin, its
// tip towards +y: a body of the given width and length centred on the origin, and a tip that
// reaches beyond it by an amount that depends on the shape.
Polygon nailOutline(int shape, float width, float body) {
    const float tipFactor[] = {0.5f, 0.22f, 0.75f, 0.85f, 1.0f};
    float tip = width * tipFactor[shape - 1];
    float half = width / 2;
    float bottomY = -body / 2 + width * 0.3f;
    float topY = body / 2;
    Polygon pts;
    constexpr int kSteps = 20;
    for (int i = 0; i <= kSteps; ++i) {  // the rounded cuticle end
        float t = kPi + kPi * i / kSteps;
        pts.push_back({half * std::cos(t), bottomY + width * 0.3f * std::sin(t)});
    }
    for (int i = 0; i <= kSteps; ++i) {  // the free edge, from right to left
        float t = kPi * i / kSteps;
        float s = std::sin(t);
        float x = half * std::cos(t);
        float y = topY + tip * s;
        // sin(pi) in floats is a hair below zero, and a fractional power of that is no number.
        if (shape == 2) y = topY + tip * std::pow(std::max(s, 0.0f), 0.15f);
        if (shape == 4) x *= 1 - 0.55f * s * s;
        if (shape == 5) x *= 1 - 0.9f * s;
        pts.push_back({x, y});
    }
    return pts;
}

// ---- decorations, drawn inside a nail of the given width centred on the origin ----

void patternLayer(Canvas& c, int item, float width) {
    Color ink = paletteColor(item + 6);
    float step = width / 3.2f;
    switch ((item - 1) % 5) {
        case 0:
            for (float y = -width * 2; y < width * 2; y += step) {
                for (float x = -width; x < width; x += step)
                    c.circle(x, y, step * 0.22f, ink);
            }
            break;
        case 1:
            for (float x = -width * 2; x < width * 2; x += step * 1.4f) {
                c.line({x, -width * 2}, {x + width * 2, width * 2}, step * 0.4f, ink);
            }
            break;
        case 2:
            for (float y = -width; y < width * 2; y += step * 1.5f)
                c.heart(0, y, step * 1.1f, ink);
            break;
        case 3:
            for (float y = -width; y < width * 2; y += step * 1.5f) {
                c.star((static_cast<int>(y / step) % 2) * step * 0.6f, y, step * 0.6f, step * 0.25f,
                       5, ink);
            }
            break;
        default:
            for (float y = -width * 2; y < width * 2; y += step * 1.2f) {
                Polygon zig;
                for (int k = -6; k <= 6; ++k)
                    zig.push_back({k * step * 0.5f, y + (k % 2) * step * 0.4f});
                c.polyline(zig, step * 0.25f, ink);
            }
    }
}

void tipLayer(Canvas& c, int item, float width, float body) {
    Color ink = paletteColor(item + 2);
    float from = body * 0.28f;
    switch ((item - 1) % 3) {
        case 0:
            c.rect(-width, from, width * 2, width * 2, ink);
            break;
        case 1:
            c.polygon({{-width, from + width * 0.5f},
                       {0, from - width * 0.1f},
                       {width, from + width * 0.5f},
                       {width, from + width * 2},
                       {-width, from + width * 2}},
                      ink);
            break;
        default:
            c.ellipse(0, from + width * 1.1f, width, width * 1.1f, ink);
            for (int k = -1; k <= 1; ++k)
                c.circle(k * width * 0.3f, from - width * 0.05f, width * 0.07f, ink);
    }
    c.rect(-width, from - 1, width * 2, width * 0.06f + 1, withAlpha(kWhite, 0.6f));
}

void stickerShape(Canvas& c, int item, float size) {
    Color ink = paletteColor(item + 3);
    switch ((item - 1) % 5) {
        case 0:
            c.star(0, 0, size / 2, size / 4.5f, 5, ink);
            break;
        case 1:
            c.heart(0, 0, size, ink);
            break;
        case 2:
            for (int k = 0; k < 5; ++k) {
                float a = kPi / 2 + k * 2 * kPi / 5;
                c.circle(std::cos(a) * size * 0.24f, std::sin(a) * size * 0.24f, size * 0.2f, ink);
            }
            c.circle(0, 0, size * 0.15f, rgb(0xffd166));
            break;
        case 3:
            c.polygon({{0, size / 2}, {size * 0.35f, 0}, {0, -size / 2}, {-size * 0.35f, 0}}, ink);
            c.polygon({{0, size * 0.3f}, {size * 0.15f, 0}, {0, -size * 0.1f}},
                      withAlpha(kWhite, 0.6f));
            break;
        default:
            c.polygon({{0, 0}, {-size / 2, size * 0.3f}, {-size / 2, -size * 0.3f}}, ink);
            c.polygon({{0, 0}, {size / 2, size * 0.3f}, {size / 2, -size * 0.3f}}, ink);
            c.circle(0, 0, size * 0.12f, darker(ink, 0.3f));
    }
}

const int kPolishes[] = {0xe63946, 0xff70a6, 0x9b5de5, 0x1982c4, 0xe9c46a, 0x2a9d8f};

// One layer of a nail of `width` and `body` length around the origin.
void nailLayer(Canvas& c, const Picture& pic, const std::string& layer, int shape, float width,
               float body) {
    Polygon outline = nailOutline(shape, width, body);
    if (layer == "shape") {
        c.polygon(nailOutline(shape, width + 3, body + 3), rgb(0xd08c8c));
        c.polygon(outline, rgb(0xffe3e3));
        c.ellipse(0, -body / 2 + width * 0.3f, width * 0.38f, width * 0.2f, rgb(0xfff5f5));
        return;
    }
    if (layer == "overlay") {
        Polygon closed = outline;
        closed.push_back(outline.front());
        c.polyline(closed, std::max(2.0f, width * 0.05f), rgb(0xc9184a));
        c.ellipse(-width * 0.22f, 0, width * 0.08f, body * 0.3f, withAlpha(kWhite, 0.55f));
        return;
    }
    if (pic.p().integer("withnail", 0) == 1) c.polygon(outline, rgb(0xffe3e3));
    if (layer == "polish") {
        Color polish = rgb(kPolishes[itemNumber(pic, "index", 1, 6) - 1]);
        c.polygon(outline, polish);
        c.ellipse(-width * 0.2f, body * 0.05f, width * 0.08f, body * 0.25f,
                  withAlpha(kWhite, 0.45f));
        return;
    }
    if (layer == "sticker") {
        stickerShape(c, itemNumber(pic, "index", 1, 15), width * 0.75f);
        return;
    }
    c.pushClip(outline);
    if (layer == "pattern") {
        patternLayer(c, itemNumber(pic, "index", 1, 15), width);
    } else if (layer == "tip") {
        tipLayer(c, itemNumber(pic, "index", 1, 15), width, body);
    } else {
        c.popClip();
        throw PaintError("unknown nail layer '" + layer + "'");
    }
    c.popClip();
}

void paintSticker(Canvas& c, const Picture& pic) {
    c.save();
    c.translate(pic.w() / 2, pic.h() / 2);
    stickerShape(c, itemNumber(pic, "index", 1, 15), std::min(pic.w(), pic.h()) * 0.9f);
    c.restore();
}

// A layer of one nail on the hand: finger=F shape=S layer=... (index=N for decorations).
// Stickers are the same on every nail shape and stand at the finger's sticker point.
void paintHandNail(Canvas& c, const Picture& pic) {
    const FingerRow& finger = fingerFor(pic);
    std::string layer = pic.p().text("layer");
    if (layer == "sticker") {
        paintSticker(c, pic);
        return;
    }
    c.save();
    c.translate(-(finger.nail.x - pic.w() / 2), -(finger.nail.y - pic.h() / 2));
    const Vec at = nailDrawn(finger);
    c.translate(at.x, at.y);
    c.rotate(fingerAngle(finger) - 90);
    nailLayer(c, pic, layer, itemNumber(pic, "shape", 1, 5), finger.nailWidth,
              finger.nailWidth * 1.15f);
    c.restore();
}

// ---- the close-up ----

const Vec kBigNailPoint = {650.77301f, 415.947754f};
const Vec kBigFingerPoint = {655.764771f, 259.205597f};
constexpr float kBigNailWidth = 100;
constexpr float kBigNailBody = 115;

void paintBigFinger(Canvas& c, const Picture& pic) {
    Color skin = skinColor(pic);
    c.save();
    c.translate(-(kBigFingerPoint.x - pic.w() / 2), -(kBigFingerPoint.y - pic.h() / 2));
    float x = kBigNailPoint.x;
    c.roundRect(x - 88, -40, 176, 560, 86, darker(skin, 0.3f));
    c.roundRect(x - 82, -40, 164, 554, 80, skin);
    c.line({x - 40, 250}, {x + 40, 250}, 4, darker(skin, 0.18f));
    c.line({x - 34, 230}, {x + 34, 230}, 4, darker(skin, 0.18f));
    c.restore();
}

// A layer of the close-up nail: layer=shape|overlay|polish|pattern|tip|sticker.
void paintBigNail(Canvas& c, const Picture& pic) {
    c.save();
    c.translate(-(kBigNailPoint.x - pic.w() / 2), -(kBigNailPoint.y - pic.h() / 2));
    c.translate(kBigNailPoint.x, kBigNailPoint.y);
    std::string layer = pic.p().text("layer");
    int shape = layer == "sticker" ? 1 : itemNumber(pic, "shape", 1, 5);
    nailLayer(c, pic, layer, shape, kBigNailWidth, kBigNailBody);
    c.restore();
}

// ---- item pictures for the thumbnails ----

void paintPolishBottle(Canvas& c, const Picture& pic) {
    Color polish = rgb(kPolishes[itemNumber(pic, "index", 1, 6) - 1]);
    float w = pic.w(), h = pic.h();
    c.roundRect(w * 0.15f, 0, w * 0.7f, h * 0.6f, w * 0.2f, darker(polish, 0.3f));
    c.roundRect(w * 0.19f, h * 0.03f, w * 0.62f, h * 0.54f, w * 0.17f, polish);
    c.roundRect(w * 0.3f, h * 0.08f, w * 0.12f, h * 0.4f, w * 0.06f, withAlpha(kWhite, 0.45f));
    c.roundRect(w * 0.32f, h * 0.58f, w * 0.36f, h * 0.4f, w * 0.06f, rgb(0x343a40));
}

}  // namespace

void addNailShopPainters(PainterTable& table) {
    table["nailhand"] = paintNailHand;
    table["handnail"] = paintHandNail;
    table["bigfinger"] = paintBigFinger;
    table["bignail"] = paintBigNail;
    table["polishbottle"] = paintPolishBottle;
    table["sticker"] = paintSticker;
}

}  // namespace content
