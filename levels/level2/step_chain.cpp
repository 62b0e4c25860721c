// The step chain: each step, once done, dims its tool and clears its flag, then lights the next
// tool of the chain and sets its flag (the game's `BgSkin`, `SkinNail`, `NailFinger`,
// `PolishStamp`, `StampTips` and `TipsSticker`, named in the steps' table). The sticker step, the
// last, lights no tool: none is lit until an apply. Running a transition again changes nothing
// further.
#include "levels/level2/item_kinds.h"

namespace game {

void LevelScreen_2::passStep(int category) {
    const ItemKind& done = itemKind(category);
    (this->*done.tool)->setOpacity(kDimmedTool);
    this->*done.step = false;
    if (category == kCategoryCount) return;
    const ItemKind& next = itemKind(category + 1);
    (this->*next.tool)->setOpacity(kLitTool);
    this->*next.step = true;
}

}  // namespace game
