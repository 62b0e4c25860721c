// Applying the design: the two apply buttons, which come in once a finger's design is complete.
// Apply-one puts the finger under work's design on the hand, redraws every finger applied so far
// from the design table and moves on to the next finger, ending the manicure after the fifth;
// apply-all puts the last choices on all five fingers and moves nowhere, and the fingers it
// dressed keep that look until they are applied one by one.
#include "levels/level2/item_kinds.h"
#include "levels/level2/nail_pictures.h"

namespace game {
namespace {

// Apply-all's design is recorded nowhere; apply-one reads a finger's from the shape-1 row.
constexpr int kRecordedShape = 1;

}  // namespace

using L = LevelScreen_2;

TouchChecks<L> LevelScreen_2::applyButtonChecks() {
    return {
        {nullptr, &L::applyAllButton, &L::tapApplyAll},
        {nullptr, &L::applyOneButton, &L::tapApplyOne},
    };
}

// Once the fifth finger is done, an apply button still sliding out does nothing.
void LevelScreen_2::tapApplyAll() {
    if (manicureFinished()) return;
    leaveApplyStep(applyAllButton);
    ApplyAll();
}

void LevelScreen_2::tapApplyOne() {
    if (manicureFinished()) return;
    leaveApplyStep(applyOneButton);
    ApplyOne();
}

// The next finger starts at the polish step; the fifth apply-one takes it back.
void LevelScreen_2::leaveApplyStep(engine::Sprite* button) {
    clickedSound();
    runPressAnimation(button);
    polishStep = true;
    polishTool->setOpacity(kLitTool);
    closePanel();
    BtnDeskOut();
}

bool LevelScreen_2::manicureFinished() const {
    return fingerUnderWork() == 0;
}

// The fingers applied are drawn from the table; those that apply-all dressed and that are not
// applied yet keep showing its look.
void LevelScreen_2::ApplyOne() {
    ++applyOneCount;
    if (fingerDone.has(applyOneCount)) {
        fingerDone[applyOneCount] = true;
        wearsAllLook[applyOneCount] = false;
    }
    for (engine::Sprite* nail : nailShapes)
        nail->setVisible(true);
    for (int f = 1; f <= kFingerCount; ++f) {
        if (!fingerDone[f]) continue;
        if (f < kFingerCount) {
            hintHand->setVisible(true);
        } else {
            // The manicure is finished: no tool is lit any more.
            hintHand->setVisible(false);
            polishTool->setOpacity(kDimmedTool);
            polishStep = false;
        }
        showHandView();
        hideCloseUpDecorations();
        dressFinger(f, {polishChoice[kRecordedShape][f], stampChoice[kRecordedShape][f],
                        tipChoice[kRecordedShape][f], stickerChoice[kRecordedShape][f]});
        fingersApplied = f;
    }
    for (int f = 1; f <= kFingerCount; ++f)
        if (!fingerDone[f] && wearsAllLook[f]) dressFinger(f, allLook);
}

// A kind not chosen yet leaves its five layers as they are; the table, the finger under work,
// the hint hand and the steps stay as they were.
void LevelScreen_2::ApplyAll() {
    showHandView();
    hideCloseUpDecorations();
    allLook = {BRIDGE_POLISH, BRIDGE_STAMP, BRIDGE_TIPS, BRIDGE_STICKER};
    for (int f = 1; f <= kFingerCount; ++f) {
        dressFinger(f, allLook);
        wearsAllLook[f] = true;
    }
}

void LevelScreen_2::dressFinger(int finger, const NailDesign& design) {
    const int shape = BRIDGE_NAILSHAPE;
    showPicture(nailPolish[finger], handPolishPicture(finger, shape, design.polish));
    showPicture(nailPatterns[finger], handPatternPicture(finger, shape, design.stamp));
    showPicture(nailTips[finger], handTipPicture(finger, shape, design.tip));
    showPicture(nailStickers[finger], handStickerPicture(finger, design.sticker));
}

}  // namespace game
