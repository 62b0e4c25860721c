// Level 1, pool repair: lifeguard and chair, the chair close-up and its tools, the tile wall,
// the speaker and its wiring, the hose and the water.
#include <algorithm>
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

// The small poolside chair and the close-up both take their wood from this colour, so the two
// pictures change together; kNewWood is used for the unfitted new leg alone.
const Color kWood = rgb(0xc98b4f);
const Color kNewWood = rgb(0xe9c46a);
const Color kSteel = rgb(0xadb5bd);
const Color kDarkSteel = rgb(0x495057);
const Color kTile = rgb(0xcaf0f8);
const Color kWhite = rgb(0xffffff);

// ---- the poolside ----

void paintLifeguard(Canvas& c, const Picture& pic) {
    // The figure is laid out in a 90 by 210 box with y running upwards: the legs start at y 8 and
    // the head is centred at y 172. The two axes are scaled separately, so a request with other
    // proportions stretches the figure rather than cropping it.
    float w = pic.w(), h = pic.h();
    c.save();
    c.scale(w / 90, h / 210);
    Color skin = rgb(0xe0ac69);
    c.line({36, 8}, {38, 90}, 16, skin);
    c.line({54, 8}, {52, 90}, 16, skin);
    c.roundRect(24, 80, 42, 70, 14, rgb(0xd62828));
    c.line({26, 140}, {12, 96}, 12, skin);
    c.line({64, 140}, {78, 96}, 12, skin);
    c.circle(45, 172, 22, skin);
    // The hair goes on after the head and covers its top. It spans y 178 to 198, just above the
    // eyes, which end at y 177.
    c.ellipse(45, 188, 24, 10, rgb(0x3d2b1f));
    c.circle(38, 174, 3, rgb(0x212529));
    c.circle(52, 174, 3, rgb(0x212529));
    c.line({38, 162}, {52, 162}, 3, rgb(0x9d0208));
    c.circle(45, 136, 5, rgb(0xffd166));  // whistle
    c.restore();
}

// The small chair on the poolside, broken or mended.
void paintChair(Canvas& c, const Picture& pic) {
    std::string variant = pic.p().text("variant");
    // The variant is checked before save(), so a rejected request throws without leaving a saved
    // state on the canvas.
    if (variant != "broken" && variant != "fixed") {
        throw PaintError("'variant=" + variant + "' (want broken or fixed)");
    }
    c.save();
    c.scale(pic.w() / 150, pic.h() / 240);
    bool broken = variant == "broken";
    Color wood = broken ? darker(kWood, 0.15f) : kWood;
    c.line({40, 6}, {50, 160}, 10, wood);
    if (broken) {
        // The right leg is split in two: a stub from the seat down to y 90, and a darker lower
        // piece leaning outwards from there to the ground. The thin dark red stroke marks the
        // break between them.
        c.line({100, 90}, {96, 160}, 10, wood);
        c.line({104, 86}, {122, 8}, 10, darker(wood, 0.2f));  // the snapped leg
        c.line({96, 92}, {108, 82}, 3, rgb(0x6a040f));
    } else {
        c.line({110, 6}, {100, 160}, 10, wood);
    }
    // Gives four rungs, at y 40, 75, 110 and 145, in both variants.
    for (float y = 40; y < 160; y += 35)
        c.line({46, y}, {104, y}, 6, wood);
    c.roundRect(30, 158, 90, 16, 5, rgb(0xd62828));
    c.line({40, 174}, {38, 232}, 8, wood);
    c.line({110, 174}, {112, 232}, 8, wood);
    c.roundRect(36, 190, 78, 34, 6, rgb(0xf1faee));
    c.restore();
}

// ---- the chair close-up, drawn in design points (the parts line up on the chair) ----

constexpr float kLegX = 428;
// The right leg in the frame and the whole left leg both run between kLegBottom and kLegTop, so
// they stay equally long. The top, 530, lies inside the seat, which spans y 520 to 548, so no gap
// shows under it.
constexpr float kLegBottom = 220;
constexpr float kLegTop = 530;

