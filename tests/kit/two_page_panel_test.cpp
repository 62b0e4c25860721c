// The two-page panel: the arrows turn between the pages, the page not shown waits off the
// screen, and the arrow that leads nowhere is dimmed but still sounds and presses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/screen_factory.h"
#include "app/sprite_rows.h"
#include "app/touch_table.h"
#include "levels/kit/two_page_panel.h"
#include "support/game_session.h"

namespace kit_test {
namespace {

using engine::Vec2;
using game::slot;

// A panel of two pages of two buttons, the second page waiting below the screen.
class PanelLevel : public game::Screen {
  public:
    using L = PanelLevel;
    // Holds 0 only until init() runs; after that it is 1 or 2.
    int page = 0;
    engine::Sprite* upArrow = nullptr;
    engine::Sprite* downArrow = nullptr;
    // Elements 0 and 1 belong to page 1, and 2 and 3 to page 2, as the rows of panel() say.
    engine::Sprite* buttons[4] = {};

    static const game::kit::TwoPagePanel<L>& panel() {
        // Each button row gives the slot, its page and the place it takes when that page is shown.
        // The two pages use the same places, which works because only one of them is on the screen
        // at a time.
        static const game::kit::TwoPagePanel<L> p = {&L::page,
                                                     &L::upArrow,
                                                     &L::downArrow,
                                                     {{slot<&L::buttons, 0>, 1, {65.0f, 500.0f}},
                                                      {slot<&L::buttons, 1>, 1, {65.0f, 300.0f}},
                                                      {slot<&L::buttons, 2>, 2, {65.0f, 500.0f}},
                                                      {slot<&L::buttons, 3>, 2, {65.0f, 300.0f}}}};
        return p;
    }

    bool init() override {
        if (!initLayer()) return false;
        // Has to agree with the sprite rows below, which lay out page 1: the up arrow starts
        // dimmed and the buttons of page 2 start at negative heights.
        page = 1;
        storeDesignScale();
        listenForTouches();
        // clang-format off
        static constexpr game::SpriteRow<L> rows[] = {
            {slot<&L::upArrow>,    "upArrow",    "up_btn.png",            {65.0f, 657.0f},  110, true, game::kit::kDimmedArrowOpacity},
            {slot<&L::downArrow>,  "downArrow",  "down_btn.png",          {65.0f, 115.0f},  110},
            {slot<&L::buttons, 0>, "buttons[0]", "umbrellas_panel.png",   {65.0f, 500.0f},  113},
            {slot<&L::buttons, 1>, "buttons[1]", "chairs_panel.png",      {65.0f, 300.0f},  113},
            {slot<&L::buttons, 2>, "buttons[2]", "drinks_panel.png",      {65.0f, -500.0f}, 113},
            {slot<&L::buttons, 3>, "buttons[3]", "foodStands_panel.png",  {65.0f, -300.0f}, 113},
        };
        // clang-format on
        game::buildSprites(*this, rows);
        return true;
    }
    const char* screenName() const override { return "PanelLevel"; }

    // Used for the dimmed arrow too: on page 2 it leaves the page as it is, but the tap still
    // sounds and presses.
    void pageDown() { game::kit::turnPageDown(*this, panel()); }
    void pageUp() { game::kit::turnPageUp(*this, panel()); }

  protected:
    bool onTouchBegan() override {
        // The null flags leave both arrows answering on either page, which the dimmed arrow needs
        // in order to sound.
        static const game::TouchChecks<L> checks = {
            {nullptr, &L::downArrow, &L::pageDown},
            {nullptr, &L::upArrow, &L::pageUp},
        };
        game::runTouchChecks(*this, checks);
        return true;
    }
};

// These repeat the arrows' places in the sprite rows and must change with them, or the taps miss.
constexpr Vec2 kUpArrow{65.0f, 657.0f};
constexpr Vec2 kDownArrow{65.0f, 115.0f};
// Seconds to wait for a pressed arrow to return to its normal scale.
constexpr float kAfterPress = 0.3f;

// On a 16:9 screen, where design points and the screen's own units differ sideways.
class TwoPagePanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        auto scene = game::createScreenScene<PanelLevel>();
        ASSERT_NE(scene, nullptr);
        session.app().runWithScene(std::move(scene));
        level = session.screenAs<PanelLevel>();
        ASSERT_NE(level, nullptr);
        session.frames(1);
        // Drops what was recorded during launch, so the tests count only the sounds of their own
        // taps.
        session.clearRecords();
        // The factor is about 1.334, so x = 65 in design points lies near 86.7 in screen units,
        // and a place left unscaled would show up as a wrong x.
        ASSERT_FLOAT_EQ(level->designScaleX, 1366.0f / 1024.0f);
    }

