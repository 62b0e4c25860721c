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

}  // namespace

kit::SideDesk LevelScreen_4::desk() const {
    return {sideDesk, deskUpArrow, deskDownArrow};
}

void LevelScreen_4::SideDeskIn() {
    deskShown = true;
    kit::slideDeskIn(*this, desk(), kDeskIn);
}

// The arrows keep the opacities they had.
void LevelScreen_4::SideDeskOut() {
    deskShown = false;
    kit::slideDeskOut(*this, desk(), kDeskOut);
}

// The category's page p on the desk (the game's Show_ operations): each thumbnail slides from
// wherever it is, the latest slide winning.
void LevelScreen_4::showThumbPage(const LoungeCategory& c, int page) {
    for (int k = 1; k <= thumbCount(c); ++k) {
        const ThumbSpot& spot = c.spots[k - 1];
        slide(*this, thumbs[c.number][k], {spot.page == page ? spot.deskX : kThumbAwayX, spot.y});
    }
}

// All of the category's thumbnails off the desk (the game's remove_ operations).
void LevelScreen_4::removeThumbs(const LoungeCategory& c) {
    for (int k = 1; k <= thumbCount(c); ++k)
        slide(*this, thumbs[c.number][k], {kThumbAwayX, c.spots[k - 1].y});
}

// The desk's arrows turn the selected category's pages; with no category open, or once the desk
// is going, they only sound (a turn then would bring thumbnails back with no desk behind them).
void LevelScreen_4::deskPageDown() {
    clickedSound();
    if (selectedCategory == 0 || !deskShown) return;
    const LoungeCategory& c = loungeCategory(selectedCategory);
    kit::deskPageDown(desk(), thumbPage[c.number], lastThumbPage(c),
                      [this, &c](int page) { showThumbPage(c, page); });
}

void LevelScreen_4::deskPageUp() {
    clickedSound();
    if (selectedCategory == 0 || !deskShown) return;
    const LoungeCategory& c = loungeCategory(selectedCategory);
    kit::deskPageUp(desk(), thumbPage[c.number], lastThumbPage(c),
                    [this, &c](int page) { showThumbPage(c, page); });
}

}  // namespace game