// Draws everything but the left leg, which comes as a separate part in the same design frame. The
// rungs start at x 438, one unit inside the right edge of a 22-wide leg centred on kLegX (417 to
// 439), so a leg laid over the frame meets them without a gap.
void chairFrameWithoutLeftLeg(Canvas& c) {
    c.line({490, kLegBottom}, {490, kLegTop}, 22, kWood);
    for (float y = 280; y <= 440; y += 80)
        c.line({kLegX + 10, y}, {480, y}, 10, kWood);
    c.roundRect(392, 520, 136, 28, 8, rgb(0xd62828));
    c.line({410, 548}, {408, 592}, 12, kWood);
    c.line({510, 548}, {512, 592}, 12, kWood);
    c.roundRect(400, 560, 120, 34, 8, rgb(0xf1faee));
}

// The break lies between y 440 and 452. The upper stub stays on kLegX, while the lower piece is
// darker and shifted left, by 2 at the break and by 8 at the foot, so that it looks knocked out of
// line. The jagged stroke goes on last, across both ends.
void legBroken(Canvas& c) {
    c.line({kLegX, 452}, {kLegX, kLegTop}, 22, darker(kWood, 0.1f));
    c.line({kLegX - 8, kLegBottom}, {kLegX - 2, 440}, 22, darker(kWood, 0.25f));
    c.polyline({{kLegX - 12, 450}, {kLegX - 2, 444}, {kLegX + 4, 452}, {kLegX + 12, 445}}, 3,
               rgb(0x6a040f));
}

// The new and the fitted leg share this shape and differ only in the wood passed in. The grain
// marks start at y 250, 310, 370, 430 and 490; the last ends at 508, still on the leg.
void legWhole(Canvas& c, Color wood) {
    c.line({kLegX, kLegBottom}, {kLegX, kLegTop}, 22, wood);
    for (float y = kLegBottom + 30; y < kLegTop; y += 60) {
        c.line({kLegX - 6, y}, {kLegX + 4, y + 18}, 2, darker(wood, 0.2f));
    }
}

void paintPopupChair(Canvas& c, const Picture& pic) {
    std::string part = pic.p().text("part");
    c.save();
    useDesignFrame(c, pic);
    if (part == "chair") {
        chairFrameWithoutLeftLeg(c);
    } else if (part == "leg_broken") {
        legBroken(c);
    } else if (part == "leg_new") {
        legWhole(c, kNewWood);
    } else if (part == "leg_fitted") {
        legWhole(c, lighter(kWood, 0.15f));
    } else {
        // The part is only found to be unknown after save(), so the state has to be restored here
        // before throwing.
        c.restore();
        throw PaintError("'part=" + part + "' (want chair, leg_broken, leg_new or leg_fitted)");
    }
    c.restore();
}

// Drawn in a 190 by 64 box, from back to front: the teeth, then the blade over their upper ends,
// then the handle over the blade's right end.
void paintSaw(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.save();
    c.scale(w / 190, h / 64);
    Polygon blade{{4, 10}, {140, 10}, {140, 52}, {20, 40}};
    // Fourteen teeth, starting at x 6 to 136, with their points down at y 2. Their bases reach y
    // 12, two units into the blade, so no seam shows, and the last tooth disappears under the
    // handle.
    for (float x = 6; x < 138; x += 10) {
        c.polygon({{x, 12}, {x + 5, 2}, {x + 10, 12}}, kDarkSteel);
    }
    c.polygon(blade, kSteel);
    c.line({20, 30}, {130, 36}, 2, lighter(kSteel, 0.5f));
    c.roundRect(136, 6, 50, 52, 14, rgb(0x9c6644));
    c.roundRect(150, 18, 24, 26, 8, rgb(0xfefae0));
    // Only frame 1 adds the two bent strokes above the blade. A missing frame counts as 0, and
    // other values are accepted and draw the plain saw.
    if (pic.p().integer("frame", 0) == 1) {
        c.polyline({{30, 56}, {50, 60}, {70, 56}}, 3, rgb(0xe9c46a));
        c.polyline({{80, 58}, {100, 62}, {120, 58}}, 3, rgb(0xe9c46a));
    }
    c.restore();
}

