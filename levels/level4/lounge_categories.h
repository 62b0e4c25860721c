// The six furnishing categories of level 4: each one's button on the category panel, its place
// in the lounge, its thumbnails on the desk (pictures, pages, heights) and the item each
// thumbnail puts in place. Every operation of the level works from this one table.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "levels/level4/level_screen_4.h"

namespace game {

// Design x of every thumbnail while it is off the desk, at its own height.
constexpr float kThumbAwayX = -195.0f;

// Where a thumbnail stands on the desk: its page and its height there, and its x while its page
// is shown.
struct ThumbSpot {
    int page;
    float y;
    float deskX = 195.0f;
};

struct LoungeCategory {
    int number;  // 1 to 6: the index of its button, its place and its thumbnails
    const char* buttonPicture;
    int buttonPage;            // the page of the category panel its button is on
    engine::Vec2 buttonPlace;  // design point of the button while its page is shown
    const char* startPicture;  // what its place shows when the level starts ...
    bool shownAtStart;         // ... or holds unseen until the first choice
    engine::Vec2 placePoint;
    int placeZ;
    // Thumbnail k is thumbPictures[k - 1] and puts itemPictures[k - 1] in place.
    std::vector<std::string> thumbPictures;
    std::vector<std::string> itemPictures;
    std::vector<ThumbSpot> spots;  // thumbnail k stands at spots[k - 1]
    // The game's names of what brings page p onto the desk (`Show_Umbrella1`...), null past the
    // last page, and of what takes all of them off it (`remove_Umbrella`): the desk does both
    // with this row.
    const char* showPage[3];
    const char* remove;
    // The one thumbnail that changes the item but leaves the desk and the thumbnails in; 0: none.
    int deskStaysFor;
};

// In number order: category c is loungeCategories()[c - 1].
const std::vector<LoungeCategory>& loungeCategories();
const LoungeCategory& loungeCategory(int number);

// How many thumbnails the category has, and its last thumbnail page.
int thumbCount(const LoungeCategory& category);
int lastThumbPage(const LoungeCategory& category);

}  // namespace game
