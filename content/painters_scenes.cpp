// Full-screen backgrounds, drawn on the 1024 x 768 design canvas whatever the picture's size
// (so a thumbnail of a scene is the same scene in small).
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

const Color kWhite = rgb(0xffffff);

// s scales offsets and radii alike, so the four puffs keep overlapping at any size. At s = 1 the
// cloud reaches from x - 66 to x + 70.
void cloud(Canvas& c, float x, float y, float s) {
    Color col = withAlpha(kWhite, 0.92f);
    c.ellipse(x, y, 50 * s, 24 * s, col);
    c.ellipse(x - 36 * s, y - 6 * s, 30 * s, 18 * s, col);
    c.ellipse(x + 38 * s, y - 4 * s, 32 * s, 18 * s, col);
    c.ellipse(x + 6 * s, y + 16 * s, 30 * s, 22 * s, col);
}

// Fills only from `from` up to the top edge at 768. The scene paints what lies below after this
// call, so its ground or sea can cover the lower edge of the gradient.
void sky(Canvas& c, float from, Color low, Color high) {
    verticalGradient(c, 0, from, 1024, 768 - from, low, high);
}

// The trunk leans 20 to the right, and its top is the point where all the leaves start.
void palm(Canvas& c, float x, float y, float height) {
    c.line({x, y}, {x + 20, y + height}, 18, rgb(0x9c6644));
    for (int i = 0; i < 6; ++i) {
        // Leaves stand at 15, 75, 135, 195, 255 and 315 degrees. The 90 by 40 ellipse lowered by
        // 20 makes them droop: the one at 15 degrees ends 87 to the right and about 10 below the
        // crown.
        float a = (i * 60 + 15) * 3.14159265f / 180;
        c.line({x + 20, y + height},
               {x + 20 + std::cos(a) * 90, y + height + std::sin(a) * 40 - 20}, 16,
               i % 2 ? rgb(0x2d6a4f) : rgb(0x40916c));
    }
}

void fence(Canvas& c, float y, float height, Color col) {
    // Rails go first so that the pickets stand in front of them; they show only in the gaps.
    c.rect(0, y + height * 0.3f, 1024, 10, darker(col, 0.1f));
    c.rect(0, y + height * 0.75f, 1024, 10, darker(col, 0.1f));
    // A picket is 22 wide in a step of 34, which leaves gaps of 12. Its point rises 12 above y +
    // height.
    for (float x = 6; x < 1024; x += 34) {
        c.polygon(
            {{x, y}, {x + 22, y}, {x + 22, y + height}, {x + 11, y + height + 12}, {x, y + height}},
            col);
    }
}

void sceneHome(Canvas& c) {
    sky(c, 250, rgb(0xbde0fe), rgb(0x48cae4));
    c.circle(880, 690, 60, rgb(0xffd166));
    cloud(c, 190, 690, 1.2f);
    cloud(c, 640, 720, 0.9f);
    // The sea covers the start of the sky gradient at 250, and the sand up to 190 covers the sea's
    // lower edge at 180, so the order of these bands matters.
    c.rect(0, 180, 1024, 90, rgb(0x00b4d8));
    c.rect(0, 0, 1024, 190, rgb(0xf4d58d));
    for (int i = 0; i < 8; ++i)
        c.line({60.0f + i * 130, 230}, {110.0f + i * 130, 232}, 5, kWhite);
    palm(c, 70, 150, 330);
    palm(c, 930, 140, 300);
    pottedPlant(c, 240, 40, 110, rgb(0xe76f51));
    pottedPlant(c, 800, 40, 110, rgb(0x2a9d8f));
}