// A nail lying flat, point to the left: loose, set, half driven or driven in.
void paintNail(Canvas& c, const Picture& pic) {
    int stage = itemNumber(pic, "stage", 1, 4);
    float w = pic.w(), h = pic.h();
    c.save();
    c.scale(w / 64, h / 24);
    // The visible shaft is 44 long for stages 1 and 2, 24 for stage 3 and 4 for stage 4. Its left
    // end stays at x 8 and the head follows its right end, to x 52, 32 or 12, so the nail seems to
    // sink leftwards. Stages 1 and 2 give the same picture.
    float shaft = stage <= 2 ? 44 : stage == 3 ? 24 : 4;
    float head = 8 + shaft;
    c.rect(8, 9, shaft, 6, kSteel);
    // From stage 3 on the point is left out, as it is then inside the wood.
    if (stage <= 2) c.polygon({{0, 12}, {8, 15}, {8, 9}}, kSteel);
    c.roundRect(head, 2, 7, 20, 3, kDarkSteel);
    c.rect(8, 13, shaft, 2, lighter(kSteel, 0.5f));
    c.restore();
}

// The hammer stands on the bottom centre of its picture: handle up, head at the top. It turns
// 50 degrees about that point to strike, so the striking face sits where that swing lays it on
// the head of the nail set in the chair.
void paintHammer(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.save();
    c.scale(w / 90, h / 110);
    // The handle spans x 37 to 53, so its middle is at 45, half the 90-wide box and thus on the
    // turning point. Moving the handle or the striking face changes where the blow lands.
    c.roundRect(37, 0, 16, 84, 7, rgb(0x9c6644));
    c.roundRect(39, 4, 12, 30, 5, rgb(0xd62828));
    c.roundRect(12, 70, 74, 30, 7, kDarkSteel);
    c.roundRect(6, 72, 14, 26, 4, kSteel);  // the striking face, to the left
    c.rect(24, 90, 58, 5, lighter(kDarkSteel, 0.4f));
    c.restore();
}

// ---- the tile wall close-up ----

// The broken pieces of each damaged patch, in design points (piece k of the wall, 1 to 11).
struct TileGroup {
    // `first` counts from 0 in kPieces, while pieces and groups are numbered from 1 elsewhere.
    int first, count;
};
// The pieces of one group must stay next to each other, because a group is stored as a start and a
// count. Inserting a piece means adjusting its group's count and the `first` of every later group.
const Vec kPieces[] = {{332.30f, 444.90f}, {332.30f, 397.97f}, {332.30f, 354.04f},
                       {330.30f, 307.13f}, {378.22f, 307.13f}, {459.09f, 397.98f},
                       {506.01f, 353.05f}, {584.88f, 310.12f}, {628.81f, 310.12f},
                       {670.74f, 310.12f}, {713.67f, 483.84f}};
const TileGroup kGroups[] = {{0, 5}, {5, 2}, {7, 3}, {10, 1}};
constexpr float kTileSize = 42;

// (x, y) is the centre. The full square is filled with the grout colour and the face is laid over
// it 2 units in, which leaves a 38-wide face with a rim all round.
void tileSquare(Canvas& c, float x, float y, Color face, Color grout) {
    float s = kTileSize;
    c.rect(x - s / 2, y - s / 2, s, s, grout);
    c.rect(x - s / 2 + 2, y - s / 2 + 2, s - 4, s - 4, face);
}

