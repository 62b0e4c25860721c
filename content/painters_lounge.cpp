// Level 4, lounge decoration: the table and the six furnishing families, each item numbered
// from 0 and told apart by its colours and one detail of its shape.
#include <algorithm>
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

const Color kWhite = rgb(0xffffff);
constexpr float kPi = 3.14159265358979f;

int indexOf(const Picture& pic, int count) {
    // Items count from 0 here, so a count of 8 accepts 0 to 7, and an index can be used directly
    // in the remainders below.
    return itemNumber(pic, "index", 0, count - 1);
}

void paintTable(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    Color wood = rgb(0xbc6c25);
    c.rect(w * 0.12f, 0, 12, h * 0.75f, darker(wood, 0.3f));
    // Subtracting the leg's own width puts its outer edge at 0.88 of the width, mirroring the left
    // leg.
    c.rect(w * 0.88f - 12, 0, 12, h * 0.75f, darker(wood, 0.3f));
    c.ellipse(w / 2, h * 0.78f, w * 0.49f, h * 0.2f, darker(wood, 0.2f));
    // Both ovals peak at 0.98 of the height, but the darker one reaches down to 0.58 and this one
    // to 0.66, so the difference shows as the front edge of the table top.
    c.ellipse(w / 2, h * 0.82f, w * 0.47f, h * 0.16f, wood);
}

// A sun umbrella: the canopy at the top, the pole down to the table.
void paintUmbrella(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 8);
    float w = pic.w(), h = pic.h();
    Color a = paletteColor(index), b = index % 2 ? kWhite : lighter(a, 0.6f);
    c.rect(w / 2 - 5, 0, 10, h * 0.7f, rgb(0x6c757d));
    // The remainder is taken before doubling, so canopies have 4, 6 or 8 panels: index 5 gives 4 +
    // 2 * 2 = 8.
    int panels = 4 + index % 3 * 2;
    for (int k = 0; k < panels; ++k) {
        float t0 = kPi * k / panels, t1 = kPi * (k + 1) / panels;
        // Each panel is a wedge from the canopy's lower centre to seven points on its arc. A
        // panel's end angle is the next one's start angle, so neighbours meet without a gap.
        Polygon slice{{w / 2, h * 0.62f}};
        for (int s = 0; s <= 6; ++s) {
            float t = t0 + (t1 - t0) * s / 6;
            slice.push_back({w / 2 + std::cos(t) * w * 0.48f, h * 0.62f + std::sin(t) * h * 0.36f});
        }
        c.polygon(slice, k % 2 ? a : b);
    }
    // The rim bar covers the flat lower edge of the wedges, where the pole goes in under them.
    c.rect(w * 0.02f, h * 0.6f, w * 0.96f, 6, darker(a, 0.3f));
    c.circle(w / 2, h * 0.99f, 5, darker(a, 0.3f));
}

// Two lounge chairs facing each other across the table.
void paintLoungeChairs(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 8);
    float w = pic.w(), h = pic.h();
    Color cushion = paletteColor(index + 5);
    Color frame = index % 2 ? rgb(0xf8f9fa) : rgb(0x9c6644);
    for (int side = 0; side < 2; ++side) {
        c.save();
        if (side == 1) {
            // Mirrors the second chair: a point at x is drawn at w - x, so the shapes below
            // describe the left chair alone. The save and restore in each pass keep the mirroring
            // from outlasting the chair.
            c.translate(w, 0);
            c.scale(-1, 1);
        }
        c.rect(10, 10, 12, h * 0.45f, darker(frame, 0.2f));
        c.rect(w * 0.2f, 10, 12, h * 0.45f, darker(frame, 0.2f));
        c.roundRect(0, h * 0.4f, w * 0.26f, h * 0.18f, 8, frame);
        c.roundRect(4, h * 0.46f, w * 0.24f, h * 0.1f, 6, cushion);
        c.polygon(
            {{0, h * 0.5f}, {w * 0.06f, h * 0.98f}, {w * 0.12f, h * 0.95f}, {w * 0.08f, h * 0.5f}},
            frame);
        // The second four sets add a button to the cushion, on top of the colour and frame
        // differences.
        if (index >= 4) c.circle(w * 0.14f, h * 0.52f, 8, lighter(cushion, 0.4f));
        c.restore();
    }
}

