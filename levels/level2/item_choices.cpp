// What a touch that ends on a thumbnail of the open panel chooses: the salon's background, the
// skin and the nail shape of the hand, and the polish, stamp pattern, tip pattern and sticker of
// the finger under work, each written into the design table before the close-up shows it.
#include "levels/kit/sounds.h"
#include "levels/level2/item_kinds.h"
#include "levels/level2/nail_pictures.h"

namespace game {

// What choosing an item of a kind does: its own part, then the bell, the kind's last choice and
// the step chain passed on from the kind's step.
struct ItemChoice {
    int category;
    void (LevelScreen_2::*choose)(const ItemChoice&, int n);
    FingerDesigns LevelScreen_2::*designs;  // the design table of a decoration
    void (LevelScreen_2::*preview)();
    int32_t* lastChoice;  // none for the background
};

using L = LevelScreen_2;

// In the order a touch end tries them.
const std::vector<ItemChoice>& LevelScreen_2::itemChoices() {
    // clang-format off
    static const std::vector<ItemChoice> choices = {
        {1, &L::chooseBackground, nullptr,           nullptr,          nullptr},
        {2, &L::chooseSkin,       nullptr,           nullptr,          &BRIDGE_SKIN},
        {3, &L::chooseShape,      nullptr,           nullptr,          &BRIDGE_NAILSHAPE},
        {5, &L::chooseDecoration, &L::polishChoice,  &L::SmallPolish,  &BRIDGE_POLISH},
        {6, &L::chooseDecoration, &L::stampChoice,   &L::SmallStamp,   &BRIDGE_STAMP},
        {7, &L::chooseDecoration, &L::tipChoice,     &L::SmallTips,    &BRIDGE_TIPS},
        {8, &L::chooseDecoration, &L::stickerChoice, &L::SmallSticker, &BRIDGE_STICKER},
    };
    // clang-format on
    return choices;
}

// Only the kind whose page is set can be chosen from, and only its page on show is on the
// screen; whatever panel is open takes choices, whatever the step.
void LevelScreen_2::chooseItems() {
    for (const ItemChoice& choice : itemChoices()) {
        const ItemKind& kind = itemKind(choice.category);
        const int page = panelPage[choice.category];
        if (page < 1 || page > kind.pageCount) continue;
        for (int n = 1; n <= kind.thumbCount; ++n)
            if (touchOn(kind.thumb(*this, n))) (this->*choice.choose)(choice, n);
    }
}

void LevelScreen_2::finishChoice(const ItemChoice& choice, int n) {
    Items_Sounds();
    if (choice.lastChoice) *choice.lastChoice = n;
    passStep(choice.category);
}

void LevelScreen_2::Items_Sounds() {
    kit::bell();
}

void LevelScreen_2::chooseBackground(const ItemChoice& choice, int n) {
    takePicture(background, salonBackgroundPicture(n));
    finishChoice(choice, n);
}

void LevelScreen_2::chooseSkin(const ItemChoice& choice, int n) {
    hand->setVisible(true);
    takePicture(hand, handPicture(n));
    finishChoice(choice, n);
}

void LevelScreen_2::chooseShape(const ItemChoice& choice, int n) {
    for (int f = 1; f <= kFingerCount; ++f) {
        nailShapes[f]->setVisible(true);
        takePicture(nailShapes[f], handNailPicture(f, n));
    }
    finishChoice(choice, n);
}

// Written for all five nail shapes at once, before the preview, so the preview shows the choice
// just made. Once the fifth finger is applied there is no finger under work to write to.
void LevelScreen_2::chooseDecoration(const ItemChoice& choice, int n) {
    const int finger = fingerUnderWork();
    if (finger != 0)
        for (kit::Numbered<int32_t, kFingerCount>& shapeRow : this->*choice.designs)
            shapeRow[finger] = n;
    (this->*choice.preview)();
    finishChoice(choice, n);
}

int LevelScreen_2::fingerUnderWork() const {
    const int finger = fingersApplied + 1;
    return FingerSprites::has(finger) ? finger : 0;
}

int32_t LevelScreen_2::designUnderWork(const FingerDesigns& table) const {
    const int finger = fingerUnderWork();
    if (finger == 0 || !FingerDesigns::has(BRIDGE_NAILSHAPE)) return 0;
    return table[BRIDGE_NAILSHAPE][finger];
}

}  // namespace game
