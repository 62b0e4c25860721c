// Buttons, arrows, hint hands, hit dots, panels, banners, tool icons and thumbnails.
#include <algorithm>
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

const Color kInk = rgb(0x3a2a4a);
const Color kWhite = rgb(0xffffff);

// ---- glyphs, drawn in a 100 x 100 box centred on (50, 50) ----

void glyphHome(Canvas& c, Color ink) {
    c.polygon({{18, 50}, {50, 80}, {82, 50}}, ink);
    c.rect(28, 20, 44, 32, ink);
    // The door is white whatever the ink, so it stays visible on a dark house.
    c.rect(44, 20, 12, 18, withAlpha(kWhite, 0.9f));
}

void glyphNext(Canvas& c, Color ink) {
    c.rect(20, 42, 34, 16, ink);
    c.polygon({{50, 24}, {80, 50}, {50, 76}}, ink);
}

void glyphRestart(Canvas& c, Color ink) {
    Polygon arc;
    for (int i = 0; i <= 24; ++i) {
        // Sweeps 280 degrees, from 60 to 340, in 24 steps. The open 80 degrees make room for the
        // arrowhead, which sits around the arc's first point at about (62, 71).
        float t = (60 + 280.0f * i / 24) * 3.14159265f / 180;
        arc.push_back({50 + 24 * std::cos(t), 50 + 24 * std::sin(t)});
    }
    c.polyline(arc, 10, ink);
    c.polygon({{50, 72}, {74, 82}, {70, 58}}, ink);
}

void glyphNote(Canvas& c, Color ink) {
    c.ellipse(36, 30, 12, 9, ink);
    c.ellipse(66, 38, 12, 9, ink);
    c.line({46, 30}, {46, 76}, 6, ink);
    c.line({76, 38}, {76, 84}, 6, ink);
    c.line({46, 76}, {76, 84}, 8, ink);
}

void glyphMusicOff(Canvas& c, Color ink) {
    // Reuses the note in a fainter ink so that the red stroke, which ignores `ink`, stands out.
    glyphNote(c, withAlpha(ink, 0.55f));
    c.line({22, 22}, {80, 80}, 9, rgb(0xd62828));
}

void glyphGear(Canvas& c, Color ink) {
    c.star(50, 50, 34, 26, 8, ink);
    // The disc has the star's inner radius, so it fills the valleys and only the tips remain as
    // teeth.
    c.circle(50, 50, 26, ink);
    c.circle(50, 50, 11, kWhite);
}

void glyphClose(Canvas& c, Color ink) {
    c.line({30, 30}, {70, 70}, 12, ink);
    c.line({30, 70}, {70, 30}, 12, ink);
}

void glyphPlay(Canvas& c, Color ink) {
    c.polygon({{36, 24}, {78, 50}, {36, 76}}, ink);
}

void glyphMore(Canvas& c, Color ink) {
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col)
            c.roundRect(26 + col * 26, 26 + row * 26, 20, 20, 5, ink);
    }
}

void glyphStar(Canvas& c, Color ink) {
    c.star(50, 50, 34, 15, 5, ink);
}

void glyphCheck(Canvas& c, Color ink) {
    c.line({26, 50}, {44, 32}, 12, ink);
    c.line({44, 32}, {76, 70}, 12, ink);
}

void glyphCheckAll(Canvas& c, Color ink) {
    c.line({18, 52}, {32, 38}, 9, ink);
    c.line({32, 38}, {54, 66}, 9, ink);
    c.line({44, 46}, {58, 32}, 9, ink);
    c.line({58, 32}, {84, 68}, 9, ink);
}

void glyphUp(Canvas& c, Color ink) {
    // y grows upwards, so the apex at 70 is the top of the arrow; glyphDown is the same triangle
    // turned over.
    c.polygon({{22, 34}, {50, 70}, {78, 34}}, ink);
}
void glyphDown(Canvas& c, Color ink) {
    c.polygon({{22, 66}, {50, 30}, {78, 66}}, ink);
}