// The decoration along the front of the lounge: flower boxes, lanterns, garlands, planters or
// rings, in two groups at the ends, leaving the middle to the centre piece that stands over it.
constexpr float kSideWidth = 0.3f;  // of the picture's width, at each end

// x (in pixels) of item k of `count` spread over one end: side 0 the left, 1 the right.
float sideX(float w, int side, int k, int count) {
    float start = side == 0 ? 0.02f : 1.0f - 0.02f - kSideWidth;
    // Each item sits in the middle of an equal share of its end. For w = 1000 and two items that
    // gives 95 and 245 on the left, 755 and 905 on the right; a count of 1 gives the centre of the
    // end.
    return w * (start + kSideWidth * (k + 0.5f) / count);
}

void paintDecoration(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 5);
    float w = pic.w(), h = pic.h();
    Color col = paletteColor(index * 2 + 1);
    for (int side = 0; side < 2; ++side) {
        switch (index) {
            case 0:
                for (int k = 0; k < 2; ++k)
                    pottedPlant(c, sideX(w, side, k, 2), 0, h * 0.8f, col);
                break;
            case 1:
                for (int k = 0; k < 3; ++k) {
                    float x = sideX(w, side, k, 3);
                    // The cord starts at half the height, slightly inside the lantern drawn next,
                    // so the two stay joined.
                    c.rect(x - 2, h * 0.5f, 4, h * 0.5f, rgb(0x495057));
                    c.roundRect(x - 18, h * 0.15f, 36, h * 0.38f, 10, col);
                    c.circle(x, h * 0.34f, 8, rgb(0xfff3b0));
                }
                break;
            // The braces here and in case 3 give the local variables their own scope; without them
            // the later case labels would jump past their initialisation.
            case 2: {
                float left = sideX(w, side, 0, 1) - w * kSideWidth * 0.45f;
                float right = sideX(w, side, 0, 1) + w * kSideWidth * 0.45f;
                c.rect(left - 3, 0, 6, h * 0.95f, rgb(0x6c757d));
                c.rect(right - 3, 0, 6, h * 0.95f, rgb(0x6c757d));
                Polygon rope;
                for (int k = 0; k <= 20; ++k) {
                    float t = k / 20.0f;
                    rope.push_back(
                        {left + (right - left) * t, h * 0.9f - std::sin(t * kPi) * h * 0.3f});
                }
                c.polyline(rope, 4, rgb(0x495057));
                // Hangs six flags on rope points 2, 5, 8, 11, 14 and 17, clear of both posts. The
                // rope has 21 points, so k must stay below 21.
                for (int k = 2; k < 20; k += 3) {
                    c.polygon({{rope[k].x - 12, rope[k].y},
                               {rope[k].x + 12, rope[k].y},
                               {rope[k].x, rope[k].y - 28}},
                              paletteColor(k + side));
                }
                break;
            }
            case 3: {
                float x = sideX(w, side, 0, 1);
                // Half of an end's width, so the box fills the end completely.
                float half = w * kSideWidth / 2;
                c.roundRect(x - half, 0, 2 * half, h * 0.45f, 12, rgb(0x9c6644));
                for (int k = 0; k < 5; ++k)
                    c.circle(sideX(w, side, k, 5), h * 0.55f, h * 0.14f,
                             paletteColor(k + 5 * side));
                break;
            }
            default:
                for (int k = 0; k < 3; ++k)
                    c.ring(sideX(w, side, k, 3), h * 0.3f, h * 0.2f, h * 0.1f,
                           (k + side) % 2 ? col : kWhite);
        }
    }
}

void paintDrink(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 8);
    float w = pic.w(), h = pic.h();
    Color juice = paletteColor(index + 1);
    // The pale glass goes down first and is a little larger than the juice, so it shows as a rim
    // around it and as an empty strip above it.
    c.polygon({{w * 0.2f, h * 0.85f},
               {w * 0.8f, h * 0.85f},
               {w * 0.68f, h * 0.05f},
               {w * 0.32f, h * 0.05f}},
              withAlpha(kWhite, 0.7f));
    c.polygon({{w * 0.23f, h * 0.7f},
               {w * 0.77f, h * 0.7f},
               {w * 0.66f, h * 0.1f},
               {w * 0.34f, h * 0.1f}},
              juice);
    // The straw's colour is five palette entries past the juice's, so the two are never the same
    // entry.
    c.line({w * 0.55f, h * 0.6f}, {w * 0.75f, h * 0.98f}, 4, paletteColor(index + 6));
    if (index % 2)
        c.circle(w * 0.25f, h * 0.82f, w * 0.12f, rgb(0xffd60a));
    else
        c.circle(w * 0.72f, h * 0.82f, w * 0.1f, rgb(0xe63946));
}

