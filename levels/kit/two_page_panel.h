// A panel of buttons at the left edge on two pages, turned by an up and a down arrow. The page
// shown has its buttons in their places; the other page's buttons wait off the screen, where no
// touch can reach them: page 2 below the screen until the panel is first turned, page 1 below it
// while page 2 is shown, page 2 above it once page 1 has come back. The arrow that leads nowhere
// is dimmed but still sounds and presses; tapped, it keeps the page.
//
//     const kit::TwoPagePanel<L> kPanel = {&L::categoryPage, &L::pageUpButton,
//         &L::pageDownButton, {{slot<&L::hairThumb>, 1, {65.73539f, 545.693176f}}, ...}};
//     void L::pageDown() { kit::turnPageDown(*this, kPanel); }
#pragma once

#include <vector>

#include "app/screen.h"
#include "app/sprite_rows.h"

namespace game::kit {

// The opacity of the arrow that leads nowhere, and of the one that leads on.
constexpr int kDimmedArrowOpacity = 100;
constexpr int kBrightArrowOpacity = 255;
// Design y where page 2's buttons wait once page 1 has come back.
constexpr float kAboveScreenY = 1500.0f;

template <class Level>
struct PanelButton {
    SpriteSlot<Level> button;
    int page;            // 1 or 2
    engine::Vec2 place;  // its design point while its page is shown
};

template <class Level>
struct TwoPagePanel {
    int Level::*page;  // the page shown: 1 or 2
    engine::Sprite* Level::*upArrow;
    engine::Sprite* Level::*downArrow;
    std::vector<PanelButton<Level>> buttons;
};

// Where a page-2 button waits until the panel is first turned: below the screen, at its own x
// with its y negated.
constexpr engine::Vec2 belowScreen(engine::Vec2 place) {
    return {place.x, -place.y};
}

// Where a button stands while `shownPage` is shown.
template <class Level>
engine::Vec2 panelPoint(const PanelButton<Level>& b, int shownPage) {
    if (b.page == shownPage) return b.place;
    return b.page == 1 ? belowScreen(b.place) : engine::Vec2{b.place.x, kAboveScreenY};
}

namespace detail {

// The tap sound, the other arrow bright, the press, the page moved by one; on reaching `endPage`
// the tapped arrow dims and the buttons change places at once; past it the page stays.
template <class Level>
void turnPage(Level& level, const TwoPagePanel<Level>& panel, bool down) {
    engine::Sprite* tapped = level.*(down ? panel.downArrow : panel.upArrow);
    engine::Sprite* other = level.*(down ? panel.upArrow : panel.downArrow);
    const int endPage = down ? 2 : 1;
    int& page = level.*panel.page;

    level.clickedSound();
    other->setOpacity(kBrightArrowOpacity);
    level.runPressAnimation(tapped);
    page += down ? 1 : -1;
    if (page != endPage) {
        page = endPage;
        return;
    }
    tapped->setOpacity(kDimmedArrowOpacity);
    for (const PanelButton<Level>& b : panel.buttons)
        b.button(level)->setPosition(level.designPoint(panelPoint(b, page)));
}

}  // namespace detail

// The down arrow: on to page 2.
template <class Level>
void turnPageDown(Level& level, const TwoPagePanel<Level>& panel) {
    detail::turnPage(level, panel, true);
}

// The up arrow: back to page 1.
template <class Level>
void turnPageUp(Level& level, const TwoPagePanel<Level>& panel) {
    detail::turnPage(level, panel, false);
}

}  // namespace game::kit
