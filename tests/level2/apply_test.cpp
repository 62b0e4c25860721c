// Applying the design: apply-one records the finger under work's design on the hand and moves to
// the next finger, finishing the manicure after the fifth; apply-all copies the last choices onto
// all five fingers and moves nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

const std::vector<std::string> kBare = {"", "", "", ""};

class ApplyTest : public NailShopTest {
  protected:
    void expectThePolishStepAgain() {
        EXPECT_EQ(steps(),
                  (std::vector<bool>{false, false, false, false, true, false, false, false}));
        EXPECT_EQ(sprite("polishTool")->opacity(), 255);
    }
    // The hand in front with plain previews put away, the panel and the apply buttons out.
    void expectBackOnTheHand() {
        EXPECT_TRUE(sprite("hand")->isVisible());
        for (int f = 1; f <= 5; ++f)
            EXPECT_TRUE(sprite(numbered("nailShapes", f))->isVisible());
        for (const char* closeUp : {"bigFinger", "bigNail", "nailOverlay", "bigPolish",
                                    "bigPattern", "bigTip", "bigSticker"})
            EXPECT_FALSE(sprite(closeUp)->isVisible()) << closeUp;
        EXPECT_NEAR(designPosition("itemsPanel").x, -200.0f, 1e-3);
        EXPECT_NEAR(designPosition("applyAllButton").x, 1500.0f, 1e-3);
        EXPECT_NEAR(designPosition("applyOneButton").x, 1500.0f, 1e-3);
        EXPECT_NEAR(designPosition("homeButton").x, 963.0f, 1e-3);
        EXPECT_EQ(thumbsShown("stickerThumbs", 15), std::vector<int>{});
    }
};

TEST_F(ApplyTest, TheFirstApplyOneDressesFingerOneAndMovesToTheSecond) {
    prepareHand(1, 1, 3);
    decorate({2, 5, 8, 11});
    session.clearRecords();
    session.down(kApplyOneButton);
    session.frames(3);
    EXPECT_LT(sprite("applyOneButton")->scaleX(), level->designScaleX);
    session.up(kApplyOneButton);
    session.seconds(kSettled);

    EXPECT_EQ(fingerShows(1), handDesignPictures(1, 3, {2, 5, 8, 11}));
    for (int f = 2; f <= 5; ++f)
        EXPECT_EQ(fingerShows(f), kBare) << f;
    EXPECT_EQ(level->state().fingersApplied, 1);
    EXPECT_EQ(level->state().applyOneCount, 1);
    EXPECT_TRUE(sprite("hintHand")->isVisible());
    expectThePolishStepAgain();
    expectBackOnTheHand();
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));

    // The next finger's decoration starts on a plain close-up nail.
    tapTool(5);
    EXPECT_FALSE(sprite("hintHand")->isVisible());
    for (const char* preview : {"bigPolish", "bigPattern", "bigTip", "bigSticker"})
        EXPECT_FALSE(sprite(preview)->isVisible()) << preview;
}

// Shape 2, polish 3, stamp pattern 12, tip pattern 7, sticker 9 on every finger, any number of
// times, without recording anything or moving on.
TEST_F(ApplyTest, ApplyAllCopiesTheLastDesignOntoEveryFingerAndStaysInPolish) {
    prepareHand(1, 1, 2);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        decorate({3, 12, 7, 9});
        applyAll();
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(fingerShows(f), handDesignPictures(f, 2, {3, 12, 7, 9})) << f;
        EXPECT_EQ(level->state().fingersApplied, 0);
        EXPECT_EQ(level->state().applyOneCount, 0);
        EXPECT_EQ(level->state().fingerDone[2], false);
        EXPECT_FALSE(sprite("hintHand")->isVisible());
        expectThePolishStepAgain();
        expectBackOnTheHand();
    }
    // Only finger 1's column was ever written.
    EXPECT_EQ(level->state().polishChoice[1][1], 3);
    EXPECT_EQ(level->state().polishChoice[1][2], 0);
}

