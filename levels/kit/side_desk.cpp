/*
 * Slides a desk and its arrows between two sets of places, and steps a page counter that the level
 * owns, matching the arrows' opacities to the page. slideDeskIn sets the arrows for page 1 without
 * seeing that counter, so the level must have it at 1 when the desk opens.
 */
#include "levels/kit/side_desk.h"

#include "app/sound_switch.h"
#include "levels/kit/drag.h"

namespace game::kit {
namespace {

void setArrows(const SideDesk& desk, int up, int down) {
    desk.upArrow->setOpacity(up);
    desk.downArrow->setOpacity(down);
}

void moveDesk(const Screen& screen, const SideDesk& desk, const SideDeskPlaces& places) {
    playEffectIfSoundOn(kSlideSound);
    // The three moves share one duration, so the arrows arrive together with the desk.
    slideBack(screen, desk.desk, places.desk, kSideDeskSeconds);
    slideBack(screen, desk.upArrow, places.upArrow, kSideDeskSeconds);
    slideBack(screen, desk.downArrow, places.downArrow, kSideDeskSeconds);
}

}  // namespace

void slideDeskIn(const Screen& screen, const SideDesk& desk, const SideDeskPlaces& shown) {
    moveDesk(screen, desk, shown);
    setArrows(desk, kDimmedArrowOpacity, kBrightArrowOpacity);
}

void slideDeskOut(const Screen& screen, const SideDesk& desk, const SideDeskPlaces& hidden) {
    moveDesk(screen, desk, hidden);
}

void deskPageDown(const SideDesk& desk, int& page, int pageCount,
                  const std::function<void(int)>& showPage) {
    setArrows(desk, kDimmedArrowOpacity, kBrightArrowOpacity);
    // With 3 pages, 1 becomes 2 and both arrows are bright; 2 becomes 3 and the down arrow dims; 3
    // becomes 4 and is put back to 3 without calling showPage.
    ++page;
    if (page > 1 && page < pageCount) {
        showPage(page);
        setArrows(desk, kBrightArrowOpacity, kBrightArrowOpacity);
    } else if (page == pageCount) {
        showPage(page);
        setArrows(desk, kBrightArrowOpacity, kDimmedArrowOpacity);
    } else if (page > pageCount) {
        page = pageCount;
        setArrows(desk, kBrightArrowOpacity, kDimmedArrowOpacity);
    }
}

void deskPageUp(const SideDesk& desk, int& page, int pageCount,
                const std::function<void(int)>& showPage) {
    --page;
    if (page == 1) {
        showPage(1);
        setArrows(desk, kDimmedArrowOpacity, kBrightArrowOpacity);
    } else if (page > 1 && page < pageCount) {
        showPage(page);
        setArrows(desk, kBrightArrowOpacity, kBrightArrowOpacity);
    } else {
        // From page 1 the counter drops to 0 and is restored here, with no call to showPage.
        page = 1;
        setArrows(desk, kDimmedArrowOpacity, kBrightArrowOpacity);
    }
}

}  // namespace game::kit