using Glyph = void (*)(Canvas&, Color);
// One table row ties a glyph's name to its drawing function and its usual face colour. The colour
// stays a plain 0xRRGGBB number here and passes through rgb() when a painter uses it.
struct GlyphRow {
    const char* name;
    Glyph draw;
    int colour;  // the button's face
};

// Both paintButton and paintArrow look names up here, so a new row serves both. The functions must
// draw within the 100 x 100 box, because drawGlyph scales by that size.
const GlyphRow kGlyphs[] = {
    {"home", glyphHome, 0x4cc9f0},
    {"next", glyphNext, 0x80ed99},
    {"restart", glyphRestart, 0xffb703},
    {"music_on", glyphNote, 0xb5e48c},
    {"music_off", glyphMusicOff, 0xadb5bd},
    {"settings", glyphGear, 0xcdb4db},
    {"close", glyphClose, 0xff6b6b},
    {"play", glyphPlay, 0x06d6a0},
    {"more", glyphMore, 0x90e0ef},
    {"star", glyphStar, 0xffd166},
    {"check", glyphCheck, 0x80ed99},
    {"check_all", glyphCheckAll, 0xf9c74f},
    {"up", glyphUp, 0xffc8dd},
    {"down", glyphDown, 0xffc8dd},
};

// Names must match exactly. The reference points into the static table and stays valid after the
// call. A missing name ends in a PaintError, and the callers do this lookup before they draw.
const GlyphRow& glyphFor(const Picture& pic) {
    std::string name = pic.p().text("glyph");
    for (const GlyphRow& row : kGlyphs) {
        if (name == row.name) return row;
    }
    throw PaintError("unknown glyph '" + name + "'");
}

// Draws `glyph` into the box (x, y, size, size) of the current frame.
void drawGlyph(Canvas& c, const GlyphRow& glyph, float x, float y, float size, Color ink) {
    // Translate comes before scale so that x and y stay in the caller's units. The save and
    // restore pair keeps both changes away from whatever is drawn next.
    c.save();
    c.translate(x, y);
    c.scale(size / 100, size / 100);
    glyph.draw(c, ink);
    c.restore();
}

// ---- painters ----

// A round button (or a pill when wider than tall) with its glyph.
void paintButton(Canvas& c, const Picture& pic) {
    const GlyphRow& glyph = glyphFor(pic);
    // The picture's `color` overrides the table's face colour; rim and face are both derived from
    // the result.
    Color face = paramColor(pic, "color", rgb(glyph.colour));
    float w = pic.w(), h = pic.h();
    // Half the shorter side as radius gives a circle for a square picture and rounded ends for any
    // other.
    float r = std::min(w, h) / 2;
    c.roundRect(1, 1, w - 2, h - 2, r - 1, darker(face, 0.45f));
    // The face leaves 4 of the dark rim below and 2 above, which makes the button look raised.
    c.roundRect(4, 5, w - 8, h - 8, r - 4, face);
    // A translucent gloss between 55 and 85 percent of the height, under the glyph.
    c.roundRect(w * 0.2f, h * 0.55f, w * 0.6f, h * 0.3f, h * 0.15f, withAlpha(kWhite, 0.35f));
    float size = std::min(w, h) * 0.62f;
    drawGlyph(c, glyph, (w - size) / 2, (h - size) / 2, size, kInk);
}

// A small arrow key for paging panels.
void paintArrow(Canvas& c, const Picture& pic) {
    const GlyphRow& glyph = glyphFor(pic);
    float w = pic.w(), h = pic.h();
    // Unlike a button, an arrow takes its colour from the table alone.
    c.roundRect(1, 1, w - 2, h - 2, h * 0.35f, darker(rgb(glyph.colour), 0.4f));
    c.roundRect(3, 4, w - 6, h - 7, h * 0.3f, rgb(glyph.colour));
    // Sized from the height only, so the width just adds room at the sides.
    float size = h * 0.9f;
    drawGlyph(c, glyph, (w - size) / 2, (h - size) / 2, size, kInk);
}