void paintPoolWall(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 24, rgb(0x8d99ae));
    c.save();
    // The clip outline is given in picture coordinates, so it has to be pushed before the design
    // frame is set.
    c.pushClip(Canvas::roundRectPoints(8, 8, w - 16, h - 16, 18));
    useDesignFrame(c, pic);
    Point at = pic.p().point("at");
    // The lattice starts at the fixed point (152.3, 37.13) instead of at the picture's edge, so
    // the tiles keep their places on the wall whatever part is shown. It reaches left to about x
    // 131 and down to about y 16, and a picture has to stay within that to be tiled throughout.
    // The 42-wide tiles stand 45 apart, so 3 units of the backing show between them.
    for (float y = 307.13f - 45 * 6; y < at.y + h / 2; y += 45) {
        for (float x = 332.3f - 45 * 4; x < at.x + w / 2; x += 45) {
            // Each step right or up adds 1 to (x + y) / 45, so the accent tiles form diagonals,
            // one in every five. The first tile gives 4.21, cut to 4 and plain; its right
            // neighbour gives 5.21, cut to 5 and accented. The fraction stays near 0.21, well away
            // from a whole number, so rounding cannot flip a tile.
            tileSquare(c, x, y, static_cast<int>((x + y) / 45) % 5 == 0 ? rgb(0x90e0ef) : kTile,
                       rgb(0xe9ecef));
        }
    }
    c.rect(at.x - w / 2, at.y + h / 2 - 70, w, 70, rgb(0xf1faee));  // the coping stones
    c.popClip();
    c.restore();
}

void paintBrokenTile(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.rect(0, 0, w, h, rgb(0x90e0ef));
    c.polygon({{w * 0.6f, h}, {w, h}, {w, h * 0.55f}}, rgb(0x6c757d));
    c.polyline({{0, h * 0.3f}, {w * 0.4f, h * 0.45f}, {w * 0.55f, h * 0.8f}, {w * 0.7f, h}}, 2,
               rgb(0x343a40));
    // Starts at the second point of the first crack, so that the two read as one branching crack.
    // Both must move together.
    c.polyline({{w * 0.4f, h * 0.45f}, {w * 0.8f, h * 0.2f}, {w, h * 0.25f}}, 2, rgb(0x343a40));
}

void paintCement(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.rect(0, 0, w, h, rgb(0xadb5bd));
    // The multipliers scatter the specks without a random source, so the picture is the same each
    // time it is painted. Speck 3, for example, lands at 11% of the width and 83% of the height.
    for (int i = 0; i < 12; ++i) {
        c.circle(w * ((i * 37) % 100) / 100, h * ((i * 61) % 100) / 100, 2.5f, rgb(0x868e96));
    }
}

// A damaged patch or a new tile piece covering one group's places on the wall.
void paintTileGroup(Canvas& c, const Picture& pic) {
    int group = itemNumber(pic, "group", 1, 4);
    std::string style = pic.p().text("style");
    if (style != "damaged" && style != "puzzle") {
        throw PaintError("'style=" + style + "' (want damaged or puzzle)");
    }
    c.save();
    useDesignFrame(c, pic);
    const TileGroup& g = kGroups[group - 1];
    // Group 2 is {5, 2}, so k takes 5 and 6 and draws the squares at (459.09, 397.98) and (506.01,
    // 353.05). Both styles use the same centres and size, so a puzzle piece covers its damaged
    // patch exactly.
    for (int k = g.first; k < g.first + g.count; ++k) {
        const Vec& p = kPieces[k];
        if (style == "damaged") {
            tileSquare(c, p.x, p.y, rgb(0x6c584c), rgb(0x495057));
            c.line({p.x - 14, p.y + 12}, {p.x + 10, p.y - 14}, 3, rgb(0x3d2b1f));
        } else {
            tileSquare(c, p.x, p.y, rgb(0x48cae4), kWhite);
            c.rect(p.x - 14, p.y + 6, 10, 10, withAlpha(kWhite, 0.7f));
        }
    }
    c.restore();
}