void sceneMap(Canvas& c) {
    c.rect(0, 0, 1024, 768, rgb(0x48cae4));
    // The remainders scatter the wave strokes without a random source, so the map looks the same
    // on each paint: stroke 1 starts at (213, 127), stroke 6 at (118, 612). The island painted
    // next hides those beneath it.
    for (int i = 0; i < 14; ++i) {
        c.line({40.0f + (i * 173) % 960, 30.0f + (i * 97) % 700},
               {80.0f + (i * 173) % 960, 32.0f + (i * 97) % 700}, 4, withAlpha(kWhite, 0.6f));
    }
    // The grass is 30 smaller each way and sits 10 higher than the sand, leaving a beach 40 wide
    // at the bottom, 30 at the sides and 20 at the top.
    c.ellipse(512, 420, 470, 330, rgb(0xf4d58d));
    c.ellipse(512, 430, 440, 300, rgb(0x95d5b2));
    // the level chain 1, 3, 4, 2, 5 as a dotted path between the houses
    const Vec houses[] = {{266, 228}, {450, 464}, {605, 657}, {146, 419}, {876, 410}};
    // Joins each house to the next in the array, so the array's order is the path. The 5 is the
    // number of houses and has to change with it.
    for (int i = 0; i + 1 < 5; ++i) {
        Vec a = houses[i], b = houses[i + 1];
        for (int k = 0; k <= 12; ++k) {
            // Dividing by a float keeps the fraction. The first leg is about 299 long, which puts
            // its dots some 25 apart.
            float t = k / 12.0f;
            c.circle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 7, rgb(0xfefae0));
        }
    }
    const Vec trees[] = {{360, 140}, {700, 200}, {790, 560}, {300, 600}, {620, 330}, {190, 300}};
    for (const Vec& t : trees) {
        c.rect(t.x - 5, t.y - 30, 10, 30, rgb(0x7f5539));
        // The crown is painted over the trunk and leaves only its lowest 10 visible.
        c.circle(t.x, t.y + 6, 26, rgb(0x2d6a4f));
    }
}

void scenePoolside(Canvas& c) {
    sky(c, 560, rgb(0xcaf0f8), rgb(0x90e0ef));
    c.circle(120, 710, 40, rgb(0xffd166));
    cloud(c, 520, 700, 0.9f);
    cloud(c, 820, 690, 0.7f);
    fence(c, 560, 90, rgb(0xfefae0));
    tiledArea(c, 0, 0, 1024, 560, 48, rgb(0xf6e7cb), rgb(0xecd9b6));
    c.rect(0, 410, 1024, 6, rgb(0xddb892));
    // The basin spans 274 to 834 across and ends at 408, just under the strip at 410. The ladder
    // rails, from 380 to 440, therefore cross its upper rim.
    poolBasin(c, 274, 158, 560, 250, false);
    // pool ladder at the right end
    c.line({800, 380}, {800, 440}, 6, rgb(0xadb5bd));
    c.line({820, 380}, {820, 440}, 6, rgb(0xadb5bd));
}

// `variant` drives the wall colour, the pattern, the bottles and the plant together. Variant 4
// takes palette entry 8 for the wall, dots for the pattern and entries 4 to 12 for the bottles.
void sceneSalon(Canvas& c, int variant) {
    Color wall = lighter(paletteColor(variant * 2), 0.55f);
    c.rect(0, 0, 1024, 768, wall);
    switch (variant % 3) {
        case 0:
            for (float x = 0; x < 1024; x += 64)
                c.rect(x, 250, 28, 518, lighter(wall, 0.35f));
            break;
        case 1:
            for (float y = 270; y < 768; y += 60) {
                // Every other row is shifted by half a step: y = 270 gives 4, even, so it starts
                // at 0; y = 330 gives 5, odd, so it starts at 30. The cast is needed because %
                // does not work on floats.
                for (float x = (static_cast<int>(y) / 60 % 2) * 30; x < 1024; x += 60) {
                    c.circle(x, y, 9, lighter(wall, 0.4f));
                }
            }
            break;
        default:
            // Each stripe runs 300 to the right on its way up, so starting at 0 would leave the
            // upper left of the wall bare.
            for (float x = -200; x < 1024; x += 90) {
                c.line({x, 250}, {x + 300, 768}, 14, darker(wall, 0.06f));
            }
    }
    // shelf of polish bottles, a mirror and a plant above the table
    c.rect(300, 690, 660, 12, rgb(0x9c6644));
    for (int i = 0; i < 9; ++i) {
        Color bottle = paletteColor(i + variant);
        c.roundRect(320.0f + i * 70, 702, 34, 40, 8, bottle);
        // The cap is centred on the 34 wide bottle (9 + 16 + 9) and overlaps its top by 2, so no
        // gap shows.
        c.rect(329.0f + i * 70, 740, 16, 16, rgb(0x343a40));
    }
    c.ellipse(180, 620, 70, 95, rgb(0xdee2e6));
    c.ellipse(180, 620, 60, 85, lighter(rgb(0x90e0ef), 0.4f));
    pottedPlant(c, 980, 250, 120, paletteColor(variant + 4));
    // the manicure table
    c.rect(0, 0, 1024, 250, rgb(0xd4a373));
    c.rect(0, 240, 1024, 14, rgb(0xb5835a));
    c.roundRect(360, 60, 600, 150, 40, withAlpha(kWhite, 0.5f));
}

