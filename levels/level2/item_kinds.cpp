/*
 * Holds one constant table of the manicure's steps and works out where a thumbnail sits in the
 * panel. itemKind returns the row at category - 1 without a range check, so callers must pass 1 to
 * 8. The item panel asks a row's pageOf and slotY where each thumbnail goes, and walks panelKinds
 * to slide out the kinds not on show.
 */
#include "levels/level2/item_kinds.h"

namespace game {
namespace {

constexpr float kThreeSlotsY[] = {507.0f, 388.0f, 270.0f};
constexpr float kTwoSlotsY[] = {466.0f, 306.0f};

}  // namespace

using L = LevelScreen_2;

// Thumbnails count from 1, so the result is at least 1 and a request for page 0 matches no
// thumbnail.
int ItemKind::pageOf(int n) const {
    if (slots == SlotRule::TwoOnSecondPage && n > 3) return 2;
    // Adding 2 before the integer division rounds up: 3 gives 5 / 3 = 1, 4 gives 6 / 3 = 2 and 15
    // gives 17 / 3 = 5.
    return (n + 2) / 3;
}

float ItemKind::slotY(int n) const {
    // Thumbnail 4 takes index 0 and 5 takes index 1; a sixth would read past the array, so kinds
    // with this rule must stop at five.
    if (slots == SlotRule::TwoOnSecondPage && n > 3) return kTwoSlotsY[n - 4];
    // The slot repeats every three thumbnails: 7 gives 6 % 3 = 0, the top slot at 507.
    return kThreeSlotsY[(n - 1) % 3];
}

// The steps in the chain's order, which is the order of the categories.
const ItemKind& LevelScreen_2::itemKind(int category) {
    // clang-format off
    static constexpr ItemKind kItemKinds[kCategoryCount] = {
        {1, &L::backgroundTool,  &L::backgroundStep, "BgSkin",      "backgroundThumbs", "level_2_nail_section_bg_thumb_{NN}.png", thumbOf<&L::backgroundThumbs>, 9,  3, SlotRule::ThreeAPage,
         {"Show_Bg1", "Show_Bg2", "Show_Bg3"}, "remove_Bg"},
        {2, &L::skinTool,        &L::skinStep,       "SkinNail",    "skinThumbs",       "skin_color_{N}_thumb.png",               thumbOf<&L::skinThumbs>,       5,  2, SlotRule::TwoOnSecondPage,
         {"Show_Hand1", "Show_Hand2"}, "remove_Skin"},
        {3, &L::nailClipperTool, &L::shapeStep,      "NailFinger",  "shapeThumbs",      "nailShape{N}_thumb.png",                 thumbOf<&L::shapeThumbs>,      5,  2, SlotRule::TwoOnSecondPage,
         {"Show_Nailcut1", "Show_Nailcut2"}, "remove_Nailcut"},
        {4, &L::fingerTool,      &L::fingerStep,     nullptr,       nullptr,            nullptr,                                  nullptr,                       0,  0, SlotRule::ThreeAPage,
         {}, nullptr},
        {5, &L::polishTool,      &L::polishStep,     "PolishStamp", "polishThumbs",     "nail_polish_{NN}_thumb.png",             thumbOf<&L::polishThumbs>,     6,  2, SlotRule::ThreeAPage,
         {"Show_Polish1", "Show_Polish2"}, "remove_Polish"},
        {6, &L::stampTool,       &L::stampStep,      "StampTips",   "stampThumbs",      "nailPattern{N}_thumb.png",               thumbOf<&L::stampThumbs>,      15, 5, SlotRule::ThreeAPage,
         {"Show_Stamp1", "Show_Stamp2", "Show_Stamp3", "Show_Stamp4", "Show_Stamp5"}, "remove_Stamp"},
        {7, &L::tipsTool,        &L::tipsStep,       "TipsSticker", "tipThumbs",        "tipPattern{N}_thumb.png",                thumbOf<&L::tipThumbs>,        15, 5, SlotRule::ThreeAPage,
         {"Show_Tips1", "Show_Tips2", "Show_Tips3", "Show_Tips4", "Show_Tips5"}, "remove_Tips"},
        {8, &L::stickersTool,    &L::stickerStep,    nullptr,       "stickerThumbs",    "sticker{N}_thumb.png",                   thumbOf<&L::stickerThumbs>,    15, 5, SlotRule::ThreeAPage,
         {"Show_Sticker1", "Show_Sticker2", "Show_Sticker3", "Show_Sticker4", "Show_Sticker5"}, "remove_Sticker"},
    };
    // clang-format on
    return kItemKinds[category - 1];
}

// Built once, on the first call, in category order. The pointers lead into itemKind's static
// table, so they stay valid and openPanel can tell the opened kind by its address.
const std::vector<const ItemKind*>& LevelScreen_2::panelKinds() {
    static const std::vector<const ItemKind*> kinds = [] {
        std::vector<const ItemKind*> withPanel;
        for (int category = 1; category <= kCategoryCount; ++category)
            if (itemKind(category).hasPanel()) withPanel.push_back(&itemKind(category));
        return withPanel;
    }();
    return kinds;
}

}  // namespace game