    Vec2 designPosition(int button) const { return session.designPointOf(level->buttons[button]); }
    // Takes one place for each button, in index order; fewer than four would read past the end of
    // the list.
    void expectButtonsAt(const std::vector<Vec2>& places) const {
        for (int b = 0; b < 4; ++b) {
            // Compared with a tolerance because converting to design points and back can round.
            EXPECT_NEAR(designPosition(b).x, places[b].x, 1e-3) << "button " << b;
            EXPECT_NEAR(designPosition(b).y, places[b].y, 1e-3) << "button " << b;
        }
    }
    // 255 is a full arrow and 100 a dimmed one.
    void expectArrows(int up, int down) const {
        EXPECT_EQ(level->upArrow->opacity(), up);
        EXPECT_EQ(level->downArrow->opacity(), down);
    }
    testing_support::GameSession session{{1366.0f, 768.0f}};
    PanelLevel* level = nullptr;
};

TEST_F(TwoPagePanelTest, TurnsToPageTwoAndBackWithTheOtherPageOffTheScreen) {
    // The page being left goes to the negative of its heights: 500 becomes -500 and 300 becomes
    // -300.
    session.tap(kDownArrow);
    EXPECT_EQ(level->page, 2);
    expectArrows(255, 100);
    expectButtonsAt({{65, -500}, {65, -300}, {65, 500}, {65, 300}});

    session.tap(kUpArrow);
    EXPECT_EQ(level->page, 1);
    expectArrows(100, 255);
    // Turning back up sends both buttons of page 2 to 1500, above the 768-high screen, and not to
    // the negative heights they started from.
    expectButtonsAt({{65, 500}, {65, 300}, {65, 1500}, {65, 1500}});

    // Page 2 comes back from above the screen just as well as from below it.
    session.tap(kDownArrow);
    expectButtonsAt({{65, -500}, {65, -300}, {65, 500}, {65, 300}});
    EXPECT_EQ(session.effectsPlayed(), std::vector<std::string>(3, "Button Tap.wav"));
}

// Pairs a page with the arrow that leads nowhere from it and the point where that arrow is
// touched.
struct DimmedArrowCase {
    const char* name;
    int page;
    Vec2 arrow;
};

// GoogleTest finds this by the argument's namespace and prints the name in place of raw bytes.
void PrintTo(const DimmedArrowCase& c, std::ostream* os) {
    *os << c.name;
}

class DimmedArrowTest : public TwoPagePanelTest,
                        public ::testing::WithParamInterface<DimmedArrowCase> {};

TEST_P(DimmedArrowTest, SoundsAndPressesButKeepsThePage) {
    const DimmedArrowCase& c = GetParam();
    // The panel opens on page 1, so only the other case needs a turn first.
    if (c.page == 2) session.tap(kDownArrow);
    // That turn presses the same arrow the test is about to measure, so its press has to be over
    // first.
    session.seconds(kAfterPress);
    std::vector<Vec2> before;
    for (int b = 0; b < 4; ++b)
        before.push_back(designPosition(b));
    // Comes after the turn, whose own sound would otherwise be counted with the one expected
    // below.
    session.clearRecords();
    engine::Sprite* arrow = c.page == 1 ? level->upArrow : level->downArrow;

    session.down(c.arrow);
    // The finger stays down for a few frames so that the shrunken arrow can be seen before the
    // lift.
    session.frames(3);
    EXPECT_LT(arrow->scaleX(), level->designScaleX) << "the press";
    session.up(c.arrow);
    session.seconds(kAfterPress);
    // The arrow's resting scale is the design scale, not 1, and differs sideways from upright on
    // this screen.
    EXPECT_FLOAT_EQ(arrow->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(arrow->scaleY(), level->designScaleY);

    EXPECT_EQ(session.effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
    EXPECT_EQ(level->page, c.page);
    EXPECT_EQ(arrow->opacity(), 100);
    // The buttons must stand where they stood before the press, whichever page was showing.
    expectButtonsAt(before);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Panel, DimmedArrowTest,
                         ::testing::Values(DimmedArrowCase{"UpOnPageOne", 1, kUpArrow},
                                           DimmedArrowCase{"DownOnPageTwo", 2, kDownArrow}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kit_test
