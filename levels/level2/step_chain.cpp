// The step chain: each step, once done, dims its tool and clears its flag, then lights the next
// tool of the chain and sets its flag. Running a transition again changes nothing further.
#include "levels/level2/item_kinds.h"

namespace game {

void LevelScreen_2::passStep(int category) {
    const ItemKind& done = itemKind(category);
    const ItemKind& next = itemKind(category + 1);
    (this->*done.tool)->setOpacity(kDimmedTool);
    this->*done.step = false;
    (this->*next.tool)->setOpacity(kLitTool);
    this->*next.step = true;
}

// clang-format off
void LevelScreen_2::BgSkin()      { passStep(1); }
void LevelScreen_2::SkinNail()    { passStep(2); }
void LevelScreen_2::NailFinger()  { passStep(3); }
void LevelScreen_2::PolishStamp() { passStep(5); }
void LevelScreen_2::StampTips()   { passStep(6); }
void LevelScreen_2::TipsSticker() { passStep(7); }
// clang-format on

}  // namespace game
