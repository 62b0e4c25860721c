/*
 * Plays the nail shop by taps and reads back what its sprites and state show. SetUp must succeed
 * first, since the helpers work through the running session and the level pointer it fills. A
 * choice takes two steps: a tap on a category's tool opens its panel, then choose pages the panel
 * to the item and taps its thumbnail. Larger helpers chain these in category order, the order in
 * which the step flags come on.
 */
#include "level2/nail_shop_fixture.h"

#include <cmath>
#include <cstdio>

#include "app/screen_table.h"

namespace level2_test {

// Entry category - 1 is the tool of that category, the same order as kToolY and steps().
const char* const kToolNames[8] = {"backgroundTool", "skinTool",    "nailClipperTool",
                                   "fingerTool",     "polishTool",  "stampTool",
                                   "tipsTool",       "stickersTool"};

std::string numbered(const char* member, int n) {
    return std::string(member) + "[" + std::to_string(n) + "]";
}

// Spelled without the game's picture functions, so a wrong rule there shows as a mismatch.
// Stickers take a plain number: finger 2, shape 4 and design {5, 12, 7, 9} give
// hand_2_nailShape4_polish_05.png but hand_2_sticker9.png. The order must match fingerShows, which
// is compared with this.
std::vector<std::string> handDesignPictures(int finger, int shape, const Design& design) {
    char polish[64], pattern[64], tip[64], sticker[64];
    std::snprintf(polish, sizeof polish, "hand_%d_nailShape%d_polish_%02d.png", finger, shape,
                  design.polish);
    std::snprintf(pattern, sizeof pattern, "hand_%d_nailShape%d_pattern_%02d.png", finger, shape,
                  design.stamp);
    std::snprintf(tip, sizeof tip, "hand_%d_nailShape%d_tip_pattern_%02d.png", finger, shape,
                  design.tip);
    std::snprintf(sticker, sizeof sticker, "hand_%d_sticker%d.png", finger, design.sticker);
    return {polish, pattern, tip, sticker};
}

void NailShopTest::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level2));
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_2>();
    ASSERT_NE(level, nullptr);
    session.clearRecords();
}

void NailShopTest::tapAndSettle(Vec2 design) {
    session.tap(design);
    session.seconds(kSettled);
}

// Skins and shapes have two slots of their own on page 2, so item 4 stands at y 466. Other kinds
// reuse three slots: item 11 gives (11 - 1) % 3 = 1, y 388.
Vec2 NailShopTest::thumbPoint(int category, int n) {
    const bool twoOnSecondPage = category == 2 || category == 3;
    if (twoOnSecondPage && n > 3) return {kThumbX, kSecondPageSlotY[n - 4]};
    return {kThumbX, kSlotY[(n - 1) % 3]};
}

void NailShopTest::showToolPage(int page) {
    tapAndSettle(page == 1 ? kToolUpArrow : kToolDownArrow);
}

void NailShopTest::reachStep(int category) {
    for (int done = 1; done < category; ++done) {
        tapTool(done);
        if (done != 4) choose(done, 1);
    }
    ASSERT_EQ(steps()[category - 1], true) << category;
    session.clearRecords();
}

// The division rounds up: item 11 is on page (11 + 2) / 3 = 4. The limit of five taps ends the
// loop if an arrow does not answer, and the assertion then reports it.
void NailShopTest::turnPanelTo(int category, int n) {
    const bool twoOnSecondPage = category == 2 || category == 3;
    const int page = twoOnSecondPage ? (n > 3 ? 2 : 1) : (n + 2) / 3;
    for (int turns = 0; level->state().panelPage[category] != page && turns < 5; ++turns)
        tapAndSettle(level->state().panelPage[category] < page ? kItemsDownArrow : kItemsUpArrow);
    ASSERT_EQ(level->state().panelPage[category], page);
}

void NailShopTest::choose(int category, int n) {
    turnPanelTo(category, n);
    tapAndSettle(thumbPoint(category, n));
}

void NailShopTest::chooseHand(int background, int skin, int shape) {
    tapTool(1);
    choose(1, background);
    tapTool(2);
    choose(2, skin);
    tapTool(3);
    choose(3, shape);
}

void NailShopTest::prepareHand(int background, int skin, int shape) {
    chooseHand(background, skin, shape);
    tapTool(4);
    ASSERT_TRUE(level->state().polishStep);
}

void NailShopTest::decorate(const Design& design) {
    const int items[] = {design.polish, design.stamp, design.tip, design.sticker};
    for (int k = 0; k < 4; ++k) {
        tapTool(5 + k);
        choose(5 + k, items[k]);
    }
}

// ASSERT macros need a void function, so a missing name is recorded as a failure and null is
// returned.
engine::Sprite* NailShopTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

Vec2 NailShopTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

std::vector<std::string> NailShopTest::effectsPlayed() const {
    return session.effectsPlayed();
}

std::vector<bool> NailShopTest::steps() const {
    const game::NailShopState& s = level->state();
    return {s.backgroundStep, s.skinStep,  s.shapeStep, s.fingerStep,
            s.polishStep,     s.stampStep, s.tipsStep,  s.stickerStep};
}

// A hidden layer still holds a picture, so visibility decides between its name and an empty
// string.
std::vector<std::string> NailShopTest::fingerShows(int finger) const {
    std::vector<std::string> shown;
    for (const char* layer : {"nailPolish", "nailPatterns", "nailTips", "nailStickers"}) {
        engine::Sprite* s = sprite(numbered(layer, finger));
        shown.push_back(s->isVisible() ? s->picture() : "");
    }
    return shown;
}

std::string NailShopTest::picture(const char* member, int n) const {
    return picture(numbered(member, n));
}

// Thumbnails that are put away keep their visible flag and stand at x -195, so only the position
// tells which are shown.
std::vector<int> NailShopTest::thumbsShown(const char* family, int count) const {
    std::vector<int> shown;
    for (int n = 1; n <= count; ++n) {
        if (std::fabs(designPosition(numbered(family, n)).x - kThumbX) < 1e-3f) shown.push_back(n);
    }
    return shown;
}

}  // namespace level2_test
