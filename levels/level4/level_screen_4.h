// Level 4, lounge decoration: a pool lounge furnished freely from six categories. A two-page
// category panel at the left edge opens a category; a desk slides in beside it with that
// category's thumbnails on up to three pages; a thumbnail puts its item into the category's one
// place in the lounge. Free play: no goal, no end, left through the column.
#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/side_desk.h"

namespace game {

struct LoungeCategory;

// Categories are numbered 1 to 6 (umbrellas, chairs, decorations, drinks, food stands, center
// pieces) and thumbnails 1 to 8; the arrays below are indexed by these numbers, so their element
// 0 stays unused.
constexpr int kLoungeCategoryCount = 6;
constexpr int kMostThumbs = 8;

class LevelScreen_4 : public LevelFrame {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen_4> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen_4"; }

    // Which page of category buttons is shown: 1 or 2.
    int categoryPage = 0;
    // The category whose thumbnails the desk holds: 0 none, else 1 to 6.
    int selectedCategory = 0;
    // Each category's thumbnail page on the desk: 0 while it is not the selected one, else 1 to
    // its last page.
    int thumbPage[kLoungeCategoryCount + 1] = {};

    // The category panel.
    engine::Sprite* categoryPanel = nullptr;
    engine::Sprite* pageUpButton = nullptr;
    engine::Sprite* pageDownButton = nullptr;
    engine::Sprite* categoryButtons[kLoungeCategoryCount + 1] = {};

    // The desk of thumbnails, off the screen at the left until a category is opened.
    engine::Sprite* sideDesk = nullptr;
    engine::Sprite* deskUpArrow = nullptr;
    engine::Sprite* deskDownArrow = nullptr;
    // thumbs[category][thumbnail]; the decorations have only five.
    engine::Sprite* thumbs[kLoungeCategoryCount + 1][kMostThumbs + 1] = {};

    // The lounge: the table and each category's one item.
    engine::Sprite* table = nullptr;
    engine::Sprite* placedItems[kLoungeCategoryCount + 1] = {};

    // The desk slides in (with the desk arrows reset) or out, with "Slide.mp3".
    void SideDeskIn();
    void SideDeskOut();

    // Each brings one thumbnail page of one category onto the desk and takes the category's
    // other thumbnails off it.
    void Show_Umbrella1();
    void Show_Umbrella2();
    void Show_Umbrella3();
    void Show_Chair1();
    void Show_Chair2();
    void Show_Chair3();
    void Show_Decoration1();
    void Show_Decoration2();
    void Show_Drink1();
    void Show_Drink2();
    void Show_Drink3();
    void Show_FoodStand1();
    void Show_FoodStand2();
    void Show_FoodStand3();
    void Show_CenterPiece1();
    void Show_CenterPiece2();
    void Show_CenterPiece3();

    // Each takes all thumbnails of one category off the desk.
    void remove_Umbrella();
    void remove_Chair();
    void remove_Decoration();
    void remove_Drink();
    void remove_FoodStand();
    void remove_CenterPiece();

    // The bell of a placed item, when the sound is on.
    void Items_Sounds();

    // What a touch that begins does, group by group.
    void pageDown();
    void pageUp();
    void tapCategoryButtons();
    void deskPageDown();
    void deskPageUp();

  protected:
    bool onTouchBegan() override;
    void onTouchEnded() override;

  private:
    void buildScene();
    void buildCategory(const LoungeCategory& category);
    // The desk and its arrows, as the kit slides and pages them.
    kit::SideDesk desk() const;

    // What every category does with its own row of the table.
    void openCategory(const LoungeCategory& category);
    void showPageOf(const LoungeCategory& category, int page);
    void showThumbPage(const LoungeCategory& category, int page);
    void removeThumbs(const LoungeCategory& category);
    void chooseItem(const LoungeCategory& category, int thumb);
};

}  // namespace game
