// The desk's pages of thumbnails, turned by its arrows to both ends and past them.
#include <gtest/gtest.h>

#include <ostream>

#include "level4/lounge_fixture.h"

namespace level4_test {
namespace {

enum class Arrow { None, Down, Up };

struct DeskStep {
    Arrow arrow;
    int page;
    std::vector<int> onDesk;
    int upOpacity;
    int downOpacity;
};

struct DeskCase {
    const char* name;
    int category;
    std::vector<DeskStep> steps;
};

void PrintTo(const DeskCase& c, std::ostream* os) {
    *os << c.name;
}

const DeskCase kDeskCases[] = {
    {"ThreePages",
     1,
     {{Arrow::None, 1, {1, 2, 3}, 100, 255},
      {Arrow::Down, 2, {4, 5, 6}, 255, 255},
      {Arrow::Down, 3, {7, 8}, 255, 100},
      {Arrow::Down, 3, {7, 8}, 255, 100},
      {Arrow::Up, 2, {4, 5, 6}, 255, 255},
      {Arrow::Up, 1, {1, 2, 3}, 100, 255},
      {Arrow::Up, 1, {1, 2, 3}, 100, 255},
      {Arrow::Down, 2, {4, 5, 6}, 255, 255}}},
    {"TwoPagesOfDecorations",
     3,
     {{Arrow::None, 1, {1, 2, 3}, 100, 255},
      {Arrow::Down, 2, {4, 5}, 255, 100},
      {Arrow::Down, 2, {4, 5}, 255, 100},
      {Arrow::Up, 1, {1, 2, 3}, 100, 255},
      {Arrow::Up, 1, {1, 2, 3}, 100, 255}}},
    // The eighth center piece stands further left on the desk.
    {"CenterPiecesOnPageTwoOfThePanel",
     6,
     {{Arrow::None, 1, {1, 2, 3}, 100, 255},
      {Arrow::Down, 2, {4, 5, 6}, 255, 255},
      {Arrow::Down, 3, {7, 8}, 255, 100},
      {Arrow::Up, 2, {4, 5, 6}, 255, 255}}},
};

class DeskPagesTest : public LoungeTest, public ::testing::WithParamInterface<DeskCase> {};

TEST_P(DeskPagesTest, ArrowsTurnToBothEndsAndPastThemTheShownPageStays) {
    const DeskCase& c = GetParam();
    openCategory(c.category);
    int stepNumber = 0;
    for (const DeskStep& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(stepNumber++));
        session.clearRecords();
        if (step.arrow != Arrow::None) {
            session.tap(step.arrow == Arrow::Down ? kDeskDownPoint : kDeskUpPoint);
            EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
        }
        session.seconds(kAfterSlides);
        EXPECT_EQ(level->state().thumbPage[c.category], step.page);
        EXPECT_EQ(thumbsOnDesk(c.category), step.onDesk);
        for (int k : step.onDesk) {
            EXPECT_NEAR(designPosition(thumb(c.category, k)).x, thumbOnDesk(c.category, k).x, 1e-3)
                << k;
            EXPECT_NEAR(designPosition(thumb(c.category, k)).y, thumbOnDesk(c.category, k).y, 1e-3)
                << k;
        }
        EXPECT_EQ(level->state().deskUpArrow->opacity(), step.upOpacity);
        EXPECT_EQ(level->state().deskDownArrow->opacity(), step.downOpacity);
        EXPECT_TRUE(deskIsIn());
    }
}

INSTANTIATE_TEST_SUITE_P(Desk, DeskPagesTest, ::testing::ValuesIn(kDeskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Thumbnails that leave the desk go back to their own heights at the left, off the screen.
TEST_F(LoungeTest, ThumbnailsOffTheDeskWaitAtTheirHeightsOffTheScreen) {
    openCategory(4);
    turnDeskTo(3);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(designPosition(thumb(4, k)).x, kThumbAwayX, 1e-3) << k;
        EXPECT_NEAR(designPosition(thumb(4, k)).y, thumbOnDesk(4, k).y, 1e-3) << k;
    }
}

// Once a choice sends the desk out, its arrows turn nothing: tapped as it slides (or after),
// no thumbnail comes back over the lounge without the desk behind it.
TEST_F(LoungeTest, TheDesksArrowsTurnNothingOnceTheDeskIsGoing) {
    const float afterChoice[] = {0.0f, 0.05f, 0.1f, kAfterSlides};
    for (float wait : afterChoice) {
        SCOPED_TRACE(wait);
        openCategory(1);
        session.tap(thumbOnDesk(1, 2));
        session.seconds(wait);
        session.tap(designPosition(level->state().deskDownArrow));  // where it is now
        session.seconds(kAfterSlides);
        EXPECT_FALSE(deskIsIn());
        EXPECT_EQ(thumbsOnDesk(1), std::vector<int>{}) << "no umbrella stays without the desk";
        EXPECT_EQ(level->state().thumbPage[1], 1) << "the page it was chosen on";
    }
    // Opened again, the desk pages as before.
    openCategory(1);
    session.tap(kDeskDownPoint);
    session.seconds(kAfterSlides);
    EXPECT_EQ(thumbsOnDesk(1), (std::vector<int>{4, 5, 6}));
}

}  // namespace
}  // namespace level4_test
