// The item panel: it slides in beside the tool column on the first page of the kind a tool opens,
// its up and down arrows page through that kind's thumbnails, and it slides out when the finger
// tool or an apply closes it.
#include "levels/kit/drag.h"
#include "levels/kit/side_desk.h"
#include "levels/level2/item_kinds.h"
#include "levels/level2/nail_pictures.h"

namespace game {
namespace {

constexpr kit::SideDeskPlaces kDeskShown = {{200.0f, 384.0f}, {195.0f, 623.0f}, {195.0f, 147.0f}};
constexpr kit::SideDeskPlaces kDeskHidden = {
    {-200.0f, 384.0f}, {-195.0f, 623.0f}, {-195.0f, 147.0f}};
constexpr int kPanelZ = 2;

// Thumbnails keep their slot's y and only move in x, in or out of the screen's left edge.
constexpr float kThumbShownX = 195.0f;
constexpr float kThumbHiddenX = -195.0f;
constexpr int kThumbZ = 9;
// No kind has a page 0: showing it takes every thumbnail of the kind out.
constexpr int kNoPage = 0;

}  // namespace

using L = LevelScreen_2;

TouchChecks<L> LevelScreen_2::itemPanelChecks() {
    return {
        {nullptr, &L::itemsDownArrow, &L::tapItemsDownArrow},
        {nullptr, &L::itemsUpArrow, &L::tapItemsUpArrow},
    };
}

void LevelScreen_2::buildItemsPanel() {
    // clang-format off
    static constexpr SpriteRow<L> kPanel[] = {
        {slot<&L::itemsPanel>,     "itemsPanel",     "items_panel.png", kDeskHidden.desk,      kPanelZ},
        {slot<&L::itemsUpArrow>,   "itemsUpArrow",   "up_btn.png",      kDeskHidden.upArrow,   kPanelZ},
        {slot<&L::itemsDownArrow>, "itemsDownArrow", "down_btn.png",    kDeskHidden.downArrow, kPanelZ},
    };
    // clang-format on
    build(kPanel);
}

void LevelScreen_2::buildThumbs(int category) {
    const ItemKind& kind = itemKind(category);
    for (int n = 1; n <= kind.thumbCount; ++n) {
        const std::string name = kit::itemName(kind.thumbName, n);
        const std::string picture =
            pictureByRule(kind.thumbRule, {0, 0, 0, n, kind.thumbCount}).value_or("");
        kind.thumb(*this, n) = addSprite(name, picture, {kThumbHiddenX, kind.slotY(n)}, kThumbZ);
    }
}

kit::SideDesk LevelScreen_2::itemsDesk() const {
    return {itemsPanel, itemsUpArrow, itemsDownArrow};
}

void LevelScreen_2::SideDeskIn() {
    kit::slideDeskIn(*this, itemsDesk(), kDeskShown);
}

void LevelScreen_2::SideDeskOut() {
    kit::slideDeskOut(*this, itemsDesk(), kDeskHidden);
}

// Page p of the kind in and the kind's others out (the game's `Show_` operations of the row), or
// with no page every thumbnail of the kind out (its `remove_` operation).
void LevelScreen_2::showThumbPage(const ItemKind& kind, int page) {
    for (int n = 1; n <= kind.thumbCount; ++n) {
        const float x = kind.pageOf(n) == page ? kThumbShownX : kThumbHiddenX;
        kit::slideBack(*this, kind.thumb(*this, n), {x, kind.slotY(n)}, kit::kSideDeskSeconds);
    }
}

void LevelScreen_2::hideEveryKindsThumbs() {
    for (const ItemKind* kind : panelKinds())
        showThumbPage(*kind, kNoPage);
}

// Opening a panel that is already in plays the slide again and leaves the panel where it is; the
// old kind's thumbnails slide out and the new kind's first page slides in.
void LevelScreen_2::openPanel(int category) {
    panelCategory = category;
    for (int k = 1; k <= kCategoryCount; ++k)
        panelPage[k] = k == category ? 1 : 0;
    SideDeskIn();
    const ItemKind& opened = itemKind(category);
    showThumbPage(opened, 1);
    for (const ItemKind* kind : panelKinds())
        if (kind != &opened) showThumbPage(*kind, kNoPage);
}

// Closed from the moment it starts to slide out: no page of it is on show any more, so neither
// its arrows nor a touch that ends on one of its thumbnails still passing by can turn a page or
// choose anything.
void LevelScreen_2::closePanel() {
    for (int32_t& page : panelPage)
        page = 0;
    SideDeskOut();
    hideEveryKindsThumbs();
}

// Open while its kind has a page on show: from the moment it starts to slide out it has none.
bool LevelScreen_2::panelOpened() const {
    return panelPage.has(panelCategory) && itemKind(panelCategory).hasPanel() &&
           panelPage[panelCategory] >= 1;
}

// The item arrows do not press. Before any panel has been opened, and once it is closed or
// closing, they only sound.
void LevelScreen_2::tapItemsDownArrow() {
    clickedSound();
    if (!panelOpened()) return;
    const ItemKind& kind = itemKind(panelCategory);
    kit::deskPageDown(itemsDesk(), panelPage[panelCategory], kind.pageCount,
                      [this, &kind](int page) { showThumbPage(kind, page); });
}

void LevelScreen_2::tapItemsUpArrow() {
    clickedSound();
    if (!panelOpened()) return;
    const ItemKind& kind = itemKind(panelCategory);
    kit::deskPageUp(itemsDesk(), panelPage[panelCategory], kind.pageCount,
                    [this, &kind](int page) { showThumbPage(kind, page); });
}

}  // namespace game
