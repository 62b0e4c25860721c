// The item panel: it slides in beside the tool column on the first page of the kind a tool opens,
// its up and down arrows page through that kind's thumbnails, and it slides out when the finger
// tool or an apply closes it.
#include "app/sprite_rows.h"
#include "levels/kit/drag.h"
#include "levels/kit/side_desk.h"
#include "levels/level2/item_kinds.h"
#include "levels/level2/nail_pictures.h"
#include "levels/level2/nail_shop_tasks.h"

namespace game {
namespace {

using L = LevelScreen_2;

constexpr kit::SideDeskPlaces kDeskShown = {{200.0f, 384.0f}, {195.0f, 623.0f}, {195.0f, 147.0f}};
constexpr kit::SideDeskPlaces kDeskHidden = {
    {-200.0f, 384.0f}, {-195.0f, 623.0f}, {-195.0f, 147.0f}};
constexpr int kPanelZ = 2;

// clang-format off
constexpr SpriteRow<L> kPanel[] = {
    {slot<&L::itemsPanel>,     "itemsPanel",     "items_panel.png", kDeskHidden.desk,      kPanelZ},
    {slot<&L::itemsUpArrow>,   "itemsUpArrow",   "up_btn.png",      kDeskHidden.upArrow,   kPanelZ},
    {slot<&L::itemsDownArrow>, "itemsDownArrow", "down_btn.png",    kDeskHidden.downArrow, kPanelZ},
};
// clang-format on

// Thumbnails keep their slot's y and only move in x, in or out of the screen's left edge.
constexpr float kThumbShownX = 195.0f;
constexpr float kThumbHiddenX = -195.0f;
constexpr int kThumbZ = 9;

using Operation = void (L::*)();
constexpr int kMostPages = 5;

// Each kind's hide operation and its page operations, page 1 first, by category.
struct PanelOperations {
    Operation hide;
    Operation pages[kMostPages];
};
// clang-format off
constexpr PanelOperations kPanelOperations[kCategoryCount] = {
    {&L::remove_Bg,      {&L::Show_Bg1, &L::Show_Bg2, &L::Show_Bg3}},
    {&L::remove_Skin,    {&L::Show_Hand1, &L::Show_Hand2}},
    {&L::remove_Nailcut, {&L::Show_Nailcut1, &L::Show_Nailcut2}},
    {nullptr,            {}},
    {&L::remove_Polish,  {&L::Show_Polish1, &L::Show_Polish2}},
    {&L::remove_Stamp,   {&L::Show_Stamp1, &L::Show_Stamp2, &L::Show_Stamp3, &L::Show_Stamp4, &L::Show_Stamp5}},
    {&L::remove_Tips,    {&L::Show_Tips1, &L::Show_Tips2, &L::Show_Tips3, &L::Show_Tips4, &L::Show_Tips5}},
    {&L::remove_Sticker, {&L::Show_Sticker1, &L::Show_Sticker2, &L::Show_Sticker3, &L::Show_Sticker4, &L::Show_Sticker5}},
};
// clang-format on

const PanelOperations& operationsOf(const ItemKind& kind) {
    return kPanelOperations[kind.category - 1];
}

}  // namespace

NailShopChecks itemPanelChecks() {
    return {
        {nullptr, &L::itemsDownArrow, &L::tapItemsDownArrow},
        {nullptr, &L::itemsUpArrow, &L::tapItemsUpArrow},
    };
}

void LevelScreen_2::buildItemsPanel() {
    buildSprites(*this, kPanel);
}

void LevelScreen_2::buildThumbs(int category) {
    const ItemKind& kind = itemKind(category);
    for (int n = 1; n <= kind.thumbCount; ++n) {
        const std::string name = numberedName(kind.thumbName, n);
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

void LevelScreen_2::showThumbPage(const ItemKind& kind, int page) {
    for (int n = 1; n <= kind.thumbCount; ++n) {
        const float x = kind.pageOf(n) == page ? kThumbShownX : kThumbHiddenX;
        kit::slideBack(*this, kind.thumb(*this, n), {x, kind.slotY(n)}, kit::kSideDeskSeconds);
    }
}

// No page 0: every thumbnail of the kind goes out.
void LevelScreen_2::hideThumbs(const ItemKind& kind) {
    showThumbPage(kind, 0);
}

void LevelScreen_2::hideEveryKindsThumbs() {
    for (const ItemKind* kind : panelKinds())
        runHideOperation(*kind);
}

// The member pointers are read into a local first: the sanitizer build's compiler gets a call
// made straight through an element of an array of member pointers wrong.
void LevelScreen_2::runPageOperation(const ItemKind& kind, int page) {
    const Operation show = operationsOf(kind).pages[page - 1];
    (this->*show)();
}

void LevelScreen_2::runHideOperation(const ItemKind& kind) {
    const Operation hide = operationsOf(kind).hide;
    (this->*hide)();
}

// Opening a panel that is already in plays the slide again and leaves the panel where it is; the
// old kind's thumbnails slide out and the new kind's first page slides in.
void LevelScreen_2::openPanel(int category) {
    panelCategory = category;
    for (int k = 1; k <= kCategoryCount; ++k)
        panelPage[k] = k == category ? 1 : 0;
    SideDeskIn();
    const ItemKind& opened = itemKind(category);
    runPageOperation(opened, 1);
    for (const ItemKind* kind : panelKinds())
        if (kind != &opened) runHideOperation(*kind);
}

bool LevelScreen_2::panelOpened() const {
    return panelPage.has(panelCategory) && itemKind(panelCategory).hasPanel();
}

// The item arrows do not press. Before any panel has been opened they only sound.
void LevelScreen_2::tapItemsDownArrow() {
    clickedSound();
    if (!panelOpened()) return;
    const ItemKind& kind = itemKind(panelCategory);
    kit::deskPageDown(itemsDesk(), panelPage[panelCategory], kind.pageCount,
                      [this, &kind](int page) { runPageOperation(kind, page); });
}

void LevelScreen_2::tapItemsUpArrow() {
    clickedSound();
    if (!panelOpened()) return;
    const ItemKind& kind = itemKind(panelCategory);
    kit::deskPageUp(itemsDesk(), panelPage[panelCategory], kind.pageCount,
                    [this, &kind](int page) { runPageOperation(kind, page); });
}

// clang-format off
void LevelScreen_2::Show_Bg1()       { showThumbPage(itemKind(1), 1); }
void LevelScreen_2::Show_Bg2()       { showThumbPage(itemKind(1), 2); }
void LevelScreen_2::Show_Bg3()       { showThumbPage(itemKind(1), 3); }
void LevelScreen_2::Show_Hand1()     { showThumbPage(itemKind(2), 1); }
void LevelScreen_2::Show_Hand2()     { showThumbPage(itemKind(2), 2); }
void LevelScreen_2::Show_Nailcut1()  { showThumbPage(itemKind(3), 1); }
void LevelScreen_2::Show_Nailcut2()  { showThumbPage(itemKind(3), 2); }
void LevelScreen_2::Show_Polish1()   { showThumbPage(itemKind(5), 1); }
void LevelScreen_2::Show_Polish2()   { showThumbPage(itemKind(5), 2); }
void LevelScreen_2::Show_Stamp1()    { showThumbPage(itemKind(6), 1); }
void LevelScreen_2::Show_Stamp2()    { showThumbPage(itemKind(6), 2); }
void LevelScreen_2::Show_Stamp3()    { showThumbPage(itemKind(6), 3); }
void LevelScreen_2::Show_Stamp4()    { showThumbPage(itemKind(6), 4); }
void LevelScreen_2::Show_Stamp5()    { showThumbPage(itemKind(6), 5); }
void LevelScreen_2::Show_Tips1()     { showThumbPage(itemKind(7), 1); }
void LevelScreen_2::Show_Tips2()     { showThumbPage(itemKind(7), 2); }
void LevelScreen_2::Show_Tips3()     { showThumbPage(itemKind(7), 3); }
void LevelScreen_2::Show_Tips4()     { showThumbPage(itemKind(7), 4); }
void LevelScreen_2::Show_Tips5()     { showThumbPage(itemKind(7), 5); }
void LevelScreen_2::Show_Sticker1()  { showThumbPage(itemKind(8), 1); }
void LevelScreen_2::Show_Sticker2()  { showThumbPage(itemKind(8), 2); }
void LevelScreen_2::Show_Sticker3()  { showThumbPage(itemKind(8), 3); }
void LevelScreen_2::Show_Sticker4()  { showThumbPage(itemKind(8), 4); }
void LevelScreen_2::Show_Sticker5()  { showThumbPage(itemKind(8), 5); }

void LevelScreen_2::remove_Bg()      { hideThumbs(itemKind(1)); }
void LevelScreen_2::remove_Skin()    { hideThumbs(itemKind(2)); }
void LevelScreen_2::remove_Nailcut() { hideThumbs(itemKind(3)); }
void LevelScreen_2::remove_Polish()  { hideThumbs(itemKind(5)); }
void LevelScreen_2::remove_Stamp()   { hideThumbs(itemKind(6)); }
void LevelScreen_2::remove_Tips()    { hideThumbs(itemKind(7)); }
void LevelScreen_2::remove_Sticker() { hideThumbs(itemKind(8)); }
// clang-format on

}  // namespace game