// A cartoon hand with the index finger out, pointing right before `dir` turns it.
void drawPointingHand(Canvas& c, Color skin) {
    Color outline = darker(skin, 0.45f);
    // Draws the whole hand `grow` wider on every side. The first pass in the dark colour is
    // covered by the second at normal size, leaving an outline 2.5 wide around the joined shape,
    // with no lines where finger and thumb meet the palm.
    auto shape = [&](float grow, Color col) {
        c.roundRect(6 - grow, 14 - grow, 42 + 2 * grow, 36 + 2 * grow, 12 + grow, col);
        c.line({40, 40}, {88, 40}, 13 + 2 * grow, col);  // index finger
        c.line({16, 18}, {34, 6}, 12 + 2 * grow, col);   // thumb
    };
    shape(2.5f, outline);
    shape(0, skin);
    // Three short strokes mark the folded fingers.
    for (int k = 0; k < 3; ++k)
        c.line({42, 18.0f + k * 9}, {52, 18.0f + k * 9}, 2, outline);
    c.roundRect(80, 36, 9, 8, 3, lighter(skin, 0.6f));  // nail
}

// The hand itself is 72 x 56 pointing sideways (56 x 72 pointing down) and stands at the edge of
// its picture that it points to: a picture longer than the hand puts the fingertip that far from
// its centre, which is where the game's hint points expect it (on what the hand shows).
constexpr float kHandLength = 72;
constexpr float kHandBreadth = 56;

void paintHand(Canvas& c, const Picture& pic) {
    std::string dir = pic.p().text("dir");
    // 999 stands for an unknown direction. The comparisons below are exact because these values
    // are whole numbers stored as floats, never computed ones.
    float angle = dir == "right" ? 0 : dir == "left" ? 180 : dir == "down" ? -90 : 999;
    if (angle == 999) throw PaintError("'dir=" + dir + "' (want left, right or down)");
    const bool sideways = angle == 0 || angle == 180;
    // The hand keeps its full size in a larger picture and is held to the picture's edges in a
    // smaller one.
    float w = std::min<float>(pic.w(), sideways ? kHandLength : kHandBreadth);
    float h = std::min<float>(pic.h(), sideways ? kHandBreadth : kHandLength);
    // In a picture 120 wide, a right hand gets left = 48 and its centre at 84; the finger's end
    // point then lies at 114, which is 54 from the picture's centre.
    float left = dir == "right" ? pic.w() - w : dir == "left" ? 0 : (pic.w() - w) / 2;
    // y grows upwards here: a hand pointing down stands at the bottom.
    float bottom = dir == "down" ? 0 : (pic.h() - h) / 2;
    c.save();
    // The calls act on the drawing in reverse: its middle (48, 30) moves to the origin, then it is
    // scaled, turned, and set down at the hand's centre. In another order the hand would turn
    // about the wrong point.
    c.translate(left + w / 2, bottom + h / 2);
    c.rotate(angle);
    // `box` is the extent along the finger and `other` the one across it, whichever way the hand
    // points.
    float box = (angle == 0 || angle == 180) ? w : h;
    float other = (angle == 0 || angle == 180) ? h : w;
    // Fits the 96 x 60 drawing without distortion. The full 72 x 56 hand gives min(0.75, 0.93) =
    // 0.75, and so does the one pointing down.
    float k = std::min(box / 96, other / 60);
    // Turning by 180 degrees alone would put the thumb on top; flipping y as well leaves a plain
    // left-right mirror with the thumb still below.
    c.scale(k, dir == "left" ? -k : k);  // the left hand is a mirror image
    c.translate(-48, -30);
    drawPointingHand(c, paramColor(pic, "color", rgb(0xffd3b0)));
    c.restore();
}

// A hit dot: a small round mark.
void paintDot(Canvas& c, const Picture& pic) {
    Color col = paramColor(pic, "color", rgb(0xff006e));
    // The shorter side sets the radius, so the dot stays round in an oblong picture.
    c.circle(pic.w() / 2, pic.h() / 2, std::min(pic.w(), pic.h()) / 2, col);
}