// The drill's bit ends at the top-left corner, where its hit dot works.
void paintDrill(Canvas& c, const Picture& pic) {
    c.save();
    c.scale(pic.w() / 160, pic.h() / 100);
    // With y running upwards, (8, 90) is near the top left of the 160 by 100 box. This end has to
    // stay there to match the hit dot.
    c.line({8, 90}, {60, 62}, 6, kSteel);
    c.polygon({{56, 72}, {68, 50}, {120, 64}, {112, 90}}, rgb(0xffb703));
    c.roundRect(96, 8, 30, 62, 10, rgb(0x343a40));
    c.roundRect(120, 52, 34, 40, 10, rgb(0xfb8500));
    c.circle(132, 34, 6, rgb(0xd62828));
    c.restore();
}

void paintCementTool(Canvas& c, const Picture& pic) {
    int state = pic.p().integer("state", 0);
    c.save();
    c.scale(pic.w() / 100, pic.h() / 90);
    c.polygon({{8, 30}, {52, 8}, {92, 30}, {50, 50}}, kSteel);
    // Any state other than 1 shows the bare blade. The cement goes on after the blade and before
    // the handle, so it lies on the metal.
    if (state == 1) c.ellipse(50, 28, 26, 12, rgb(0x868e96));
    c.line({50, 50}, {56, 68}, 6, kDarkSteel);
    c.roundRect(44, 64, 26, 22, 8, rgb(0xd62828));
    c.restore();
}

// A piece of pool wall with broken tiles, as seen on the poolside.
void paintPoolPart(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    tiledArea(c, 0, 0, w, h, 20, rgb(0xdce3ea), rgb(0xc5d0db));
    c.polygon({{w * 0.2f, h * 0.2f},
               {w * 0.45f, h * 0.1f},
               {w * 0.8f, h * 0.3f},
               {w * 0.7f, h * 0.85f},
               {w * 0.3f, h * 0.75f}},
              rgb(0x6c584c));
    c.polyline({{w * 0.1f, h * 0.9f}, {w * 0.3f, h * 0.6f}, {w * 0.2f, h * 0.3f}}, 2,
               rgb(0x343a40));
}

// ---- the speaker ----

void paintSpeaker(Canvas& c, const Picture& pic) {
    std::string variant = pic.p().text("variant");
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 10, rgb(0x343a40));
    c.roundRect(5, 5, w - 10, h - 10, 8, rgb(0x495057));
    c.circle(w / 2, h * 0.68f, w * 0.28f, rgb(0x212529));
    c.circle(w / 2, h * 0.68f, w * 0.12f, kSteel);
    c.circle(w / 2, h * 0.28f, w * 0.2f, rgb(0x212529));
    // The variant is checked only in this chain, after the cabinet is painted. Nothing has been
    // saved on the canvas, so the throw needs no restore.
    if (variant == "broken") {
        c.polyline({{w * 0.2f, h * 0.9f},
                    {w * 0.5f, h * 0.6f},
                    {w * 0.4f, h * 0.4f},
                    {w * 0.75f, h * 0.15f}},
                   3, rgb(0xffd166));
        c.line({w * 0.8f, h * 0.1f}, {w * 1.0f, h * 0.02f}, 4, rgb(0xe63946));
    } else if (variant == "fixed") {
        c.circle(w * 0.8f, h * 0.92f, 4, rgb(0x80ed99));
    } else {
        throw PaintError("'variant=" + variant + "' (want broken or fixed)");
    }
}

// The open cabinet behind the cover.
void paintSpeakerBack(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 30, rgb(0x212529));
    c.roundRect(14, 14, w - 28, h - 28, 22, rgb(0x343a40));
    c.circle(w / 2, h / 2, w * 0.18f, rgb(0x495057));
}

// The end points of each wire colour (its two cut ends), in design points.
struct WireRow {
    const char* colour;
    int rgb;
    // end1 is on the left and end2 on the right in every row; the terminals on the board rely on
    // this.
    Vec end1, end2;
};
// The rows are also the painting order on the mended board, so where wires cross, the later row
// lies on top.
const WireRow kWires[] = {
    {"blue", 0x1982c4, {315.32f, 336.08f}, {637.79f, 426.93f}},
    {"green", 0x52b788, {377.22f, 367.03f}, {640.79f, 488.83f}},
    {"purple", 0x9b5de5, {329.30f, 386.00f}, {642.79f, 319.11f}},
    {"red", 0xe63946, {377.22f, 447.90f}, {699.69f, 335.08f}},
};

