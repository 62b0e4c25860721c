/*
 * Drives the lounge screen by taps for the level 4 tests and works out what they should find
 * there. Tables and free functions turn a category and a thumbnail, both counted from 1, into file
 * names, a desk page and a design point. The fixture's helpers tap those points and read the live
 * level state. Order matters: a category must be open before the desk is turned, since turning
 * acts on the selected category, and the right page must show before a thumbnail is tapped.
 */
#include "level4/lounge_fixture.h"

#include <cmath>

#include "app/screen_table.h"
#include "app/sound_switch.h"

namespace level4_test {

// Row 0 is blank so that a category number indexes its own row.
const CategoryFacts kCategoryFacts[7] = {
    {},
    {"umbrellas", 1, 1, 8, 3},
    {"chairs", 1, 2, 8, 3},
    {"decorations", 1, 3, 5, 2},
    {"drinks", 2, 1, 8, 3},
    {"foodStands", 2, 2, 8, 3},
    {"centerPieces", 2, 3, 8, 3},
};

namespace {

// Listed by hand because k - 1 does not give these names: thumbnail 2 ends in 0, not 1.
const char* const kDecorationThumbs[] = {
    "decorations_front_thumb_.png",  "decorations_front_thumb_0.png",
    "decorations_front_thumb_2.png", "decorations_front_thumb_3.png",
    "decorations_front_thumb_4.png",
};
const char* const kDecorationItems[] = {
    "level_4_decorations_front_1.png", "level_4_decorations_front_0.png",
    "level_4_decorations_front_2.png", "level_4_decorations_front_3.png",
    "level_4_decorations_front_4.png",
};
constexpr int kDecorations = 3;
constexpr int kCenterPieces = 6;

// Thumbnail k's page and height on the desk: eight on three pages, the decorations' five on two.
constexpr int kEightPages[] = {1, 1, 1, 2, 2, 2, 3, 3};
// A last page of two spaces them at 490 and 348 instead of using the three usual heights.
constexpr float kEightY[] = {507, 388, 270, 507, 388, 270, 490, 348};
constexpr int kFivePages[] = {1, 1, 1, 2, 2};
constexpr float kFiveY[] = {507, 388, 270, 490, 348};

}  // namespace

std::string thumbPicture(int c, int k) {
    if (c == kDecorations) return kDecorationThumbs[k - 1];
    return std::string(kCategoryFacts[c].name) + "_thumb_" + std::to_string(k - 1) + ".png";
}

std::string itemPicture(int c, int k) {
    if (c == kDecorations) return kDecorationItems[k - 1];
    return std::string(kCategoryFacts[c].name) + "_" + std::to_string(k - 1) + ".png";
}

int thumbPageOf(int c, int k) {
    return c == kDecorations ? kFivePages[k - 1] : kEightPages[k - 1];
}

engine::Vec2 thumbOnDesk(int c, int k) {
    const float x = c == kCenterPieces && k == 8 ? 165.0f : 195.0f;
    return {x, c == kDecorations ? kFiveY[k - 1] : kEightY[k - 1]};
}

void LoungeTest::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level4));
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_4>();
    ASSERT_NE(level, nullptr);
    session.clearRecords();
}

void LoungeTest::openCategory(int c) {
    const CategoryFacts& facts = kCategoryFacts[c];
    // With two panel pages, one arrow tap is enough.
    if (level->state().categoryPage != facts.panelPage)
        session.tap(facts.panelPage == 2 ? kPageDownPoint : kPageUpPoint);
    session.tap({kSlotX, kSlotY[facts.slot - 1]});
    session.seconds(kAfterSlides);
}

void LoungeTest::turnDeskTo(int page) {
    const int c = level->state().selectedCategory;
    // Page 1 to 3 takes two taps; the guard ends the loop if an arrow stops answering, and the
    // assertion below then reports it.
    for (int guard = 0; guard < 3 && level->state().thumbPage[c] != page; ++guard)
        session.tap(level->state().thumbPage[c] < page ? kDeskDownPoint : kDeskUpPoint);
    session.seconds(kAfterSlides);
    ASSERT_EQ(level->state().thumbPage[c], page);
}

void LoungeTest::tapThumb(int c, int k) {
    session.tap(thumbOnDesk(c, k));
    session.seconds(kAfterSlides);
}

void LoungeTest::choose(int c, int k) {
    openCategory(c);
    turnDeskTo(thumbPageOf(c, k));
    tapThumb(c, k);
}

void LoungeTest::turnSoundOff() {
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    session.tap({940.0f, 450.0f});
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    ASSERT_EQ(MUSIC, 0);
    // Drops the sounds of these taps, so a test can expect no effects at all.
    session.clearRecords();
}

engine::Sprite* LoungeTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

engine::Sprite* LoungeTest::thumb(int c, int k) const {
    return sprite("thumbs[" + std::to_string(c) + "][" + std::to_string(k) + "]");
}

engine::Sprite* LoungeTest::placed(int c) const {
    return sprite("placedItems[" + std::to_string(c) + "]");
}

std::vector<std::string> LoungeTest::effectsPlayed() const {
    return session.effectsPlayed();
}

engine::Vec2 LoungeTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

std::vector<int> LoungeTest::thumbsOnDesk(int c) const {
    std::vector<int> on;
    // A thumbnail still sliding counts once its x passes 0, so let slides finish first.
    for (int k = 1; k <= kCategoryFacts[c].thumbs; ++k)
        if (designPosition(thumb(c, k)).x > 0.0f) on.push_back(k);
    return on;
}

bool LoungeTest::deskIsIn() const {
    // The tight tolerance makes this false while the desk is still moving.
    return std::fabs(designPosition(level->state().sideDesk).x - 200.0f) < 1e-3f;
}

}  // namespace level4_test
