#include "levels/level2/item_kinds.h"

namespace game {
namespace {

using L = LevelScreen_2;

template <auto Thumbs>
engine::Sprite*& thumbOf(L& level, int n) {
    return (level.*Thumbs)[n];
}

// The steps in the chain's order, which is the order of the categories.
// clang-format off
constexpr ItemKind kItemKinds[kCategoryCount] = {
    {1, &L::backgroundTool,  &L::backgroundStep, "backgroundThumbs", "level_2_nail_section_bg_thumb_{NN}.png", thumbOf<&L::backgroundThumbs>, 9,  3, SlotRule::ThreeAPage},
    {2, &L::skinTool,        &L::skinStep,       "skinThumbs",       "skin_color_{N}_thumb.png",               thumbOf<&L::skinThumbs>,       5,  2, SlotRule::TwoOnSecondPage},
    {3, &L::nailClipperTool, &L::shapeStep,      "shapeThumbs",      "nailShape{N}_thumb.png",                 thumbOf<&L::shapeThumbs>,      5,  2, SlotRule::TwoOnSecondPage},
    {4, &L::fingerTool,      &L::fingerStep,     nullptr,            nullptr,                                  nullptr,                       0,  0, SlotRule::ThreeAPage},
    {5, &L::polishTool,      &L::polishStep,     "polishThumbs",     "nail_polish_{NN}_thumb.png",             thumbOf<&L::polishThumbs>,     6,  2, SlotRule::ThreeAPage},
    {6, &L::stampTool,       &L::stampStep,      "stampThumbs",      "nailPattern{N}_thumb.png",               thumbOf<&L::stampThumbs>,      15, 5, SlotRule::ThreeAPage},
    {7, &L::tipsTool,        &L::tipsStep,       "tipThumbs",        "tipPattern{N}_thumb.png",                thumbOf<&L::tipThumbs>,        15, 5, SlotRule::ThreeAPage},
    {8, &L::stickersTool,    &L::stickerStep,    "stickerThumbs",    "sticker{N}_thumb.png",                   thumbOf<&L::stickerThumbs>,    15, 5, SlotRule::ThreeAPage},
};
// clang-format on

constexpr float kThreeSlotsY[] = {507.0f, 388.0f, 270.0f};
constexpr float kTwoSlotsY[] = {466.0f, 306.0f};

}  // namespace

int ItemKind::pageOf(int n) const {
    if (slots == SlotRule::TwoOnSecondPage && n > 3) return 2;
    return (n + 2) / 3;
}

float ItemKind::slotY(int n) const {
    if (slots == SlotRule::TwoOnSecondPage && n > 3) return kTwoSlotsY[n - 4];
    return kThreeSlotsY[(n - 1) % 3];
}

const ItemKind& itemKind(int category) {
    return kItemKinds[category - 1];
}

const std::vector<const ItemKind*>& panelKinds() {
    static const std::vector<const ItemKind*> kinds = [] {
        std::vector<const ItemKind*> withPanel;
        for (const ItemKind& kind : kItemKinds)
            if (kind.hasPanel()) withPanel.push_back(&kind);
        return withPanel;
    }();
    return kinds;
}

}  // namespace game
