// A side desk: a panel of thumbnails with an up and a down arrow that slides in from the left
// edge and back out, with the slide sound, and whose arrows page through the thumbnails of the
// kind it was opened for. Places are design points.
#pragma once

#include <functional>

#include "app/screen.h"
#include "levels/kit/two_page_panel.h"

namespace game::kit {

constexpr const char* kSlideSound = "Slide.mp3";
constexpr float kSideDeskSeconds = 0.2f;

struct SideDesk {
    engine::Node* desk;
    engine::Node* upArrow;
    engine::Node* downArrow;
};

struct SideDeskPlaces {
    engine::Vec2 desk;
    engine::Vec2 upArrow;
    engine::Vec2 downArrow;
};

// The slide sound (when the sound is on) and the three moving to `shown`; the desk opens on its
// first page, so the up arrow is dimmed and the down arrow bright.
void slideDeskIn(const Screen& screen, const SideDesk& desk, const SideDeskPlaces& shown);
// The slide sound and the three moving to `hidden`; the arrows keep their opacities.
void slideDeskOut(const Screen& screen, const SideDesk& desk, const SideDeskPlaces& hidden);

// The desk's arrows on the open kind: `page` is the level's counter for that kind (1 to
// `pageCount`), `showPage(p)` puts page p's thumbnails in and the kind's others out. The arrow
// that leads nowhere from the page on show is dimmed, as on the two-page panel; past either end
// the page stays and no thumbnail moves.
void deskPageDown(const SideDesk& desk, int& page, int pageCount,
                  const std::function<void(int)>& showPage);
void deskPageUp(const SideDesk& desk, int& page, int pageCount,
                const std::function<void(int)>& showPage);

}  // namespace game::kit
