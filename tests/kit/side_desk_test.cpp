// The side desk: in and out by a 0.2 s move to its design points, with the slide sound when the
// sound is on, opening on its first page; its arrows page through the open kind to either end.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screen_factory.h"
#include "app/sound_switch.h"
#include "levels/kit/side_desk.h"
#include "support/game_session.h"

namespace kit_test {
namespace {

using engine::Vec2;

// Shown and hidden places differ in x alone: the desk travels from -200 to 200 and the arrows from
// -195 to 195, each at its own height.
constexpr game::kit::SideDeskPlaces kShown = {{200.0f, 384.0f}, {195.0f, 623.0f}, {195.0f, 147.0f}};
constexpr game::kit::SideDeskPlaces kHidden = {
    {-200.0f, 384.0f}, {-195.0f, 623.0f}, {-195.0f, 147.0f}};

// A desk and its arrows, out at the left edge.
class DeskLevel : public game::Screen {
  public:
    game::kit::SideDesk desk{};

    bool init() override {
        if (!initLayer()) return false;
        storeDesignScale();
        desk = {addSprite("desk", "items_panel.png", kHidden.desk, 2),
                addSprite("upArrow", "up_btn.png", kHidden.upArrow, 2),
                addSprite("downArrow", "down_btn.png", kHidden.downArrow, 2)};
        return true;
    }
    const char* screenName() const override { return "DeskLevel"; }
};

// On a 16:9 view, where design points and view points differ.
class SideDeskTest : public ::testing::Test {
  protected:
    SideDeskTest() : session({1366.0f, 768.0f}) {}
    void SetUp() override {
        // A failed ASSERT in here makes GoogleTest skip the test's body, so the tests can use
        // level without checking it.
        ASSERT_TRUE(session.launch());
        auto scene = game::createScreenScene<DeskLevel>();
        ASSERT_NE(scene, nullptr);
        session.app().runWithScene(std::move(scene));
        level = session.screenAs<DeskLevel>();
        ASSERT_NE(level, nullptr);
        session.frames(1);
        // Drops the records of launch and the first frame, so each test sees the sounds of its own
        // slides alone.
        session.clearRecords();
    }
    // Reads the places back in design points, the units the tables above are written in; a miss
    // names the node.
    void expectDeskAt(const game::kit::SideDeskPlaces& places) const {
        const std::pair<const engine::Node*, Vec2> parts[] = {
            {level->desk.desk, places.desk},
            {level->desk.upArrow, places.upArrow},
            {level->desk.downArrow, places.downArrow}};
        for (const auto& [node, place] : parts) {
            EXPECT_NEAR(session.designPointOf(node).x, place.x, 1e-3) << node->name();
            EXPECT_NEAR(session.designPointOf(node).y, place.y, 1e-3) << node->name();
        }
    }

