// Level 4's entry, its scene (the lounge with its table and the six places, the category panel,
// the desk waiting off the screen, the column) and the order in which a touch is tried.
#include "levels/level4/level_screen_4.h"

#include "app/screen_factory.h"
#include "levels/level4/entry.h"
#include "levels/level4/lounge_categories.h"

namespace game {
namespace {

constexpr int kCategoryButtonZ = 113;
constexpr int kThumbZ = 105;

}  // namespace

using L = LevelScreen_4;

const LevelEntry kLoungeLevel = {4,
                                 &createScreenScene<L>,
                                 FrameSettings{940.0f, false},
                                 2,
                                 {"level_4_house_loungePool.png", {605.846863f, 657.550293f}}};

bool LevelScreen_4::init() {
    if (!initLayer()) return false;

    categoryPage = 1;
    storeDesignScale();
    listenForTouches();
    // Built first, in this order. The panel (110) and its buttons (113) lie over the desk (100)
    // and its thumbnails (105), which lie over the column (50) and the lounge.
    // clang-format off
    static constexpr SpriteRow<L> kPanelAndDesk[] = {
        {slot<&L::background>,     "background",     "level_4_bg.png",       kViewCentre,                0},
        {slot<&L::categoryPanel>,  "categoryPanel",  "categories_panel.png", {66.733757f, 388.992096f},  110},
        {slot<&L::pageUpButton>,   "pageUpButton",   "up_btn.png",           {65.73539f, 657.550293f},   110, kShown, kit::kDimmedArrowOpacity},
        {slot<&L::pageDownButton>, "pageDownButton", "down_btn.png",         {65.73539f, 115.44207f},    110},
        {slot<&L::sideDesk>,       "sideDesk",       "L4_items_panel.png",   {-200.0f, 384.0f},          100},
        {slot<&L::deskUpArrow>,    "deskUpArrow",    "up_btn.png",           {-195.0f, 657.550293f},     100},
        {slot<&L::deskDownArrow>,  "deskDownArrow",  "down_btn.png",         {-195.0f, 115.44207f},      100},
    };
    // After the category buttons; the placed items stand on it or around it (4, 9, 10).
    static constexpr SpriteRow<L> kTable[] = {
        {slot<&L::table>,          "table",          "tabel.png",            {512.050873f, 510.791748f}, 5},
    };
    // clang-format on
    build(kPanelAndDesk);
    // Page 2's buttons wait below the screen.
    for (const LoungeCategory& c : loungeCategories()) {
        const engine::Vec2 at = c.buttonPage == 1 ? c.buttonPlace : kit::belowScreen(c.buttonPlace);
        categoryButtons[c.number] = addSprite(kit::itemName("categoryButtons", c.number),
                                              c.buttonPicture, at, kCategoryButtonZ);
    }
    build(kTable);
    for (const LoungeCategory& c : loungeCategories())
        buildCategory(c);
    buildColumn(kLoungeLevel);
    return true;
}

// The category's place, then its thumbnails, all off the desk.
void LevelScreen_4::buildCategory(const LoungeCategory& c) {
    engine::Sprite* item =
        addSprite(kit::itemName("placedItems", c.number), c.startPicture, c.placePoint, c.placeZ);
    item->setVisible(c.shownAtStart);
    placedItems[c.number] = item;

    const std::string family = kit::itemName("thumbs", c.number);
    for (int k = 1; k <= thumbCount(c); ++k)
        thumbs[c.number][k] = addSprite(kit::itemName(family.c_str(), k), c.thumbPictures[k - 1],
                                        {kThumbAwayX, c.spots[k - 1].y}, kThumbZ);
}

// What a touch that begins does, in order; every row that hits acts, none stops the others.
// Where a touch ends chooses an item.
const TouchTable<L>& LevelScreen_4::touchTable() {
    // clang-format off
    static const TouchTable<L> table = {
        {
            {nullptr, &L::pageDownButton, &L::pageDown},
            {nullptr, &L::pageUpButton,   &L::pageUp},
            {nullptr, nullptr,            &L::tapCategoryButtons},
            {nullptr, &L::deskDownArrow,  &L::deskPageDown},
            {nullptr, &L::deskUpArrow,    &L::deskPageUp},
        },
        nullptr, {}, &L::chooseWhereTheTouchEnds,
    };
    // clang-format on
    return table;
}

}  // namespace game
