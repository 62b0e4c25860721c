// What a touch that ends on a thumbnail of the open panel chooses: the salon's background, the
// skin and the nail shape of the hand, and the polish, stamp pattern, tip pattern and sticker of
// the finger under work, each written into the design table before the close-up shows it.
#include "levels/kit/sounds.h"
#include "levels/level2/item_kinds.h"
#include "levels/level2/nail_pictures.h"

namespace game {

// What choosing an item of a kind does: its own part, then the bell, the kind's last choice and
// the step chain moved on.
struct ItemChoice {
    int category;
    void (LevelScreen_2::*choose)(const ItemChoice&, int n);
    FingerDesigns LevelScreen_2::*designs;  // the design table of a decoration
    void (LevelScreen_2::*preview)();
    int32_t* lastChoice;  // none for the background
    void (LevelScreen_2::*then)();
};

namespace {

using L = LevelScreen_2;

// In the order a touch end tries them.
// clang-format off
constexpr ItemChoice kItemChoices[] = {
    {1, &L::chooseBackground, nullptr,           nullptr,          nullptr,           &L::BgSkin},
    {2, &L::chooseSkin,       nullptr,           nullptr,          &BRIDGE_SKIN,      &L::SkinNail},
    {3, &L::chooseShape,      nullptr,           nullptr,          &BRIDGE_NAILSHAPE, &L::NailFinger},
    {5, &L::chooseDecoration, &L::polishChoice,  &L::SmallPolish,  &BRIDGE_POLISH,    &L::PolishStamp},
    {6, &L::chooseDecoration, &L::stampChoice,   &L::SmallStamp,   &BRIDGE_STAMP,     &L::StampTips},
    {7, &L::chooseDecoration, &L::tipChoice,     &L::SmallTips,    &BRIDGE_TIPS,      &L::TipsSticker},
    {8, &L::chooseDecoration, &L::stickerChoice, &L::SmallSticker, &BRIDGE_STICKER,   &L::leaveStickerStep},
};
// clang-format on

// The member pointers are taken out of the table before the call: a call made straight from an
// indexed table of member pointers is miscompiled by the sanitizer build.
void finishChoice(L& level, const ItemChoice& choice, int n) {
    level.Items_Sounds();
    if (choice.lastChoice) *choice.lastChoice = n;
    void (L::*then)() = choice.then;
    (level.*then)();
}

}  // namespace

void LevelScreen_2::onTouchEnded() {
    chooseItems();
}

// Only the kind whose page is set can be chosen from, and only its page on show is on the
// screen; whatever panel is open takes choices, whatever the step.
void LevelScreen_2::chooseItems() {
    for (const ItemChoice& choice : kItemChoices) {
        const ItemKind& kind = itemKind(choice.category);
        const int page = panelPage[choice.category];
        if (page < 1 || page > kind.pageCount) continue;
        void (L::*choose)(const ItemChoice&, int) = choice.choose;
        for (int n = 1; n <= kind.thumbCount; ++n)
            if (touchOn(kind.thumb(*this, n))) (this->*choose)(choice, n);
    }
}

void LevelScreen_2::Items_Sounds() {
    kit::bell();
}

void LevelScreen_2::chooseBackground(const ItemChoice& choice, int n) {
    takePicture(background, salonBackgroundPicture(n));
    finishChoice(*this, choice, n);
}

void LevelScreen_2::chooseSkin(const ItemChoice& choice, int n) {
    hand->setVisible(true);
    takePicture(hand, handPicture(n));
    finishChoice(*this, choice, n);
}

void LevelScreen_2::chooseShape(const ItemChoice& choice, int n) {
    for (int f = 1; f <= kFingerCount; ++f) {
        nailShapes[f]->setVisible(true);
        takePicture(nailShapes[f], handNailPicture(f, n));
    }
    finishChoice(*this, choice, n);
}

// Written for all five nail shapes at once, before the preview, so the preview shows the choice
// just made. Once the fifth finger is applied there is no finger under work to write to.
void LevelScreen_2::chooseDecoration(const ItemChoice& choice, int n) {
    const int finger = fingerUnderWork();
    if (finger != 0)
        for (Numbered<int32_t, kFingerCount>& shapeRow : this->*choice.designs)
            shapeRow[finger] = n;
    void (L::*preview)() = choice.preview;
    (this->*preview)();
    finishChoice(*this, choice, n);
}

// The sticker step ends without a transition: no tool is lit until an apply.
void LevelScreen_2::leaveStickerStep() {
    stickersTool->setOpacity(kDimmedTool);
    stickerStep = false;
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
