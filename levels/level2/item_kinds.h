// The eight steps of the manicure, one row each, numbered as the item panel numbers its
// categories: the tool that belongs to the step, its flag and, for the seven kinds of items,
// their thumbnails and how these sit in the panel's pages. The finger step (4) has no panel.
#pragma once

#include "levels/level2/level_screen_2.h"

namespace game {

// How a kind's thumbnails sit on its pages: three to a page in the slots at y 507, 388 and 270;
// or, for skin and nail shape, 1 to 3 so on page 1 and 4 and 5 at y 466 and 306 on page 2.
enum class SlotRule { ThreeAPage, TwoOnSecondPage };

using ThumbSlot = engine::Sprite*& (*)(LevelScreen_2&, int n);

constexpr int kMostPages = 5;

struct ItemKind {
    int category;
    engine::Sprite* LevelScreen_2::*tool;
    bool LevelScreen_2::*step;
    // The game's name of the transition that passes the chain on from this step (`BgSkin`...);
    // none for the finger and the sticker steps, which end without one.
    const char* passOn;
    const char* thumbName;  // the thumbnails' node names, with [n] after it
    const char* thumbRule;  // the thumbnails' naming rule
    ThumbSlot thumb;        // thumbnail n, 1 to thumbCount
    int thumbCount;
    int pageCount;
    SlotRule slots;
    // The game's names of what brings page p of the kind in (`Show_Bg1`...) and of what takes all
    // of it out (`remove_Bg`): the panel does both with this row.
    const char* showPage[kMostPages];
    const char* hide;

    bool hasPanel() const { return pageCount > 0; }
    int pageOf(int n) const;
    // The design y of thumbnail n.
    float slotY(int n) const;
};

// The tool of the step under way is lit, the others dimmed.
constexpr int kLitTool = 255;
constexpr int kDimmedTool = 80;

constexpr int kFingerCategory = 4;
constexpr int kCategoryCount = 8;

}  // namespace game