    testing_support::GameSession session;
    DeskLevel* level = nullptr;
};

TEST_F(SideDeskTest, SlidesInWithTheSoundAndOpensOnItsFirstPage) {
    // The arrows are first given the look of a last page, up bright and down dim, so that only a
    // reset by slideDeskIn can give the 100 and 255 checked below.
    level->desk.upArrow->setOpacity(255);
    level->desk.downArrow->setOpacity(100);
    game::kit::slideDeskIn(*level, level->desk, kShown);
    EXPECT_EQ(session.effectsPlayed(), std::vector<std::string>{"Slide.mp3"});
    // Checked before any time passes: the arrows change at the call, not at the end of the move.
    EXPECT_EQ(level->desk.upArrow->opacity(), 100);
    EXPECT_EQ(level->desk.downArrow->opacity(), 255);

    session.seconds(0.1f);
    const float halfway = session.designPointOf(level->desk.desk).x;
    // Half of the 0.2 s has gone; the test asks only that the desk is on its way, so the move's
    // easing does not matter.
    EXPECT_GT(halfway, -200.0f);
    EXPECT_LT(halfway, 200.0f);
    // That makes 0.25 s in all, a little past the 0.2 s of the move.
    session.seconds(0.15f);
    expectDeskAt(kShown);
}

TEST_F(SideDeskTest, SlidesOutWithTheSoundAndKeepsTheArrowsAsTheyAre) {
    game::kit::slideDeskIn(*level, level->desk, kShown);
    session.seconds(0.25f);
    // The opposite of what slideDeskIn left, so a reset on the way out would show.
    level->desk.upArrow->setOpacity(255);
    level->desk.downArrow->setOpacity(100);
    // Without this the slide in would put a second Slide.mp3 in the list.
    session.clearRecords();

    game::kit::slideDeskOut(*level, level->desk, kHidden);
    EXPECT_EQ(session.effectsPlayed(), std::vector<std::string>{"Slide.mp3"});
    session.seconds(0.25f);
    expectDeskAt(kHidden);
    EXPECT_EQ(level->desk.upArrow->opacity(), 255);
    EXPECT_EQ(level->desk.downArrow->opacity(), 100);
}

TEST_F(SideDeskTest, WithTheSoundOffTheDeskStillMovesSilently) {
    MUSIC = 0;
    game::kit::slideDeskIn(*level, level->desk, kShown);
    session.seconds(0.25f);
    expectDeskAt(kShown);
    game::kit::slideDeskOut(*level, level->desk, kHidden);
    session.seconds(0.25f);
    expectDeskAt(kHidden);
    // Covers both slides, as the records are not cleared between them.
    EXPECT_TRUE(session.effectsPlayed().empty());
}

enum class Arrow { Down, Up };

// Pages count from 1. An arrow that can still turn a page is at 255, one that has reached its end
// at 100.
struct PagingCase {
    const char* name;
    int pageCount;
    int page;
    Arrow arrow;
    int pageAfter;
    std::optional<int> shown;  // the page put in, if any
    int up;
    int down;
};

void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const PagingCase kPaging[] = {
    {"DownToAMiddlePage", 5, 1, Arrow::Down, 2, 2,            255, 255},
    {"DownToTheLastPage", 5, 4, Arrow::Down, 5, 5,            255, 100},
    {"DownPastTheLast",   5, 5, Arrow::Down, 5, std::nullopt, 255, 100},
    {"DownOnTwoPages",    2, 1, Arrow::Down, 2, 2,            255, 100},
    {"DownPastTwoPages",  2, 2, Arrow::Down, 2, std::nullopt, 255, 100},
    {"UpToAMiddlePage",   5, 4, Arrow::Up,   3, 3,            255, 255},
    {"UpToTheFirstPage",  3, 2, Arrow::Up,   1, 1,            100, 255},
    {"UpPastTheFirst",    3, 1, Arrow::Up,   1, std::nullopt, 100, 255},
};
// clang-format on

class DeskPagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(DeskPagingTest, TurnsToTheNextPageOrStaysAtTheEnd) {
    const PagingCase& c = GetParam();
    // Bare nodes without a level do for the sprites; these locals own them, and desk is given
    // plain pointers.
    auto deskNode = engine::Node::create();
    auto up = engine::Node::create();
    auto down = engine::Node::create();
    const game::kit::SideDesk desk{deskNode.get(), up.get(), down.get()};
    // A copy, as the paging call changes it in place while the table row is const.
    int page = c.page;
    std::vector<int> shown;
    auto showPage = [&](int p) { shown.push_back(p); };

    if (c.arrow == Arrow::Down)
        game::kit::deskPageDown(desk, page, c.pageCount, showPage);
    else
        game::kit::deskPageUp(desk, page, c.pageCount, showPage);
    EXPECT_EQ(page, c.pageAfter);
    // An empty list means showPage was not called: going down from page 4 of 5 shows {5}, from
    // page 5 nothing.
    EXPECT_EQ(shown, c.shown ? std::vector<int>{*c.shown} : std::vector<int>{});
    EXPECT_EQ(up->opacity(), c.up);
    EXPECT_EQ(down->opacity(), c.down);
}

INSTANTIATE_TEST_SUITE_P(Desk, DeskPagingTest, ::testing::ValuesIn(kPaging),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kit_test
