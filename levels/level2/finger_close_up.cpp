// The close-up of the finger under work: the big finger, its nail and the overlay, with the four
// preview layers of the finger's design stacked between them. It stands in for the hand while a
// nail is decorated.
#include "levels/level2/level_screen_2.h"
#include "levels/level2/nail_pictures.h"

namespace game {
namespace {

// Every layer but the finger stands on the big nail's point.
constexpr engine::Vec2 kBigFingerPoint{655.764771f, 259.205597f};
constexpr engine::Vec2 kBigNailPoint{650.77301f, 415.947754f};

using Picture = std::optional<std::string> (*)();

// As the level starts: skin 1, nail shape 1, each preview on its first item; all hidden.
struct CloseUpLayer {
    engine::Sprite* LevelScreen_2::*layer;
    const char* name;
    Picture picture;
    engine::Vec2 point;
    int z;
};

}  // namespace

using L = LevelScreen_2;

void LevelScreen_2::buildCloseUpFinger() {
    buildCloseUpLayer(&L::bigFinger);
    buildCloseUpLayer(&L::bigNail);
    buildCloseUpLayer(&L::nailOverlay);
}

void LevelScreen_2::buildCloseUpLayer(engine::Sprite* L::*layer) {
    // clang-format off
    static constexpr CloseUpLayer kCloseUp[] = {
        {&L::bigFinger,   "bigFinger",   [] { return bigFingerPicture(1); },     kBigFingerPoint, 10},
        {&L::bigNail,     "bigNail",     [] { return bigNailPicture(1); },       kBigNailPoint,   11},
        {&L::nailOverlay, "nailOverlay", [] { return overlayPicture(1); },       kBigNailPoint,   50},
        {&L::bigPolish,   "bigPolish",   [] { return bigPolishPicture(1, 1); },  kBigNailPoint,   12},
        {&L::bigPattern,  "bigPattern",  [] { return bigPatternPicture(1, 1); }, kBigNailPoint,   15},
        {&L::bigTip,      "bigTip",      [] { return bigTipPicture(1, 1); },     kBigNailPoint,   17},
        {&L::bigSticker,  "bigSticker",  [] { return bigStickerPicture(1); },    kBigNailPoint,   19},
    };
    // clang-format on
    for (const CloseUpLayer& row : kCloseUp) {
        if (row.layer != layer) continue;
        engine::Sprite* sprite = addSprite(row.name, row.picture().value_or(""), row.point, row.z);
        sprite->setVisible(false);
        this->*layer = sprite;
    }
}

void LevelScreen_2::showCloseUpView() {
    hand->setVisible(false);
    for (engine::Sprite* nail : nailShapes)
        nail->setVisible(false);
    bigFinger->setVisible(true);
    bigNail->setVisible(true);
    nailOverlay->setVisible(true);
}

void LevelScreen_2::hideCloseUpDecorations() {
    static constexpr engine::Sprite* L::*kPreviews[] = {&L::bigPolish, &L::bigPattern, &L::bigTip,
                                                        &L::bigSticker};
    for (engine::Sprite* L::*preview : kPreviews)
        (this->*preview)->setVisible(false);
}

// Visibility is left to the finger tool. A skin or shape out of range leaves its picture.
void LevelScreen_2::FingerShow() {
    takePicture(bigFinger, bigFingerPicture(BRIDGE_SKIN));
    takePicture(bigNail, bigNailPicture(BRIDGE_NAILSHAPE));
    takePicture(nailOverlay, overlayPicture(BRIDGE_NAILSHAPE));
}

// The previews stack in z order under the overlay: each shows its layer with the finger under
// work's item for the nail shape chosen, and leaves the other layers as they are.
void LevelScreen_2::SmallPolish() {
    const int32_t polish = designUnderWork(polishChoice);
    engine::log("Big polish Shape 1 : %d", polish);
    bigPolish->setVisible(true);
    takePicture(bigPolish, bigPolishPicture(BRIDGE_NAILSHAPE, polish));
}

void LevelScreen_2::SmallStamp() {
    const int32_t stamp = designUnderWork(stampChoice);
    if (fingerUnderWork() == 1)
        engine::log("Big Stamp : %d", stamp);
    else
        engine::log("Big Stamp  : %d", stamp);
    bigPattern->setVisible(true);
    takePicture(bigPattern, bigPatternPicture(BRIDGE_NAILSHAPE, stamp));
}

void LevelScreen_2::SmallTips() {
    const int32_t tip = designUnderWork(tipChoice);
    engine::log("Big polish : %d", tip);
    bigTip->setVisible(true);
    takePicture(bigTip, bigTipPicture(BRIDGE_NAILSHAPE, tip));
}

// The design is complete: the apply buttons come in (again, if they are in already).
void LevelScreen_2::SmallSticker() {
    const int32_t sticker = designUnderWork(stickerChoice);
    engine::log("Big polish : %d", sticker);
    bigSticker->setVisible(true);
    takePicture(bigSticker, bigStickerPicture(sticker));
    BtnDeskIn();
}

}  // namespace game