// Returns a reference into the constant table, so it stays valid. There is no default wire: an
// unknown colour throws.
const WireRow& wireFor(const Picture& pic) {
    std::string colour = pic.p().text("colour");
    for (const WireRow& row : kWires) {
        if (colour == row.colour) return row;
    }
    throw PaintError("unknown wire colour '" + colour + "'");
}

// Walks the straight line between the two ends in 24 steps and lowers each point by a sine, which
// is 0 at both ends and 40 in the middle. The wire therefore meets its end points while hanging
// between them. The blue wire's middle would be (476.56, 381.51) on the straight line and is drawn
// at y 341.51.
void wholeWire(Canvas& c, const WireRow& wire) {
    Vec a = wire.end1, b = wire.end2;
    Polygon curve;
    for (int i = 0; i <= 24; ++i) {
        float t = i / 24.0f;
        float sag = std::sin(t * 3.14159265f) * 40;
        curve.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - sag});
    }
    // The darker line is 11 wide and the coloured one 7, which leaves a 2-unit rim on each side.
    // The order matters, as the wider line would hide the other.
    c.polyline(curve, 11, darker(rgb(wire.rgb), 0.3f));
    c.polyline(curve, 7, rgb(wire.rgb));
}

void paintWireBoard(Canvas& c, const Picture& pic) {
    std::string style = pic.p().text("style");
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 18, rgb(0x2d6a4f));
    c.roundRect(8, 8, w - 16, h - 16, 12, rgb(0x40916c));
    c.save();
    useDesignFrame(c, pic);
    for (const WireRow& wire : kWires) {
        // The terminals stand 30 units outside the wire ends, left of end1 and right of end2.
        c.circle(wire.end1.x - 30, wire.end1.y, 9, rgb(0xffd166));
        c.circle(wire.end2.x + 30, wire.end2.y, 9, rgb(0xffd166));
        if (style == "fixed") wholeWire(c, wire);
    }
    c.restore();
    // The style is checked after restore(), so the throw leaves no saved state behind, though the
    // board is already painted.
    if (style != "back" && style != "fixed") {
        throw PaintError("'style=" + style + "' (want back or fixed)");
    }
}

void paintWire(Canvas& c, const Picture& pic) {
    const WireRow& wire = wireFor(pic);
    std::string state = pic.p().text("state");
    // A whole wire is placed by its design points, while the cut ends below are drawn in picture
    // coordinates and fill their own small picture.
    if (state == "whole") {
        c.save();
        useDesignFrame(c, pic);
        wholeWire(c, wire);
        c.restore();
        return;
    }
    if (state != "cut1" && state != "cut2") {
        throw PaintError("'state=" + state + "' (want cut1, cut2 or whole)");
    }
    float w = pic.w(), h = pic.h();
    // cut1 enters from the left edge with its bare tip to the right; cut2 is its mirror image.
    bool tipRight = state == "cut1";
    // The 10 units left at the edge hold the strands, which reach 9 beyond tipX. For cut1 in a
    // 100-wide picture tipX is 90: the insulation runs from 0 to 84, the bare core from 84 to 96,
    // and the strands from 90 to 99.
    float tipX = tipRight ? w - 10 : 10;
    float wireFrom = tipRight ? 0 : w;
    c.line({wireFrom, h / 2}, {tipRight ? tipX - 6 : tipX + 6, h / 2}, h * 0.5f,
           darker(rgb(wire.rgb), 0.3f));
    c.line({wireFrom, h / 2}, {tipRight ? tipX - 6 : tipX + 6, h / 2}, h * 0.34f, rgb(wire.rgb));
    c.line({tipX - 6, h / 2}, {tipX + 6, h / 2}, h * 0.22f, rgb(0xe76f51));
    for (int k = -1; k <= 1; ++k) {
        c.line({tipX, h / 2}, {tipX + (tipRight ? 9.0f : -9.0f), h / 2 + k * 5.0f}, 2,
               rgb(0xf4a261));
    }
}

