/*
 * Looks up a drawing function by name and runs it on a canvas, and holds the helpers that painter
 * families share for reading settings, placing shapes and drawing common scenery. The families
 * fill one table on its first use; paint() then finds the name there and passes on the canvas and
 * picture. Settings that fail a check surface as PaintError.
 */
#include "content/painters.h"

#include <algorithm>
#include <cmath>

namespace content {

const PainterTable& painters() {
    // Built once, on the first call, and shared from then on. Families that assign by name replace
    // an earlier entry of the same name, so the order of these calls decides a clash.
    static const PainterTable table = [] {
        PainterTable t;
        addUiPainters(t);
        addScenePainters(t);
        addPoolRepairPainters(t);
        addNailShopPainters(t);
        addCleaningPainters(t);
        addLoungePainters(t);
        addDressUpPainters(t);
        return t;
    }();
    return table;
}

void paint(const std::string& painter, Canvas& canvas, const Picture& picture) {
    auto it = painters().find(painter);
    if (it == painters().end()) throw PaintError("unknown painter '" + painter + "'");
    try {
        it->second(canvas, picture);
    } catch (const std::invalid_argument& e) {
        throw PaintError(e.what());
    }
}

void useDesignFrame(Canvas& canvas, const Picture& picture) {
    Point at = picture.p().point("at");
    // With at=(486, 350) and a 200 x 600 picture the shift is (-386, -50), so the design point
    // (486, 350) lands on the pixel (100, 300). The shift stays on the canvas, so the caller must
    // save and restore around it.
    canvas.translate(-(at.x - picture.w() / 2), -(at.y - picture.h() / 2));
}

int itemNumber(const Picture& picture, const std::string& key, int from, int to) {
    int n = picture.p().integer(key);
    if (n < from || n > to) {
        throw PaintError("'" + key + "=" + std::to_string(n) + "' out of range " +
                         std::to_string(from) + " to " + std::to_string(to));
    }
    return n;
}

Color paramColor(const Picture& picture, const std::string& key, Color fallback) {
    if (!picture.p().has(key)) return fallback;
    std::string hex = picture.p().text(key);
    size_t used = 0;
    int value = 0;
    try {
        // stoi stops at the first character that is not a hex digit and reports how far it got:
        // 12345g leaves used at 5 and is refused below.
        value = std::stoi(hex, &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    if (hex.size() != 6 || used != 6) {
        throw PaintError("'" + key + "=" + hex + "' is not a colour (six hex digits)");
    }
    return rgb(value);
}

Color paletteColor(int index) {
    static const int kColours[] = {0xe63946, 0xf4a261, 0xe9c46a, 0x2a9d8f, 0x457b9d,
                                   0x9b5de5, 0xf15bb5, 0x00bbf9, 0x8ac926, 0xff924c,
                                   0x6a4c93, 0x1982c4, 0xffca3a, 0xc9184a, 0x52b788};
    constexpr int kCount = sizeof(kColours) / sizeof(kColours[0]);
    // Wraps any index into the 15 colours, negative ones too: 15 gives 0, and -1 gives -1 + 15 =
    // 14.
    return rgb(kColours[((index % kCount) + kCount) % kCount]);
}

void verticalGradient(Canvas& canvas, float x, float y, float w, float h, Color bottom, Color top) {
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        // The extra half unit makes each band overlap the next, so no seam shows between them; the
        // last one reaches half a unit above the area.
        canvas.rect(x, y + h * i / kBands, w, h / kBands + 0.5f,
                    mix(bottom, top, (i + 0.5f) / kBands));
    }
}

void tiledArea(Canvas& canvas, float x, float y, float w, float h, float tile, Color a, Color b) {
    canvas.rect(x, y, w, h, a);
    int cols = static_cast<int>(w / tile) + 1;
    int rows = static_cast<int>(h / tile) + 1;
    for (int r = 0; r < rows; ++r) {
        // Odd rows start one tile in, which makes the checkerboard over the base colour. Tiles are
        // cut at the far edges: with w = 100 and tile = 28 the fourth column starts at 84 and is
        // 16 wide.
        for (int col = r % 2; col < cols; col += 2) {
            float tx = x + col * tile, ty = y + r * tile;
            canvas.rect(tx, ty, std::min(tile, x + w - tx), std::min(tile, y + h - ty), b);
        }
    }
}

void poolBasin(Canvas& canvas, float x, float y, float w, float h, bool filled) {
    // The rim reaches 14 outside the given rectangle, so the caller must leave that margin.
    canvas.roundRect(x - 14, y - 14, w + 28, h + 28, 26, rgb(0xf1faee));
    canvas.roundRect(x - 6, y - 6, w + 12, h + 12, 20, rgb(0x9aa5b1));
    Color tileA = filled ? rgb(0x48cae4) : rgb(0xdce3ea);
    Color tileB = filled ? rgb(0x00b4d8) : rgb(0xc5d0db);
    // The square tiles would otherwise show past the basin's rounded corners; popClip at the end
    // must match this.
    canvas.pushClip(Canvas::roundRectPoints(x, y, w, h, 16));
    tiledArea(canvas, x, y, w, h, 28, tileA, tileB);
    if (filled) {
        for (int i = 0; i < 5; ++i) {
            canvas.line({x + w * 0.1f + i * w * 0.18f, y + h * 0.6f},
                        {x + w * 0.2f + i * w * 0.18f, y + h * 0.62f}, 4,
                        withAlpha(rgb(0xffffff), 0.7f));
        }
    }
    canvas.popClip();
}

void pottedPlant(Canvas& canvas, float x, float y, float size, Color pot) {
    Color leaf = rgb(0x2d6a4f);
    for (int i = 0; i < 5; ++i) {
        // The leaves fan out at 40, 65, 90, 115 and 140 degrees; the middle one reaches 1.15 times
        // size above y.
        float a = (40 + i * 25) * 3.14159265f / 180;
        canvas.ellipse(x + std::cos(a) * size * 0.35f, y + size * 0.55f + std::sin(a) * size * 0.3f,
                       size * 0.16f, size * 0.3f, i % 2 ? leaf : lighter(leaf, 0.25f));
    }
    canvas.polygon({{x - size * 0.25f, y + size * 0.4f},
                    {x + size * 0.25f, y + size * 0.4f},
                    {x + size * 0.18f, y},
                    {x - size * 0.18f, y}},
                   pot);
}

}  // namespace content
