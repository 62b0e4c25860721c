// Level 4 opened in a headless game on the content pack, touched by design point: the category
// panel's slots and arrows, the desk's arrows and thumbnails where they stand on the desk.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level4/level_screen_4.h"
#include "support/game_session.h"

namespace level4_test {

// Long enough for a press (0.2 s) or a slide of the desk (0.2 s) to have ended.
constexpr float kAfterSlides = 0.3f;

// What the game says of the six categories, numbered 1 to 6.
struct CategoryFacts {
    const char* name;
    int panelPage;   // of the category buttons
    int slot;        // on that page, 1 to 3 from the top
    int thumbs;      // 8, or 5 for the decorations
    int thumbPages;  // 3, or 2 for the decorations
};
extern const CategoryFacts kCategoryFacts[7];  // [0] unused

// "umbrellas_thumb_3.png" for thumbnail 4 and the like; the decorations are listed.
std::string thumbPicture(int category, int thumb);
std::string itemPicture(int category, int thumb);
// The page of thumbnail k and where it stands on the desk while that page is shown.
int thumbPageOf(int category, int thumb);
engine::Vec2 thumbOnDesk(int category, int thumb);

constexpr float kSlotX = 65.73539f;
constexpr float kSlotY[] = {535.693176f, 388.847565f, 241.268021f};
constexpr engine::Vec2 kPageUpPoint{65.73539f, 657.550293f};
constexpr engine::Vec2 kPageDownPoint{65.73539f, 115.44207f};
constexpr engine::Vec2 kDeskUpPoint{195.0f, 657.550293f};
constexpr engine::Vec2 kDeskDownPoint{195.0f, 115.44207f};
constexpr float kThumbAwayX = -195.0f;

class LoungeTest : public ::testing::Test {
  protected:
    explicit LoungeTest(engine::Size windowPixels = {1366.0f, 768.0f}) : session(windowPixels) {}
    void SetUp() override;

    // Taps a category button as a child would: turning the panel to its page first if needed,
    // then letting the desk slide in.
    void openCategory(int category);
    // Taps the desk's arrows until the category's page `page` is on the desk.
    void turnDeskTo(int page);
    // Taps thumbnail k where it stands on the desk, and lets the desk slide out.
    void tapThumb(int category, int thumb);
    // Opens the category, turns to the thumbnail's page and taps it.
    void choose(int category, int thumb);
    // Through the column's sound button, as a child would.
    void turnSoundOff();

    engine::Sprite* sprite(const std::string& name) const;
    engine::Sprite* thumb(int category, int k) const;
    engine::Sprite* placed(int category) const;
    std::string picture(const std::string& name) const { return sprite(name)->picture(); }
    // The files of the effects played since the level was entered (or the records cleared).
    std::vector<std::string> effectsPlayed() const;
    // Where a node stands, in design points of the canvas.
    engine::Vec2 designPosition(const engine::Node* node) const;
    // Which of the category's thumbnails stand on the desk (x 195 or 165), by number.
    std::vector<int> thumbsOnDesk(int category) const;
    bool deskIsIn() const;

    testing_support::GameSession session;
    game::LevelScreen_4* level = nullptr;
};

}  // namespace level4_test
