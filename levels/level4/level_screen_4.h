// Level 4, lounge decoration: a pool lounge furnished freely from six categories. A two-page
// category panel at the left edge opens a category; a desk slides in beside it with that
// category's thumbnails on up to three pages; a thumbnail puts its item into the category's one
// place in the lounge. Free play: no goal, no end, left through the column.
#pragma once

#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/numbered.h"
#include "levels/kit/side_desk.h"
#include "levels/kit/table_level.h"
#include "levels/kit/two_page_panel.h"

namespace game {

struct LoungeCategory;

// Categories are numbered 1 to 6 (umbrellas, chairs, decorations, drinks, food stands, center
// pieces) and thumbnails 1 to 8.
constexpr int kLoungeCategoryCount = 6;
constexpr int kMostThumbs = 8;

// What the lounge keeps: its sprites and where its panel and desk stand.
struct LoungeState {
    // Which page of category buttons is shown: 1 or 2.
    int categoryPage = 0;
    // The category whose thumbnails the desk holds: 0 none, else 1 to 6.
    int selectedCategory = 0;
    // Each category's thumbnail page on the desk: 0 while it is not the selected one, else 1 to
    // its last page.
    kit::Numbered<int, kLoungeCategoryCount> thumbPage;
    // Whether the desk is in or sliding in: from the moment it starts to slide out its arrows
    // turn nothing.
    bool deskShown = false;

    // The category panel.
    engine::Sprite* categoryPanel = nullptr;
    engine::Sprite* pageUpButton = nullptr;
    engine::Sprite* pageDownButton = nullptr;
    kit::Numbered<engine::Sprite*, kLoungeCategoryCount> categoryButtons;

    // The desk of thumbnails, off the screen at the left until a category is opened.
    engine::Sprite* sideDesk = nullptr;
    engine::Sprite* deskUpArrow = nullptr;
    engine::Sprite* deskDownArrow = nullptr;
    // thumbs[category][thumbnail]; the decorations have only five.
    kit::Numbered<kit::Numbered<engine::Sprite*, kMostThumbs>, kLoungeCategoryCount> thumbs;

    // The lounge: the table and each category's one item.
    engine::Sprite* table = nullptr;
    kit::Numbered<engine::Sprite*, kLoungeCategoryCount> placedItems;
};

class LevelScreen_4 final : public kit::TableLevel<LevelScreen_4, LevelFrame>, private LoungeState {
  public:
    const char* screenName() const override { return "LevelScreen_4"; }
    // What the level holds, read-only: for tests and tools that look inside.
    const LoungeState& state() const { return *this; }

  private:
    friend class kit::TableLevel<LevelScreen_4, LevelFrame>;

    bool init() override;
    static const TouchTable<LevelScreen_4>& touchTable();
    void buildCategory(const LoungeCategory& category);

    // The category panel (category_panel.cpp): its two pages, its arrows, its buttons.
    static const kit::TwoPagePanel<LevelScreen_4>& categoryPanelPages();
    void pageDown();
    void pageUp();
    void tapCategoryButtons();
    void openCategory(const LoungeCategory& category);

    // The desk (side_desk.cpp): in (with its arrows reset) and out with "Slide.mp3", a
    // category's thumbnail pages on it, and its arrows.
    kit::SideDesk desk() const;
    void SideDeskIn();
    void SideDeskOut();
    void showThumbPage(const LoungeCategory& category, int page);
    void removeThumbs(const LoungeCategory& category);
    void deskPageDown();
    void deskPageUp();

    // Choosing an item (choices.cpp): where a touch ends, and the bell of a placed item.
    void chooseWhereTheTouchEnds();
    void chooseItem(const LoungeCategory& category, int thumb);
    void Items_Sounds();
};

}  // namespace game
