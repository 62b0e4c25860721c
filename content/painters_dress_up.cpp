// Level 5, dress-up: the girl and everything she wears. All of it is drawn in design points
// around one body, so each garment picture, shown at its own design point, sits on her.
#include <algorithm>
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

const Color kWhite = rgb(0xffffff);
// Also used for the necklines of tops and dresses, which are skin-coloured ovals painted over the
// cloth, so it must stay the same as the body's colour.
const Color kSkin = rgb(0xf1c27d);

// The body, in design points.
constexpr float kMidX = 486;
constexpr float kHeadY = 600;
constexpr float kShoulderY = 520;
constexpr float kWaistY = 400;
constexpr float kHipY = 335;
constexpr float kAnkleY = 100;
// The legs stand 23 to each side of kMidX. Trousers and shoes use the same two centres, so moving
// a leg moves them too.
constexpr float kLeftLegX = 463;
constexpr float kRightLegX = 509;

// The girl comes as two pictures so that garments can go between them: the body behind, the arm in
// front.
void paintGirl(Canvas& c, const Picture& pic) {
    std::string part = pic.p().text("part");
    c.save();
    useDesignFrame(c, pic);
    Color outline = darker(kSkin, 0.3f);
    if (part == "arm") {  // her right arm, in front of every garment
        // Both outline strokes come before both skin strokes, so no dark edge crosses the elbow.
        // The width of 26 against 21 leaves 2.5 of outline on each side.
        c.line({432, 512}, {392, 430}, 26, outline);
        c.line({392, 430}, {372, 360}, 24, outline);
        c.line({432, 512}, {392, 430}, 21, kSkin);
        c.line({392, 430}, {372, 360}, 19, kSkin);
        c.circle(370, 350, 15, kSkin);
    } else if (part == "body") {
        for (float x : {kLeftLegX, kRightLegX}) {
            c.line({x, kHipY}, {x, kAnkleY}, 28, outline);
            c.line({x, kHipY}, {x, kAnkleY}, 24, kSkin);
        }
        c.line({540, 512}, {578, 430}, 22, kSkin);
        c.line({578, 430}, {590, 360}, 20, kSkin);
        c.circle(592, 350, 14, kSkin);
        // The torso is symmetric about kMidX: 58 to each side at the shoulders, 32 at the waist
        // and 46 at the hips. The garments' outlines are built around these widths.
        c.polygon({{428, kShoulderY},
                   {544, kShoulderY},
                   {518, kWaistY},
                   {532, kHipY},
                   {440, kHipY},
                   {454, kWaistY}},
                  kSkin);
        c.rect(kMidX - 11, 520, 22, 40, kSkin);
        c.ellipse(kMidX, kHeadY, 44, 50, outline);
        c.ellipse(kMidX, kHeadY, 41, 47, kSkin);
        c.circle(kMidX - 16, 604, 5, rgb(0x3d2b1f));
        c.circle(kMidX + 16, 604, 5, rgb(0x3d2b1f));
        // Heights grow upwards, so the lower middle point makes this a smile.
        c.polyline({{kMidX - 12, 578}, {kMidX, 572}, {kMidX + 12, 578}}, 3, rgb(0xc9184a));
        c.circle(kMidX - 26, 586, 7, withAlpha(rgb(0xff8fab), 0.6f));
        c.circle(kMidX + 26, 586, 7, withAlpha(rgb(0xff8fab), 0.6f));
    } else {
        // The frame is already saved and shifted here, so it has to be undone before throwing or
        // the canvas would keep both.
        c.restore();
        throw PaintError("'part=" + part + "' (want body or arm)");
    }
    c.restore();
}

Color hairColor(int index) {
    const int colours[] = {0x3d2b1f, 0xe9c46a, 0x9c6644, 0xd62828, 0x212529, 0xf4a261};
    // Needs an index of 1 or more, because 0 would give a negative position; paintGarment checks
    // this first.
    return rgb(colours[(index - 1) % 6]);
}

