// Choosing an item: a touch that ends on a thumbnail of the open category puts that item into
// the category's place, replacing whatever stood there, and the desk slides out.
#include "levels/kit/sounds.h"
#include "levels/level4/level_screen_4.h"
#include "levels/level4/lounge_categories.h"

namespace game {

// Only where the touch ends counts. Every category with a page on the desk is tried, thumbnail
// by thumbnail; as only the selected one has a page and a page's thumbnails do not overlap, one
// touch places one item. Thumbnails count where they stand at that moment, even mid-slide.
void LevelScreen_4::chooseWhereTheTouchEnds() {
    for (const LoungeCategory& c : loungeCategories()) {
        if (thumbPage[c.number] == 0) continue;
        for (int k = 1; k <= thumbCount(c); ++k)
            if (touchOn(thumbs[c.number][k])) chooseItem(c, k);
    }
}

// A place hidden at the start shows its first choice and keeps showing one: an item is never
// taken away, only replaced.
void LevelScreen_4::chooseItem(const LoungeCategory& c, int thumb) {
    engine::Sprite* item = placedItems[c.number];
    if (thumb != c.deskStaysFor) {
        SideDeskOut();
        removeThumbs(c);
    }
    item->setPicture(c.itemPictures[thumb - 1]);
    item->setVisible(true);
    Items_Sounds();
}

void LevelScreen_4::Items_Sounds() {
    kit::bell();
}

}  // namespace game