// A tall rounded panel with a rim, for tool columns, item desks and popup frames.
void paintPanel(Canvas& c, const Picture& pic) {
    Color face = paramColor(pic, "color", rgb(0xffe5ec));
    float w = pic.w(), h = pic.h();
    // `round` is a fraction of the shorter side, not a pixel count.
    float r = std::min(w, h) * pic.p().number("round", 0.18f);
    c.roundRect(0, 0, w, h, r, darker(face, 0.4f));
    c.roundRect(6, 6, w - 12, h - 12, r - 5, face);
    // The inner plate's radius shrinks with its inset but stops at 2. A panel 60 wide has r =
    // 10.8, and r - 14 would be negative.
    c.roundRect(16, 16, w - 32, h - 32, std::max(2.0f, r - 14), lighter(face, 0.35f));
}

// A ribbon with big text.
void paintBanner(Canvas& c, const Picture& pic) {
    Color face = paramColor(pic, "color", rgb(0xff8fab));
    std::string text = pic.p().text("text");
    float w = pic.w(), h = pic.h();
    // The two notched tails come first so that the body covers their inner ends.
    c.polygon({{0, h * 0.15f},
               {w * 0.12f, h * 0.5f},
               {0, h * 0.85f},
               {w * 0.2f, h * 0.85f},
               {w * 0.2f, h * 0.15f}},
              darker(face, 0.25f));
    c.polygon({{w, h * 0.15f},
               {w * 0.88f, h * 0.5f},
               {w, h * 0.85f},
               {w * 0.8f, h * 0.85f},
               {w * 0.8f, h * 0.15f}},
              darker(face, 0.25f));
    c.roundRect(w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f, h * 0.25f, darker(face, 0.4f));
    c.roundRect(w * 0.09f, h * 0.12f, w * 0.82f, h * 0.76f, h * 0.22f, face);
    // The font is 7 units high, so text is limited by 74 percent of the width or half the height,
    // whichever is tighter. At 600 x 100 with text 60 units wide that is min(7.4, 7.14) = 7.14.
    float scale = std::min(w * 0.74f / Canvas::textWidth(text), h * 0.5f / 7);
    float tw = Canvas::textWidth(text) * scale;
    float top = (h - 7 * scale) / 2;
    // A dark copy shifted by 0.6 of a font unit goes under the white text as its shadow.
    c.text(text, (w - tw) / 2 + scale * 0.6f, top + scale * 0.6f, scale, darker(face, 0.6f));
    c.text(text, (w - tw) / 2, top, scale, kWhite);
}

// ---- the nail shop's tool icons ----

void toolBackground(Canvas& c) {
    c.rect(18, 22, 64, 56, rgb(0x8ecae6));
    c.polygon({{18, 22}, {42, 52}, {60, 34}, {82, 56}, {82, 22}}, rgb(0x52b788));
    c.circle(66, 64, 7, rgb(0xffd166));
}

void toolSkin(Canvas& c) {
    const int tones[] = {0xffe0bd, 0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524};
    // The odd circles sit 10 higher, and with steps of 13 against a radius of 12 each one overlaps
    // the one before.
    for (int i = 0; i < 5; ++i)
        c.circle(24.0f + i * 13, 50.0f + (i % 2) * 10, 12, rgb(tones[i]));
}

void toolClipper(Canvas& c) {
    c.roundRect(20, 42, 62, 14, 6, rgb(0x9aa5b1));
    c.roundRect(24, 54, 56, 10, 5, rgb(0xc0c7cf));
    c.line({70, 56}, {82, 76}, 6, rgb(0x6c757d));
}

void toolFinger(Canvas& c) {
    c.roundRect(36, 16, 28, 68, 14, rgb(0xffd3b0));
    c.roundRect(40, 56, 20, 24, 9, rgb(0xff8fab));
}

void toolPolish(Canvas& c) {
    c.roundRect(30, 16, 40, 46, 10, rgb(0xe63946));
    c.roundRect(40, 60, 20, 26, 4, rgb(0x343a40));
}

void toolStamp(Canvas& c) {
    c.roundRect(24, 20, 52, 20, 6, rgb(0x9b5de5));
    c.rect(44, 40, 12, 20, rgb(0x6c757d));
    c.circle(50, 68, 14, rgb(0xf15bb5));
}