void hair(Canvas& c, int index) {
    Color col = hairColor(index);
    // Three styles against six colours give six different heads: 1 and 4 are both long, but take
    // the first and the fourth colour.
    switch ((index - 1) % 3) {
        case 0:  // long
            c.roundRect(kMidX - 62, 480, 30, 150, 14, col);
            c.roundRect(kMidX + 32, 480, 30, 150, 14, col);
            break;
        case 1:  // bob
            c.roundRect(kMidX - 58, 552, 26, 80, 12, col);
            c.roundRect(kMidX + 32, 552, 26, 80, 12, col);
            break;
        default:  // bun and pigtails
            c.circle(kMidX, 660, 20, col);
            c.ellipse(kMidX - 66, 590, 16, 40, col);
            c.ellipse(kMidX + 66, 590, 16, 40, col);
    }
    Polygon cap;  // over the top of the head, ending above the eyes
    for (int k = 0; k <= 24; ++k) {
        float t = 3.14159265f * k / 24;
        // The angle runs from 0 to half a turn, giving the upper half of an ellipse from x = 436
        // to 536 with its peak at 662. It is filled after the locks and bun, so it covers where
        // they join the head.
        cap.push_back({kMidX + 50 * std::cos(t), 616 + 46 * std::sin(t)});
    }
    c.polygon(cap, col);
}

void top(Canvas& c, int index) {
    // The eight tops take palette entries 2 to 9.
    Color col = paletteColor(index + 1);
    c.polygon({{424, 524},
               {548, 524},
               {560, 470},
               {532, 462},
               {522, 396},
               {450, 396},
               {440, 462},
               {412, 470}},
              col);
    c.ellipse(kMidX, 524, 20, 10, kSkin);  // the neckline
    // Tops 1, 4 and 7 are striped, 2, 5 and 8 dotted, and 3 and 6 plain.
    if (index % 3 == 1) {
        for (float y = 410; y < 515; y += 22)
            c.rect(446, y, 80, 8, lighter(col, 0.45f));
    } else if (index % 3 == 2) {
        for (int k = 0; k < 6; ++k)
            c.circle(455.0f + (k % 3) * 30, 425.0f + (k / 3) * 50, 7, kWhite);
    }
}

void bottom(Canvas& c, int index) {
    Color col = paletteColor(index + 8);
    if (index % 2 == 1) {  // a skirt, shorter or longer
        // A smaller hem height means a longer garment. Skirts 1 and 5 end at 250, 3 and 7 at 200;
        // below, trousers 4 and 8 reach down to 140, while 2 and 6 stop at 260.
        float hem = index % 4 == 1 ? 250 : 200;
        c.polygon({{450, 402}, {522, 402}, {560, hem}, {412, hem}}, col);
        c.rect(450, 390, 72, 14, darker(col, 0.2f));
    } else {  // trousers, long or short
        float hem = index % 4 == 0 ? 140 : 260;
        c.polygon({{448, 402}, {524, 402}, {532, kHipY}, {440, kHipY}}, col);
        // The extra 2 pushes each trouser leg up into the hip piece, so no line of skin shows at
        // the join.
        c.rect(kLeftLegX - 17, hem, 34, kHipY - hem + 2, col);
        c.rect(kRightLegX - 17, hem, 34, kHipY - hem + 2, col);
        c.rect(448, 390, 76, 14, darker(col, 0.25f));
    }
}

void dress(Canvas& c, int index) {
    Color col = paletteColor(index + 11);
    c.polygon({{430, 526}, {542, 526}, {522, 400}, {580, 245}, {392, 245}, {450, 400}}, col);
    c.ellipse(kMidX, 526, 22, 10, kSkin);
    c.rect(448, 392, 76, 14, darker(col, 0.25f));
    for (int k = 0; k < 7; ++k)
        c.circle(402.0f + k * 28, 252, 8, lighter(col, 0.5f));
}