void paintSpeakerCover(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 26, rgb(0x495057));
    c.roundRect(10, 10, w - 20, h - 20, 20, rgb(0x6c757d));
    c.circle(w / 2, h * 0.55f, w * 0.32f, rgb(0x343a40));
    // The rings grow by 14 and stop before the speaker's rim. At a width of 400 they have radii
    // 32, 46 and so on up to 116, seven in all.
    for (float r = w * 0.08f; r < w * 0.32f; r += 14)
        c.ring(w / 2, h * 0.55f, r, 3, rgb(0x212529));
    // The cover and grille follow the picture's size, but the screw holes are set in design
    // points, hence the change of frame.
    c.save();
    useDesignFrame(c, pic);
    const Vec screws[] = {
        {381.22f, 527.76f}, {646.78f, 525.77f}, {647.78f, 222.27f}, {380.22f, 223.26f}};
    for (const Vec& s : screws)
        c.circle(s.x, s.y, 12, rgb(0x212529));
    c.restore();
}

void paintScrew(Canvas& c, const Picture& pic) {
    std::string state = pic.p().text("state");
    float w = pic.w(), h = pic.h();
    float r = std::min(w, h) / 2 - 1;
    // The shadow, shifted right and down, has to be painted first so that the screw covers most of
    // it. Only "loose" is tested, so any other state draws a plain steel screw without a shadow.
    if (state == "loose") c.circle(w / 2 + 2, h / 2 - 2, r, withAlpha(rgb(0x000000), 0.35f));
    c.circle(w / 2, h / 2, r, kDarkSteel);
    c.circle(w / 2, h / 2, r - 2, state == "loose" ? rgb(0xffd166) : kSteel);
    c.line({w * 0.25f, h / 2}, {w * 0.75f, h / 2}, 3, kDarkSteel);
    c.line({w / 2, h * 0.25f}, {w / 2, h * 0.75f}, 3, kDarkSteel);
}

// The screwdriver's tip is at the bottom-left corner, where its hit dot works.
void paintScrewdriver(Canvas& c, const Picture& pic) {
    int frame = itemNumber(pic, "frame", 1, 2);
    c.save();
    c.scale(pic.w() / 130, pic.h() / 110);
    c.line({9, 7}, {70, 58}, 7, kSteel);
    c.line({66, 55}, {118, 98}, 24, frame == 1 ? rgb(0xe63946) : rgb(0xf77f00));
    for (int i = 0; i < 3; ++i) {
        float t = 0.25f + i * 0.25f;
        // Each grip mark is centred on the handle's line, which runs from (66, 55) by (52, 43), at
        // a quarter, half and three quarters of its length. The first is centred on (79, 65.75)
        // and slants across the handle.
        c.line({66 + 52 * t - 6, 55 + 43 * t + 6}, {66 + 52 * t + 6, 55 + 43 * t - 6}, 3,
               darker(rgb(0xe63946), 0.3f));
    }
    if (frame == 2) {
        // Frame 2 differs from frame 1 by this ring round the tip and by the handle's colour.
        c.ring(14, 12, 12, 3, rgb(0xffd166));
    }
    c.restore();
}

// ---- the hose and the water ----