// Two designs by apply-one, a third by apply-all, a fourth by apply-one: fingers 1 and 2 get
// back their own, finger 3 shows the fourth (written over the third in its column), and fingers
// 4 and 5 keep showing the apply-all look, until an apply-one applies them on their own: a fifth
// design then gives finger 4 its own, and finger 5 still wears the third.
TEST_F(ApplyTest, ApplyOneRedrawsTheAppliedFingersFromTheTable) {
    const Design first{1, 2, 3, 4}, second{5, 6, 7, 8}, third{6, 15, 14, 13}, fourth{2, 9, 11, 1},
        fifth{4, 3, 2, 5};
    prepareHand(1, 1, 5);
    decorate(first);
    applyOne();
    decorate(second);
    applyOne();
    decorate(third);
    applyAll();
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(fingerShows(f), handDesignPictures(f, 5, third)) << f;
    decorate(fourth);
    applyOne();

    EXPECT_EQ(fingerShows(1), handDesignPictures(1, 5, first));
    EXPECT_EQ(fingerShows(2), handDesignPictures(2, 5, second));
    EXPECT_EQ(fingerShows(3), handDesignPictures(3, 5, fourth));
    for (int f : {4, 5})
        EXPECT_EQ(fingerShows(f), handDesignPictures(f, 5, third)) << f;
    EXPECT_EQ(level->state().fingersApplied, 3);

    decorate(fifth);
    applyOne();
    EXPECT_EQ(fingerShows(3), handDesignPictures(3, 5, fourth));
    EXPECT_EQ(fingerShows(4), handDesignPictures(4, 5, fifth));
    EXPECT_EQ(fingerShows(5), handDesignPictures(5, 5, third));
}

struct LateApplyCase {
    const char* name;
    Vec2 button;
};

void PrintTo(const LateApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class LateApplyTest : public ApplyTest, public ::testing::WithParamInterface<LateApplyCase> {};

// The apply buttons slide out over a fifth of a second; a child quick enough can still touch one
// near the edge. Once the fifth finger is done that touch does nothing at all: the manicure stays
// finished, with no tool lit, and nothing more can be chosen or applied.
TEST_P(LateApplyTest, OnceTheFifthFingerIsDoneTheAppliesDoNothing) {
    const LateApplyCase& c = GetParam();
    prepareHand(1, 1, 1);
    for (int round = 1; round <= 4; ++round) {
        decorate({round, round, round, round});
        applyOne();
    }
    decorate({5, 5, 5, 5});
    session.tap(kApplyOneButton);
    ASSERT_FALSE(level->state().polishStep);
    const game::FingerDesigns before = level->state().polishChoice;
    // The button still stands under the touch as it slides out.
    const Vec2 touch{1020.0f, c.button.y};
    ASSERT_LT(std::fabs(designPosition(c.name).x - touch.x), 40.0f);
    session.clearRecords();
    session.tap(touch);
    session.seconds(kSettled);

    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(steps(), std::vector<bool>(8, false));
    for (const char* tool : kToolNames)
        EXPECT_EQ(sprite(tool)->opacity(), 80) << tool;
    EXPECT_EQ(level->state().applyOneCount, 5);
    EXPECT_EQ(level->state().fingersApplied, 5);
    for (int f = 1; f <= 5; ++f) {
        EXPECT_TRUE(level->state().fingerDone[f]);
        EXPECT_EQ(fingerShows(f), handDesignPictures(f, 1, {f, f, f, f})) << f;
    }
    expectBackOnTheHand();

    // The polish tool is dimmed for good: no panel opens, nothing is chosen or written.
    tapTool(5);
    tapAndSettle(thumbPoint(5, 3));
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_NEAR(designPosition("itemsPanel").x, -200.0f, 1e-3);
    EXPECT_EQ(BRIDGE_POLISH, 5);
    for (int s = 1; s <= 5; ++s)
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(level->state().polishChoice[s][f], before[s][f]);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LateApplyTest,
                         ::testing::Values(LateApplyCase{"applyAllButton", kApplyAllButton},
                                           LateApplyCase{"applyOneButton", kApplyOneButton}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level2_test
