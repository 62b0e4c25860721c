// The hand: five fingers, each with its nail and four decoration layers drawn over it, all
// lined up on the finger's point (the sticker a little beside it).
#include "levels/level2/level_screen_2.h"
#include "levels/level2/nail_pictures.h"

namespace game {
namespace {

constexpr int kHandZ = 2;

struct FingerPoints {
    engine::Vec2 nail;
    engine::Vec2 sticker;
};
// clang-format off
constexpr FingerPoints kFingerPoints[kFingerCount] = {
    {{775.567688f, 561.708008f}, {773.567688f, 556.708008f}},
    {{653.768066f, 617.616028f}, {651.768066f, 612.616028f}},
    {{541.951965f, 579.678406f}, {539.951965f, 574.678406f}},
    {{397.190125f, 440.906708f}, {397.190125f, 435.906708f}},
    {{908.349243f, 302.13501f},  {900.349243f, 302.13501f}},
};
// clang-format on

using FingerPicture = std::optional<std::string> (*)(int finger);

// The nail and its layers as the level starts: nail shape 1, each layer on its first item.
struct FingerLayer {
    FingerSprites LevelScreen_2::*layer;
    const char* name;
    FingerPicture picture;
    bool onStickerPoint;
    int z;
    bool visible;
};

}  // namespace

using L = LevelScreen_2;

void LevelScreen_2::buildHand() {
    hand = addSprite("hand", handPicture(1).value_or(""), {655.764771f, 342.069305f}, kHandZ);
}

void LevelScreen_2::buildFingerLayers(FingerSprites L::*layer) {
    // clang-format off
    static constexpr FingerLayer kFingerLayers[] = {
        {&L::nailShapes,   "nailShapes",   [](int f) { return handNailPicture(f, 1); },       false, 9,  kShown},
        {&L::nailPolish,   "nailPolish",   [](int f) { return handPolishPicture(f, 1, 1); },  false, 11, kHidden},
        {&L::nailPatterns, "nailPatterns", [](int f) { return handPatternPicture(f, 1, 1); }, false, 15, kHidden},
        {&L::nailTips,     "nailTips",     [](int f) { return handTipPicture(f, 1, 1); },     false, 17, kHidden},
        {&L::nailStickers, "nailStickers", [](int f) { return handStickerPicture(f, 1); },    true,  19, kHidden},
    };
    // clang-format on
    for (const FingerLayer& row : kFingerLayers) {
        if (row.layer != layer) continue;
        for (int f = 1; f <= kFingerCount; ++f) {
            const FingerPoints& points = kFingerPoints[f - 1];
            engine::Sprite* sprite =
                addSprite(kit::itemName(row.name, f), row.picture(f).value_or(""),
                          row.onStickerPoint ? points.sticker : points.nail, row.z);
            sprite->setVisible(row.visible);
            (this->*layer)[f] = sprite;
        }
    }
}

void LevelScreen_2::showHandView() {
    hand->setVisible(true);
    for (engine::Sprite* nail : nailShapes)
        nail->setVisible(true);
    bigFinger->setVisible(false);
    bigNail->setVisible(false);
    nailOverlay->setVisible(false);
}

// The four layers over the nail.
void LevelScreen_2::hideHandDecorations() {
    static constexpr FingerSprites L::*kDecorations[] = {&L::nailPolish, &L::nailPatterns,
                                                         &L::nailTips, &L::nailStickers};
    for (FingerSprites L::*layer : kDecorations)
        for (engine::Sprite* sprite : this->*layer)
            sprite->setVisible(false);
}

}  // namespace game
