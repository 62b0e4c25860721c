// Level 3, pool and garden cleaning: towels, trash, leaves, trees, algae, dirt, the containers
// and the tools. Tools carry their working end where the level's hit dot follows the finger.
#include <algorithm>
#include <cmath>

#include "content/painters.h"

namespace content {

namespace {

const Color kWhite = rgb(0xffffff);
// Shared by the towel's stains, the tip of the banana peel and the dirt patch, so changing it
// alters all three.
const Color kDirt = rgb(0x7f5539);

void paintTowel(Canvas& c, const Picture& pic) {
    int index = itemNumber(pic, "index", 1, 4);
    float w = pic.w(), h = pic.h();
    // Steps of three spread the four towels over the palette: entries 3, 6, 9 and 12.
    Color cloth = paletteColor(index * 3);
    // The darker shape is slightly larger and goes down first, so its edge is left showing as a
    // border around the cloth.
    c.roundRect(2, 4, w - 4, h - 8, 8, darker(cloth, 0.3f));
    c.roundRect(4, 8, w - 8, h - 14, 6, cloth);
    for (int k = 0; k < 3; ++k)
        c.rect(w * (0.15f + k * 0.28f), 8, w * 0.08f, h - 14, lighter(cloth, 0.4f));
    for (int k = 0; k < 4; ++k) {
        // The stains zigzag: k % 2 puts them in turn at 0.35 and 0.5 of the height.
        c.ellipse(w * (0.2f + 0.2f * k), h * (0.35f + 0.15f * (k % 2)), 7, 4,
                  withAlpha(kDirt, 0.7f));
    }
}

void paintTrash(Canvas& c, const Picture& pic) {
    // The range check leaves only 5 for the default branch below, so a sixth piece of trash needs
    // its own case as well as a wider range.
    int index = itemNumber(pic, "index", 1, 5);
    float w = pic.w(), h = pic.h();
    switch (index) {
        case 1:  // a bottle on its side
            c.roundRect(w * 0.1f, h * 0.3f, w * 0.6f, h * 0.4f, h * 0.15f,
                        withAlpha(rgb(0x52b788), 0.9f));
            c.rect(w * 0.68f, h * 0.42f, w * 0.2f, h * 0.16f, rgb(0x52b788));
            break;
        case 2:  // a can
            c.roundRect(w * 0.25f, h * 0.1f, w * 0.5f, h * 0.8f, 6, rgb(0xe63946));
            c.rect(w * 0.25f, h * 0.45f, w * 0.5f, h * 0.12f, kWhite);
            break;
        case 3:  // crumpled paper
            c.polygon({{w * 0.2f, h * 0.2f},
                       {w * 0.5f, h * 0.05f},
                       {w * 0.85f, h * 0.25f},
                       {w * 0.8f, h * 0.8f},
                       {w * 0.45f, h * 0.95f},
                       {w * 0.12f, h * 0.7f}},
                      rgb(0xf8f9fa));
            c.polyline({{w * 0.3f, h * 0.3f}, {w * 0.5f, h * 0.6f}, {w * 0.7f, h * 0.4f}}, 2,
                       rgb(0xadb5bd));
            break;
        case 4:  // a banana peel
            // The three strokes overlap around the middle, between 0.5 and 0.55 of the height, so
            // the peel has no gap where they join.
            c.line({w * 0.5f, h * 0.2f}, {w * 0.5f, h * 0.55f}, w * 0.18f, rgb(0xffd60a));
            c.line({w * 0.5f, h * 0.5f}, {w * 0.2f, h * 0.85f}, w * 0.12f, rgb(0xffd60a));
            c.line({w * 0.5f, h * 0.5f}, {w * 0.8f, h * 0.85f}, w * 0.12f, rgb(0xffd60a));
            c.circle(w * 0.5f, h * 0.15f, 4, kDirt);
            break;
        default:  // a plastic bag
            c.polygon({{w * 0.2f, h * 0.1f},
                       {w * 0.8f, h * 0.1f},
                       {w * 0.9f, h * 0.7f},
                       {w * 0.1f, h * 0.7f}},
                      rgb(0x90e0ef));
            // The handles reach down to about 0.66 of the height, just below the bag's top edge at
            // 0.7, so they look attached.
            c.ring(w * 0.35f, h * 0.78f, h * 0.12f, 3, rgb(0x90e0ef));
            c.ring(w * 0.65f, h * 0.78f, h * 0.12f, 3, rgb(0x90e0ef));
    }
}

void paintLeaf(Canvas& c, const Picture& pic) {
    int index = itemNumber(pic, "index", 1, 4);
    float w = pic.w(), h = pic.h();
    const int colours[] = {0xe76f51, 0xf4a261, 0x8ac926, 0xbc6c25};
    // The array has one colour for each allowed index; widening the range above without adding
    // colours would read past its end.
    Color leaf = rgb(colours[index - 1]);
    c.save();
    // The origin moves to the middle before the turn, so the leaf spins about its own centre and
    // the points below are offsets from it. Each index adds another 25 to the angle.
    c.translate(w / 2, h / 2);
    c.rotate(25.0f * index);
    c.polygon({{-w * 0.45f, 0},
               {-w * 0.1f, h * 0.38f},
               {w * 0.4f, h * 0.1f},
               {w * 0.45f, 0},
               {w * 0.4f, -h * 0.1f},
               {-w * 0.1f, -h * 0.38f}},
              leaf);
    c.line({-w * 0.5f, 0}, {w * 0.4f, 0}, 2, darker(leaf, 0.35f));
    c.restore();
}

void paintTree(Canvas& c, const Picture& pic) {
    int index = itemNumber(pic, "index", 1, 3);
    float w = pic.w(), h = pic.h();
    Color crown = index == 2 ? rgb(0x40916c) : rgb(0x2d6a4f);
    // The trunk comes first so that the crown covers its upper end, and the lighter circles then
    // go over the main crown to give it depth.
    c.rect(w * 0.42f, 0, w * 0.16f, h * 0.45f, rgb(0x7f5539));
    c.circle(w * 0.5f, h * 0.7f, w * 0.36f, crown);
    c.circle(w * 0.32f, h * 0.58f, w * 0.22f, lighter(crown, 0.1f));
    c.circle(w * 0.68f, h * 0.6f, w * 0.22f, lighter(crown, 0.1f));
    c.circle(w * 0.5f, h * 0.86f, w * 0.22f, lighter(crown, 0.18f));
}

// An overgrown twig that sticks out of a tree and is cut off.
void paintTreeCut(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    Color leaf = rgb(0x55a630);
    // The stem lies under the leaves, so it shows only where they leave it bare.
    c.line({w * 0.2f, h * 0.2f}, {w * 0.8f, h * 0.8f}, 4, rgb(0x7f5539));
    c.circle(w * 0.7f, h * 0.65f, w * 0.25f, leaf);
    c.circle(w * 0.4f, h * 0.5f, w * 0.22f, lighter(leaf, 0.15f));
    c.circle(w * 0.6f, h * 0.35f, w * 0.18f, darker(leaf, 0.1f));
}

void paintAlgae(Canvas& c, const Picture& pic) {
    int index = itemNumber(pic, "index", 1, 4);
    float w = pic.w(), h = pic.h();
    Color slime = withAlpha(rgb(0x4f772d), 0.9f);
    for (int k = 0; k < 5; ++k) {
        // The index shifts which of three heights each blob takes. For index 1 the remainders run
        // 1, 2, 0, 1, 2, giving heights of 0.52, 0.64, 0.4, 0.52 and 0.64.
        float x = w * (0.2f + 0.15f * k), y = h * (0.4f + 0.12f * ((k + index) % 3));
        c.ellipse(x, y, w * 0.18f, h * 0.28f, k % 2 ? slime : lighter(slime, 0.15f));
    }
}

void paintDirt(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    c.ellipse(w * 0.5f, h * 0.5f, w * 0.45f, h * 0.4f, withAlpha(kDirt, 0.85f));
    // Two darker, denser spots over the main patch keep it from looking like a flat oval. No
    // setting is read, so patches differ only by picture size.
    c.ellipse(w * 0.3f, h * 0.6f, w * 0.18f, h * 0.2f, withAlpha(darker(kDirt, 0.2f), 0.9f));
    c.ellipse(w * 0.72f, h * 0.4f, w * 0.15f, h * 0.16f, withAlpha(darker(kDirt, 0.2f), 0.9f));
}

void paintBasket(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    Color wicker = rgb(0xd4a373);
    c.polygon({{w * 0.05f, h * 0.75f}, {w * 0.95f, h * 0.75f}, {w * 0.82f, 0}, {w * 0.18f, 0}},
              wicker);
    // The weave has a fixed pitch in pixels, so a taller basket gets more bands, not thicker ones:
    // a height of 100 gives bands at 10, 24, 38, 52 and 66.
    for (float y = 10; y < h * 0.75f; y += 14)
        c.rect(w * 0.12f, y, w * 0.76f, 4, darker(wicker, 0.2f));
    // The opening is drawn after the weave, so it covers the ends of bands that come close to the
    // rim.
    c.ellipse(w * 0.5f, h * 0.76f, w * 0.46f, h * 0.1f, darker(wicker, 0.35f));
    c.ring(w * 0.5f, h * 0.76f, w * 0.22f, 6, darker(wicker, 0.1f));
}

void paintGarbageCan(Canvas& c, const Picture& pic) {
    float w = pic.w(), h = pic.h();
    Color bin = rgb(0x2a9d8f);
    c.polygon({{w * 0.12f, h * 0.82f}, {w * 0.88f, h * 0.82f}, {w * 0.78f, 0}, {w * 0.22f, 0}},
              bin);
    for (int k = 0; k < 3; ++k) {
        c.rect(w * (0.3f + 0.18f * k), h * 0.1f, 6, h * 0.62f, darker(bin, 0.25f));
    }
    c.roundRect(w * 0.05f, h * 0.8f, w * 0.9f, h * 0.1f, 6, darker(bin, 0.2f));
    c.roundRect(w * 0.4f, h * 0.9f, w * 0.2f, h * 0.08f, 4, darker(bin, 0.3f));
    // The trash counts only where the picker's jaws meet the level's small unseen marker: the
    // slot, drawn around it, shows a child where to aim.
    Point at = pic.p().point("at"), slot = pic.p().point("slot");
    // Turns the slot's design point into this picture's pixels, the same shift as useDesignFrame
    // but for one point, since the rest of the can is placed by fractions of its size. With
    // at=(900, 120), slot=(900, 160) and a 100 x 140 picture the result is (50, 110). Moving
    // either setting moves the drawn slot.
    float x = slot.x - at.x + w / 2, y = slot.y - at.y + h / 2;
    c.circle(x, y, 12, rgb(0x1b1b1b));
    c.ring(x, y, 13, 3, rgb(0xffd60a));
}

// The broom's bristles are at the bottom left, where its hit dot works.
void paintBroom(Canvas& c, const Picture& pic) {
    c.save();
    // From here on the shapes use a 90 x 230 box that is stretched to the picture, so a picture of
    // other proportions distorts the broom.
    c.scale(pic.w() / 90, pic.h() / 230);
    c.line({40, 50}, {80, 225}, 9, rgb(0x9c6644));
    c.polygon({{8, 0}, {62, 0}, {50, 52}, {26, 52}}, rgb(0xe9c46a));
    // Six bristles, at x = 14 to 54, lean together towards the handle: the one at 14 ends at 26
    // and the one at 54 ends at 46. The red band drawn next hides where they meet the stick.
    for (float x = 14; x < 60; x += 8)
        c.line({x, 2}, {x * 0.5f + 19, 48}, 2, rgb(0xbc6c25));
    c.rect(24, 46, 28, 10, rgb(0xd62828));
    c.restore();
}

// A reaching picker whose jaws are at the bottom-left corner: kind=laundry|garbage.
void paintPicker(Canvas& c, const Picture& pic) {
    std::string kind = pic.p().text("kind");
    std::string state = pic.p().text("state");
    Color grip = kind == "laundry" ? rgb(0x4361ee) : kind == "garbage" ? rgb(0xf77f00) : Color{};
    // An unknown kind leaves grip as a default Color, and this test relies on that having zero
    // alpha. It runs before save(), so the throw leaves no saved state behind.
    if (grip.a == 0) throw PaintError("'kind=" + kind + "' (want laundry or garbage)");
    c.save();
    c.scale(pic.w() / 180, pic.h() / 180);
    c.line({28, 28}, {160, 160}, 8, rgb(0xadb5bd));
    c.roundRect(148, 140, 28, 36, 8, grip);
    // Any state other than open draws the jaws closed. Open puts their tips at (6, 22) and (22,
    // 6), closed at (6, 10) and (10, 6), so both stay near the corner.
    float spread = state == "open" ? 16 : 4;
    c.line({28, 28}, {6, 6 + spread}, 7, grip);
    c.line({28, 28}, {6 + spread, 6}, 7, grip);
    c.restore();
}

// The pool net: its hoop at the top-right corner (where the level anchors it), handle down left.
void paintNet(Canvas& c, const Picture& pic) {
    std::string state = pic.p().text("state");
    c.save();
    c.scale(pic.w() / 220, pic.h() / 110);
    c.line({6, 6}, {140, 62}, 7, rgb(0x9c6644));
    // Drawn from back to front: the pale bag, the mesh lines, then the hoop over their edge.
    c.ellipse(176, 72, 40, 32, withAlpha(rgb(0xe9ecef), 0.6f));
    for (float x = 146; x < 210; x += 10)
        c.line({x, 44}, {x, 100}, 1.5f, rgb(0x6c757d));
    c.ring(176, 72, 38, 5, rgb(0x4361ee));
    // The catch lies on top of the mesh and hoop; any other state shows an empty net.
    if (state == "trash") {
        c.ellipse(168, 66, 16, 10, rgb(0xe76f51));
        c.ellipse(186, 78, 14, 9, rgb(0x8ac926));
        c.ellipse(180, 62, 12, 8, rgb(0xf4a261));
    }
    c.restore();
}

// The trimmer's blades point up to the left, where its hit dot works.
void paintTrimmer(Canvas& c, const Picture& pic) {
    std::string state = pic.p().text("state");
    float spread = state == "open" ? 10 : 2;
    c.save();
    c.scale(pic.w() / 150, pic.h() / 90);
    c.line({80, 40}, {138, 10}, 12, rgb(0xd62828));
    c.line({80, 40}, {140, 30}, 12, rgb(0xd62828));
    // spread moves the two blades in opposite directions. Their outermost points are at heights 80
    // and 58 when open, 72 and 66 when closed, while the ends at the pivot stay put.
    c.polygon({{80, 44}, {30, 70 + spread}, {36, 60 + spread}}, rgb(0xadb5bd));
    c.polygon({{80, 36}, {36, 58 - spread}, {30, 68 - spread}}, rgb(0x868e96));
    // Drawn last to cover the point where the handles and blades meet.
    c.circle(80, 40, 6, rgb(0x343a40));
    c.restore();
}

void paintSponge(Canvas& c, const Picture& pic) {
    std::string state = pic.p().text("state");
    float w = pic.w(), h = pic.h();
    c.roundRect(2, 2, w - 4, h * 0.7f, 10, rgb(0xffd60a));
    // The green layer starts at 0.62 of the height, below the yellow one's top, so the two overlap
    // and leave no gap.
    c.roundRect(2, h * 0.62f, w - 4, h * 0.34f, 8, rgb(0x38b000));
    for (int k = 0; k < 6; ++k)
        c.circle(w * (0.15f + 0.14f * k), h * 0.35f, 3, rgb(0xe9c46a));
    // The stains sit low on the yellow part, under the pores; any other state draws a sponge
    // without them.
    if (state == "dirty") {
        for (int k = 0; k < 4; ++k)
            c.ellipse(w * (0.2f + 0.2f * k), h * 0.2f, 7, 5, withAlpha(rgb(0x4f772d), 0.8f));
    }
}

}  // namespace

// The painters above are local to this file, so they are reached through these names alone. A name
// must match the manifest's PAINTER text exactly, or paint() reports it as unknown.
void addCleaningPainters(PainterTable& table) {
    table["towel"] = paintTowel;
    table["trash"] = paintTrash;
    table["leaf"] = paintLeaf;
    table["tree"] = paintTree;
    table["treecut"] = paintTreeCut;
    table["algae"] = paintAlgae;
    table["dirt"] = paintDirt;
    table["basket"] = paintBasket;
    table["garbagecan"] = paintGarbageCan;
    table["broom"] = paintBroom;
    table["picker"] = paintPicker;
    table["net"] = paintNet;
    table["trimmer"] = paintTrimmer;
    table["sponge"] = paintSponge;
}

}  // namespace content