void toolTips(Canvas& c) {
    c.roundRect(32, 18, 36, 62, 16, rgb(0xffc8dd));
    c.roundRect(32, 58, 36, 22, 14, kWhite);
}

void toolStickers(Canvas& c) {
    c.star(38, 58, 18, 8, 5, rgb(0xffd166));
    c.heart(64, 36, 28, rgb(0xf15bb5));
}

// Tool icons bring their own colours, so unlike GlyphRow there is neither an ink argument nor a
// face colour.
struct ToolRow {
    const char* name;
    void (*draw)(Canvas&);
};

const ToolRow kTools[] = {{"background", toolBackground},
                          {"skin", toolSkin},
                          {"clipper", toolClipper},
                          {"finger", toolFinger},
                          {"polish", toolPolish},
                          {"stamp", toolStamp},
                          {"tips", toolTips},
                          {"stickers", toolStickers}};

// Reads the same `glyph` setting as the buttons but searches kTools, so the two sets of names are
// separate. The lookup finishes before anything is drawn.
void paintTool(Canvas& c, const Picture& pic) {
    std::string name = pic.p().text("glyph");
    const ToolRow* tool = nullptr;
    for (const ToolRow& row : kTools) {
        if (name == row.name) tool = &row;
    }
    if (!tool) throw PaintError("unknown tool glyph '" + name + "'");
    float w = pic.w(), h = pic.h();
    c.roundRect(2, 2, w - 4, h - 4, 16, rgb(0x7b2cbf));
    c.roundRect(6, 6, w - 12, h - 12, 13, rgb(0xf3e8ff));
    // The icon box is as large as the pale plate, which is inset by 6 on each side, and is centred
    // if the picture is not square.
    float size = std::min(w, h) - 12;
    c.save();
    c.translate((w - size) / 2, (h - size) / 2);
    c.scale(size / 100, size / 100);
    tool->draw(c);
    c.restore();
}

// Paints the picture named by item=PAINTER src=WxH (with this line's other settings) fitted into
// the box (x, y, w, h) of the current frame.
void paintInside(Canvas& c, const Picture& pic, float x, float y, float w, float h) {
    std::string src = pic.p().text("src");
    size_t cross = src.find('x');
    // Starts as a copy of the outer picture, so the inner painter sees the same settings; only the
    // size is replaced.
    Picture inner = pic;
    try {
        // Without an 'x', cross + 1 wraps round to 0 and both calls read the whole text. A plain
        // "100" would thus pass as 100 by 100, which is why the check after the catch tests
        // `cross` too.
        inner.width = std::stoi(src.substr(0, cross));
        inner.height = std::stoi(src.substr(cross + 1));
    } catch (const std::exception&) {
        throw PaintError("'src=" + src + "' is not a size WxH");
    }
    if (cross == std::string::npos || inner.width < 1 || inner.height < 1) {
        throw PaintError("'src=" + src + "' is not a size WxH");
    }
    // The smaller ratio keeps the aspect. A 1024 x 768 scene in an 84 x 84 box gets k = 0.082,
    // becomes 63 high and is centred with 10.5 free above and below.
    float k = std::min(w / inner.w(), h / inner.h());
    c.save();
    c.translate(x + (w - inner.w() * k) / 2, y + (h - inner.h() * k) / 2);
    c.scale(k, k);
    // Goes through the general paint call by name, so `item` can be a painter from another
    // table-filling function, such as a scene.
    paint(pic.p().text("item"), c, inner);
    c.restore();
}

// A badge showing a small copy of another picture; `left=N` leaves N clear pixels at its left,
// for a thumbnail that a level stands further left than its neighbours.
void paintThumb(Canvas& c, const Picture& pic) {
    // The badge reads `bg` rather than `color`, which leaves `color` to the inner picture.
    Color bg = paramColor(pic, "bg", rgb(0xfff1e6));
    float left = pic.p().number("left", 0);
    c.translate(left, 0);
    float w = pic.w() - left, h = pic.h();
    float r = std::min(w, h) * 0.2f;
    c.roundRect(1, 1, w - 2, h - 2, r, darker(bg, 0.35f));
    // One outline serves as both face and clip, so the inner picture ends exactly at the badge's
    // rounded corners.
    Polygon face = Canvas::roundRectPoints(4, 4, w - 8, h - 8, r - 3);
    c.polygon(face, bg);
    float margin = pic.p().number("margin", 8);
    c.pushClip(face);
    paintInside(c, pic, margin, margin, w - 2 * margin, h - 2 * margin);
    c.popClip();
}