void paintHose(Canvas& c, const Picture& pic) {
    std::string variant = pic.p().text("variant");
    float w = pic.w(), h = pic.h();
    c.roundRect(0, 0, w, h, 14, rgb(0x2a9d8f));
    c.roundRect(6, 6, w - 12, h - 12, 10, rgb(0x95d5b2));
    // The rings are 6 wide and 9 apart, so 3 units of the panel show between the turns of the
    // coil.
    for (float r = 14; r < w * 0.36f; r += 9)
        c.ring(w / 2, h * 0.55f, r, 6, rgb(0x38b000));
    c.circle(w / 2, h * 0.55f, 10, rgb(0xfb8500));
    // Both variants share the panel and coil; the tool adds a length of hose to a nozzle at the
    // upper left, with drops beside it. An unknown variant throws after the shared part is
    // painted.
    if (variant == "tool") {
        c.line({w / 2, h * 0.55f}, {12, h * 0.85f}, 8, rgb(0x38b000));
        c.polygon({{4, h * 0.78f}, {18, h * 0.95f}, {0, h}}, rgb(0xfb8500));
        for (int i = 0; i < 4; ++i)
            c.circle(6.0f + i * 7, h * 0.72f - i * 5, 3, rgb(0x48cae4));
    } else if (variant != "panel") {
        throw PaintError("'variant=" + variant + "' (want panel or tool)");
    }
}

// Frame n of 8 of the pool filling; the picture covers the empty basin exactly.
void paintWater(Canvas& c, const Picture& pic) {
    int frame = itemNumber(pic, "frame", 1, 8);
    float w = pic.w(), h = pic.h();
    // The water rises from the bottom in eighths of the height: in a 240-high picture frame 3
    // reaches 90, and frame 8 fills it to the top.
    float level = h * frame / 8.0f;
    // The clip rounds the water's corners to the basin and also cuts off ripples that would stick
    // out, at the right of a narrow picture or below the bottom when the level is under 20.
    c.pushClip(Canvas::roundRectPoints(0, 0, w, h, 16));
    c.rect(0, 0, w, level, withAlpha(rgb(0x00b4d8), 0.85f));
    c.rect(0, level - 8, w, 8, withAlpha(rgb(0x90e0ef), 0.9f));
    for (int i = 0; i < 6; ++i) {
        float x = w * (0.08f + 0.15f * i);
        c.line({x, level - 20}, {x + 30, level - 18}, 4, withAlpha(kWhite, 0.7f));
    }
    c.popClip();
}

void paintWarning(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    // The post goes first and ends at half the height, while the sign starts at 0.42 of it, so the
    // sign hides the top of the post.
    c.rect(w / 2 - 4, 0, 8, h * 0.5f, kDarkSteel);
    c.polygon({{4, h * 0.42f}, {w - 4, h * 0.42f}, {w / 2, h - 2}}, rgb(0x212529));
    c.polygon({{12, h * 0.46f}, {w - 12, h * 0.46f}, {w / 2, h - 14}}, rgb(0xffd60a));
    c.rect(w / 2 - 4, h * 0.6f, 8, h * 0.2f, rgb(0x212529));
    c.circle(w / 2, h * 0.53f, 4, rgb(0x212529));
}

}  // namespace

// Each key is the name a picture is requested by. Assigning replaces an entry already under that
// name without notice, so names must be unique among all painters put in the same table.
void addPoolRepairPainters(PainterTable& table) {
    table["lifeguard"] = paintLifeguard;
    table["chair"] = paintChair;
    table["popupchair"] = paintPopupChair;
    table["saw"] = paintSaw;
    table["nail"] = paintNail;
    table["hammer"] = paintHammer;
    table["poolwall"] = paintPoolWall;
    table["brokentile"] = paintBrokenTile;
    table["cement"] = paintCement;
    table["tilegroup"] = paintTileGroup;
    table["drill"] = paintDrill;
    table["cementtool"] = paintCementTool;
    table["poolpart"] = paintPoolPart;
    table["speaker"] = paintSpeaker;
    table["speakerback"] = paintSpeakerBack;
    table["wireboard"] = paintWireBoard;
    table["wire"] = paintWire;
    table["speakercover"] = paintSpeakerCover;
    table["screw"] = paintScrew;
    table["screwdriver"] = paintScrewdriver;
    table["hose"] = paintHose;
    table["water"] = paintWater;
    table["warning"] = paintWarning;
}

}  // namespace content