// A food stand at the right edge: a cart with an awning. The level's settings button stands over
// the top of the picture, so the cart keeps to the lower three quarters.
void paintFoodStand(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 8);
    // The reduced height feeds all the fractions below, so the awning's top at 0.97 comes to about
    // 0.73 of the real picture.
    float w = pic.w(), h = pic.h() * 0.75f;
    Color col = paletteColor(index + 3);
    c.rect(w * 0.12f, 0, 8, h * 0.75f, rgb(0x6c757d));
    c.rect(w * 0.88f - 8, 0, 8, h * 0.75f, rgb(0x6c757d));
    c.roundRect(0, h * 0.1f, w, h * 0.38f, 10, col);
    c.rect(w * 0.1f, h * 0.2f, w * 0.8f, h * 0.14f, lighter(col, 0.5f));
    // Five hanging points, each a fifth of the width. Odd ones are white, so both ends come out
    // dark and match the strip above them.
    for (int k = 0; k < 5; ++k) {
        c.polygon(
            {{w * k / 5, h * 0.85f}, {w * (k + 1) / 5, h * 0.85f}, {w * (k + 0.5f) / 5, h * 0.7f}},
            k % 2 ? kWhite : darker(col, 0.2f));
    }
    c.rect(0, h * 0.85f, w, h * 0.12f, darker(col, 0.2f));
    for (int k = 0; k < 3; ++k)
        c.circle(w * (0.28f + 0.22f * k), h * 0.56f, w * 0.08f, paletteColor(index + k));
}

// The centre piece in front of the table: a float, a fountain or a flower bowl.
void paintCenterPiece(Canvas& c, const Picture& pic) {
    int index = indexOf(pic, 8);
    float w = pic.w(), h = pic.h();
    Color col = paletteColor(index + 7);
    // Shapes repeat every four items: 0 and 4 are both floats, in palette entries 7 and 11.
    switch (index % 4) {
        case 0:
            c.ring(w / 2, h * 0.4f, w * 0.3f, w * 0.16f, col);
            // The same ring again but much thinner, so it reads as a white stripe on the coloured
            // float.
            c.ring(w / 2, h * 0.4f, w * 0.3f, w * 0.05f, kWhite);
            break;
        case 1:
            c.ellipse(w / 2, h * 0.2f, w * 0.45f, h * 0.16f, rgb(0xadb5bd));
            c.rect(w / 2 - 8, h * 0.2f, 16, h * 0.45f, rgb(0xadb5bd));
            for (int k = -2; k <= 2; ++k)
                c.line({w / 2, h * 0.7f}, {w / 2 + k * w * 0.12f, h * 0.3f}, 4, rgb(0x48cae4));
            break;
        case 2:
            c.ellipse(w / 2, h * 0.25f, w * 0.35f, h * 0.2f, col);
            for (int k = 0; k < 5; ++k)
                c.circle(w * (0.25f + 0.12f * k), h * 0.5f, w * 0.07f, paletteColor(k + index));
            break;
        default:
            c.polygon({{w * 0.1f, h * 0.2f},
                       {w * 0.9f, h * 0.2f},
                       {w * 0.75f, h * 0.5f},
                       {w * 0.25f, h * 0.5f}},
                      col);
            // The oval's lower end dips into the base and the green tip overlaps its top, so the
            // three pieces join.
            c.ellipse(w / 2, h * 0.62f, w * 0.14f, h * 0.2f, rgb(0xffd60a));
            c.polygon({{w * 0.36f, h * 0.8f}, {w * 0.5f, h * 0.98f}, {w * 0.64f, h * 0.8f}},
                      rgb(0x52b788));
    }
}

}  // namespace

// Names are assigned, so one already in the table would be replaced without an error; keep them
// distinct from the other families' names.
void addLoungePainters(PainterTable& table) {
    table["table"] = paintTable;
    table["umbrella"] = paintUmbrella;
    table["loungechairs"] = paintLoungeChairs;
    table["decoration"] = paintDecoration;
    table["drink"] = paintDrink;
    table["foodstand"] = paintFoodStand;
    table["centerpiece"] = paintCenterPiece;
}

}  // namespace content