// A house on the level map with its level's sign in the window.
void paintHouse(Canvas& c, const Picture& pic) {
    Color roof = paramColor(pic, "color", rgb(0xe76f51));
    Color wall = rgb(0xfefae0);
    float w = pic.w(), h = pic.h();
    c.rect(w * 0.12f, 0, w * 0.76f, h * 0.62f, darker(wall, 0.3f));
    c.rect(w * 0.14f, 2, w * 0.72f, h * 0.6f - 2, wall);
    // The roof is painted after the walls, whose tops at 62 percent reach above the eaves at 58,
    // so no gap opens between them.
    c.polygon({{0, h * 0.58f}, {w / 2, h}, {w, h * 0.58f}}, darker(roof, 0.3f));
    c.polygon({{w * 0.06f, h * 0.6f}, {w / 2, h * 0.95f}, {w * 0.94f, h * 0.6f}}, roof);
    c.roundRect(w * 0.2f, 0, w * 0.18f, h * 0.34f, 6, rgb(0x9c6644));
    Polygon window = Canvas::roundRectPoints(w * 0.44f, h * 0.08f, w * 0.38f, h * 0.46f, 8);
    c.polygon(window, rgb(0xcaf0f8));
    // The inner picture sits one percent inside the window frame, and the clip cuts whatever would
    // cross its rounded corners.
    c.pushClip(window);
    paintInside(c, pic, w * 0.45f, h * 0.09f, w * 0.36f, h * 0.44f);
    c.popClip();
}

// A white particle texture (the emitter tints it): shape=dot|star|chip|drop, soft at the rim.
void paintParticle(Canvas& c, const Picture& pic) {
    std::string shape = pic.p().text("shape");
    float w = pic.w(), h = pic.h();
    float r = std::min(w, h) / 2;
    constexpr int kLayers = 6;
    // Six translucent copies shrink from r to 0.35 r in steps of 0.13 r. Only the first covers the
    // rim while all of them pile up in the middle, which gives the soft edge.
    for (int k = 0; k < kLayers; ++k) {
        float s = r * (1.0f - 0.13f * k);
        Color col = withAlpha(kWhite, k == 0 ? 0.25f : 0.3f);
        if (shape == "dot") {
            c.circle(w / 2, h / 2, s, col);
        } else if (shape == "star") {
            c.star(w / 2, h / 2, s, s * 0.42f, 5, col);
        } else if (shape == "chip") {
            c.rect(w / 2 - s * 0.8f, h / 2 - s * 0.8f, s * 1.6f, s * 1.6f, col);
        } else if (shape == "drop") {
            c.circle(w / 2, h / 2 - s * 0.25f, s * 0.7f, col);
            c.polygon({{w / 2 - s * 0.62f, h / 2 - s * 0.1f},
                       {w / 2, h / 2 + s},
                       {w / 2 + s * 0.62f, h / 2 - s * 0.1f}},
                      col);
        } else {
            // Reached on the first layer, so a wrong shape fails before anything is painted.
            throw PaintError("'shape=" + shape + "' (want dot, star, chip or drop)");
        }
    }
}

}  // namespace

// The keys are the names pictures use for these painters; assigning replaces an earlier entry of
// the same name.
void addUiPainters(PainterTable& table) {
    table["particle"] = paintParticle;
    table["button"] = paintButton;
    table["arrow"] = paintArrow;
    table["hand"] = paintHand;
    table["dot"] = paintDot;
    table["panel"] = paintPanel;
    table["banner"] = paintBanner;
    table["tool"] = paintTool;
    table["thumb"] = paintThumb;
    table["house"] = paintHouse;
}

}  // namespace content