void necklace(Canvas& c, int index) {
    Color col = index % 2 ? rgb(0xffd166) : rgb(0xdee2e6);
    Polygon chain;
    for (int k = 0; k <= 16; ++k) {
        float t = k / 16.0f;
        // The chain hangs as half a sine wave: 540 at both ends and 514 in the middle, so the gem
        // at 508 sits just below its lowest point.
        chain.push_back({kMidX - 26 + 52 * t, 540 - std::sin(t * 3.14159265f) * 26});
    }
    c.polyline(chain, 3, col);
    Color gem = paletteColor(index * 4);
    if (index % 2)
        c.heart(kMidX, 508, 18, gem);
    else
        c.star(kMidX, 508, 12, 5, 5, gem);
}

void earrings(Canvas& c, int index) {
    Color col = paletteColor(index + 2);
    for (float x : {kMidX - 40, kMidX + 40}) {
        c.line({x, 592}, {x, 578}, 2, rgb(0xffd166));
        // Earrings 3, 6 and 9 are discs, 1, 4, 7 and 10 rings, and the others stars. The ten
        // palette entries, 3 to 12, keep those of one shape apart.
        switch (index % 3) {
            case 0:
                c.circle(x, 572, 7, col);
                break;
            case 1:
                c.ring(x, 574, 8, 3, col);
                break;
            default:
                c.star(x, 572, 9, 4, 5, col);
        }
    }
}

void shoes(Canvas& c, int index) {
    Color col = paletteColor(index + 5);
    for (float x : {kLeftLegX, kRightLegX}) {
        c.roundRect(x - 22, 66, 44, 28, 12, col);
        // Odd pairs get a strap, even ones a white button.
        if (index % 2)
            c.rect(x - 18, 88, 36, 10, darker(col, 0.3f));
        else
            c.circle(x, 88, 6, kWhite);
    }
}

void glasses(Canvas& c, int index) {
    Color frame = paletteColor(index);
    // The frame below is a filled shape, so its colour shows through this translucent lens. Tint
    // goes by odd or even and shape by threes, so the pairing repeats after six and the frame
    // colour tells the rest apart.
    Color lens = index % 2 ? withAlpha(rgb(0x212529), 0.7f) : withAlpha(rgb(0x90e0ef), 0.5f);
    for (float x : {kMidX - 18, kMidX + 18}) {
        if (index % 3 == 0) {
            c.roundRect(x - 15, 591, 30, 22, 5, frame);
            c.roundRect(x - 12, 594, 24, 16, 4, lens);
        } else {
            c.circle(x, 602, 15, frame);
            c.circle(x, 602, 12, lens);
        }
    }
    c.line({kMidX - 4, 604}, {kMidX + 4, 604}, 3, frame);
}

// One kind of garment: the manifest's word for it, its drawing function and how many items it has.
// draw is given an index already checked against 1..count and a canvas already in design points.
struct GarmentRow {
    const char* kind;
    void (*draw)(Canvas&, int);
    int count;
};

// Adding a kind takes one row here. Hair has its own six colours, while the other kinds use the
// palette, which wraps for larger numbers.
const GarmentRow kGarments[] = {{"hair", hair, 6},         {"top", top, 8},
                                {"bottom", bottom, 8},     {"dress", dress, 6},
                                {"necklace", necklace, 4}, {"earring", earrings, 10},
                                {"shoes", shoes, 6},       {"glasses", glasses, 10}};

// A garment or accessory: kind=... index=N, at its design point.
void paintGarment(Canvas& c, const Picture& pic) {
    std::string kind = pic.p().text("kind");
    for (const GarmentRow& row : kGarments) {
        if (kind != row.kind) continue;
        // Checked before save(), so a bad index throws with the canvas state untouched.
        int index = itemNumber(pic, "index", 1, row.count);
        c.save();
        useDesignFrame(c, pic);
        row.draw(c, index);
        c.restore();
        return;
    }
    throw PaintError("unknown garment kind '" + kind + "'");
}

}  // namespace

// Two names cover the whole family; the part and kind settings choose what is drawn.
void addDressUpPainters(PainterTable& table) {
    table["girl"] = paintGirl;
    table["garment"] = paintGarment;
}

}  // namespace content
