// The desk that slides in beside the category panel with the open category's thumbnails, its
// pages of thumbnails and the arrows that turn them. The arrow at the first or last page is
// dimmed but still sounds; past the end the page shown stays.
#include "levels/kit/side_desk.h"
#include "levels/kit/drag.h"
#include "levels/level4/level_screen_4.h"
#include "levels/level4/lounge_categories.h"

namespace game {
namespace {

// The desk and its arrows, in and out.
constexpr kit::SideDeskPlaces kDeskIn = {
    {200.0f, 384.0f}, {195.0f, 657.550293f}, {195.0f, 115.44207f}};
constexpr kit::SideDeskPlaces kDeskOut = {
    {-200.0f, 384.0f}, {-195.0f, 657.550293f}, {-195.0f, 115.44207f}};

// A slide of 0.2 s to a design point, from wherever the node is.
void slide(const Screen& screen, engine::Node* node, engine::Vec2 to) {
    kit::slideBack(screen, node, to, kit::kSideDeskSeconds);
}

enum Category { kUmbrellas = 1, kChairs, kDecorations, kDrinks, kFoodStands, kCenterPieces };

}  // namespace

kit::SideDesk LevelScreen_4::desk() const {
    return {sideDesk, deskUpArrow, deskDownArrow};
}

void LevelScreen_4::SideDeskIn() {
    kit::slideDeskIn(*this, desk(), kDeskIn);
}

// The arrows keep the opacities they had.
void LevelScreen_4::SideDeskOut() {
    kit::slideDeskOut(*this, desk(), kDeskOut);
}

// Each thumbnail slides from wherever it is, the latest slide winning.
void LevelScreen_4::showThumbPage(const LoungeCategory& c, int page) {
    for (int k = 1; k <= thumbCount(c); ++k) {
        const ThumbSpot& spot = c.spots[k - 1];
        slide(*this, thumbs[c.number][k], {spot.page == page ? spot.deskX : kThumbAwayX, spot.y});
    }
}

void LevelScreen_4::removeThumbs(const LoungeCategory& c) {
    for (int k = 1; k <= thumbCount(c); ++k)
        slide(*this, thumbs[c.number][k], {kThumbAwayX, c.spots[k - 1].y});
}

// The category's own operation for that page. The member pointer is read into a local first:
// GCC's undefined-behaviour sanitizer miscompiles a call made straight through an element of an
// array of member pointers (it reads a wild index and crashes).
void LevelScreen_4::showPageOf(const LoungeCategory& c, int page) {
    void (LevelScreen_4::*show)() = c.showPage[page - 1];
    (this->*show)();
}

// The desk's arrows turn the selected category's pages; with no category open they only sound.
void LevelScreen_4::deskPageDown() {
    clickedSound();
    if (selectedCategory == 0) return;
    const LoungeCategory& c = loungeCategory(selectedCategory);
    kit::deskPageDown(desk(), thumbPage[c.number], lastThumbPage(c),
                      [this, &c](int page) { showPageOf(c, page); });
}

void LevelScreen_4::deskPageUp() {
    clickedSound();
    if (selectedCategory == 0) return;
    const LoungeCategory& c = loungeCategory(selectedCategory);
    kit::deskPageUp(desk(), thumbPage[c.number], lastThumbPage(c),
                    [this, &c](int page) { showPageOf(c, page); });
}

// clang-format off
void LevelScreen_4::Show_Umbrella1()    { showThumbPage(loungeCategory(kUmbrellas), 1); }
void LevelScreen_4::Show_Umbrella2()    { showThumbPage(loungeCategory(kUmbrellas), 2); }
void LevelScreen_4::Show_Umbrella3()    { showThumbPage(loungeCategory(kUmbrellas), 3); }
void LevelScreen_4::Show_Chair1()       { showThumbPage(loungeCategory(kChairs), 1); }
void LevelScreen_4::Show_Chair2()       { showThumbPage(loungeCategory(kChairs), 2); }
void LevelScreen_4::Show_Chair3()       { showThumbPage(loungeCategory(kChairs), 3); }
void LevelScreen_4::Show_Decoration1()  { showThumbPage(loungeCategory(kDecorations), 1); }
void LevelScreen_4::Show_Decoration2()  { showThumbPage(loungeCategory(kDecorations), 2); }
void LevelScreen_4::Show_Drink1()       { showThumbPage(loungeCategory(kDrinks), 1); }
void LevelScreen_4::Show_Drink2()       { showThumbPage(loungeCategory(kDrinks), 2); }
void LevelScreen_4::Show_Drink3()       { showThumbPage(loungeCategory(kDrinks), 3); }
void LevelScreen_4::Show_FoodStand1()   { showThumbPage(loungeCategory(kFoodStands), 1); }
void LevelScreen_4::Show_FoodStand2()   { showThumbPage(loungeCategory(kFoodStands), 2); }
void LevelScreen_4::Show_FoodStand3()   { showThumbPage(loungeCategory(kFoodStands), 3); }
void LevelScreen_4::Show_CenterPiece1() { showThumbPage(loungeCategory(kCenterPieces), 1); }
void LevelScreen_4::Show_CenterPiece2() { showThumbPage(loungeCategory(kCenterPieces), 2); }
void LevelScreen_4::Show_CenterPiece3() { showThumbPage(loungeCategory(kCenterPieces), 3); }

void LevelScreen_4::remove_Umbrella()    { removeThumbs(loungeCategory(kUmbrellas)); }
void LevelScreen_4::remove_Chair()       { removeThumbs(loungeCategory(kChairs)); }
void LevelScreen_4::remove_Decoration()  { removeThumbs(loungeCategory(kDecorations)); }
void LevelScreen_4::remove_Drink()       { removeThumbs(loungeCategory(kDrinks)); }
void LevelScreen_4::remove_FoodStand()   { removeThumbs(loungeCategory(kFoodStands)); }
void LevelScreen_4::remove_CenterPiece() { removeThumbs(loungeCategory(kCenterPieces)); }
// clang-format on

}  // namespace game