void sceneGarden(Canvas& c) {
    sky(c, 640, rgb(0xcaf0f8), rgb(0x8ecae6));
    cloud(c, 640, 730, 0.8f);
    c.rect(0, 560, 1024, 90, rgb(0x40916c));
    // Circles of radius 34 in steps of 56 overlap into a bumpy hedge top.
    for (float x = 0; x < 1024; x += 56)
        c.circle(x, 650, 34, rgb(0x2d6a4f));
    c.rect(0, 0, 1024, 570, rgb(0x74c69d));
    for (int i = 0; i < 40; ++i) {
        // Fixed scatter again, as on the map: tuft 5 lands at (75, 165). Tufts under the terrace
        // are covered by the tiles that follow.
        float x = 20.0f + (i * 211) % 1000, y = 20.0f + (i * 137) % 540;
        c.line({x, y}, {x + 4, y + 12}, 3, rgb(0x52b788));
    }
    tiledArea(c, 150, 130, 810, 320, 40, rgb(0xf6e7cb), rgb(0xecd9b6));
    poolBasin(c, 180, 170, 750, 245, true);
}

void sceneLounge(Canvas& c) {
    sky(c, 600, rgb(0xffe5d9), rgb(0xffb5a7));
    c.circle(820, 660, 70, rgb(0xffd6a5));
    // Painted after the sun, whose disc reaches down to 590, so the sun dips into the sea.
    c.rect(0, 560, 1024, 60, rgb(0x219ebc));
    // Ten planks of 31 with a 3 wide joint fill 220 to 560 exactly and meet the sea.
    for (float y = 220; y < 560; y += 34) {
        c.rect(0, y, 1024, 31, rgb(0xdda15e));
        c.rect(0, y + 31, 1024, 3, rgb(0xbc6c25));
    }
    poolBasin(c, 40, 20, 944, 190, true);
    pottedPlant(c, 60, 240, 150, rgb(0xe76f51));
    pottedPlant(c, 960, 240, 130, rgb(0x2a9d8f));
}

void sceneStage(Canvas& c) {
    verticalGradient(c, 0, 0, 1024, 768, rgb(0x3c096c), rgb(0x7b2cbf));
    c.ellipse(480, 330, 260, 340, withAlpha(rgb(0xfff3b0), 0.25f));
    c.polygon({{380, 768}, {580, 768}, {760, 60}, {200, 60}}, withAlpha(rgb(0xfff3b0), 0.12f));
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? 0 : 864;
        c.rect(x, 80, 160, 688, rgb(0xc9184a));
        for (int f = 0; f < 4; ++f)
            c.rect(x + 20 + f * 38, 80, 8, 688, rgb(0xa4133c));
    }
    c.rect(0, 700, 1024, 68, rgb(0xa4133c));
    for (float x = 0; x < 1024; x += 64)
        c.circle(x + 32, 700, 30, rgb(0xc9184a));
    // The floor comes last to hide the curtain hems at 80 and the lower end of the light cone at
    // 60.
    c.rect(0, 0, 1024, 120, rgb(0x6f4518));
    c.rect(0, 112, 1024, 10, rgb(0x9c6644));
}

// The dark veil behind popups.
void paintShade(Canvas& c, const Picture& pic) {
    // Uses the picture's own size, with no design canvas scaling.
    c.rect(0, 0, pic.w(), pic.h(), withAlpha(rgb(0x14213d), pic.p().number("alpha", 0.6f)));
}

void paintScene(Canvas& c, const Picture& pic) {
    std::string theme = pic.p().text("theme");
    c.save();
    // Width and height scale separately: 256 x 192 gives 0.25 both ways, while another aspect
    // ratio stretches the scene.
    c.scale(pic.w() / 1024, pic.h() / 768);
    if (theme == "home") {
        sceneHome(c);
    } else if (theme == "map") {
        sceneMap(c);
    } else if (theme == "poolside") {
        scenePoolside(c);
    } else if (theme == "salon") {
        sceneSalon(c, itemNumber(pic, "variant", 1, 9));
    } else if (theme == "garden") {
        sceneGarden(c);
    } else if (theme == "lounge") {
        sceneLounge(c);
    } else if (theme == "stage") {
        sceneStage(c);
    } else {
        throw PaintError("unknown scene theme '" + theme + "'");
    }
    c.restore();
}

}  // namespace

// The keys are the painter names; an entry already stored under one of them is replaced.
void addScenePainters(PainterTable& table) {
    table["scene"] = paintScene;
    table["shade"] = paintShade;
}

}  // namespace content
