// The category panel: two pages of three category buttons behind the up and down arrows, and
// what a category button does: the desk slides in with page 1 of that category's thumbnails.
#include "levels/level4/level_screen_4.h"
#include "levels/level4/lounge_categories.h"

namespace game {

using L = LevelScreen_4;

// Which button stands where on which page comes from the categories' table.
const kit::TwoPagePanel<L>& LevelScreen_4::categoryPanelPages() {
    static const kit::TwoPagePanel<L> panel = [] {
        // The category buttons by number, as the panel moves them.
        constexpr SpriteSlot<L> kButtons[] = {
            slot<&L::categoryButtons, 1>, slot<&L::categoryButtons, 2>,
            slot<&L::categoryButtons, 3>, slot<&L::categoryButtons, 4>,
            slot<&L::categoryButtons, 5>, slot<&L::categoryButtons, 6>,
        };
        kit::TwoPagePanel<L> built{&L::categoryPage, &L::pageUpButton, &L::pageDownButton, {}};
        for (const LoungeCategory& c : loungeCategories())
            built.buttons.push_back({kButtons[c.number - 1], c.buttonPage, c.buttonPlace});
        return built;
    }();
    return panel;
}

void LevelScreen_4::pageDown() {
    kit::turnPageDown(*this, categoryPanelPages());
}

void LevelScreen_4::pageUp() {
    kit::turnPageUp(*this, categoryPanelPages());
}

// The buttons of the page not shown wait off the screen, so only the shown page's can be hit.
void LevelScreen_4::tapCategoryButtons() {
    for (const LoungeCategory& c : loungeCategories())
        if (touchOn(categoryButtons[c.number])) openCategory(c);
}

// A tap on the category already open starts it again at page 1; the desk slides in (again) and
// every other category's thumbnails leave it.
void LevelScreen_4::openCategory(const LoungeCategory& c) {
    runPressAnimation(categoryButtons[c.number]);
    clickedSound();
    selectedCategory = c.number;
    for (const LoungeCategory& other : loungeCategories())
        thumbPage[other.number] = other.number == c.number ? 1 : 0;
    SideDeskIn();
    showThumbPage(c, 1);
    for (const LoungeCategory& other : loungeCategories())
        if (other.number != c.number) removeThumbs(other);
}

}  // namespace game
