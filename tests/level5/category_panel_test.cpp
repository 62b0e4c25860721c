// The category panel: two pages of four buttons behind the up and down arrows.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "level5/dress_up_fixture.h"

namespace level5_test {
namespace {

// Index 0 is the top slot: expectPageShown pairs each name with kSlotY at the same index, so the
// order here must follow the panel from top to bottom.
const char* const kPageOne[] = {"hairThumb", "topThumb", "bottomThumb", "dressThumb"};
const char* const kPageTwo[] = {"necklaceThumb", "earringThumb", "shoesThumb", "glassesThumb"};
// Page 1's garments come first, then page 2's, each in slot order. changedByTappingEverySlot
// reports in this order, and the expected lists are compared element by element.
const char* const kWorn[] = {"hairSprite",     "topSprite",     "bottomSprite", "dressSprite",
                             "necklaceSprite", "earringSprite", "shoesSprite",  "glassesSprite"};

class PanelTest : public DressUpTest {
  protected:
    // Records pictures only, not visibility. A top hidden by the dress therefore still counts as
    // changed if its own tap moved it on.
    std::map<std::string, std::string> outfit() const {
        std::map<std::string, std::string> pictures;
        for (const char* worn : kWorn)
            pictures[worn] = picture(worn);
        return pictures;
    }
    // Taps the four slots and reports which garments changed their picture.
    std::vector<std::string> changedByTappingEverySlot() {
        // Comparing two snapshots shows both that the shown page answered and that the hidden one
        // did not. One tap per slot is enough, since it moves a garment to a different picture,
        // such as hair from Hair05.png to Hair02.png.
        const auto before = outfit();
        for (int slot = 1; slot <= 4; ++slot)
            tapSlot(slot);
        const auto after = outfit();
        std::vector<std::string> changed;
        for (const char* worn : kWorn)
            if (after.at(worn) != before.at(worn)) changed.push_back(worn);
        return changed;
    }
    enum class Away { BelowScreen, AboveScreen };
    // The shown page's buttons in their slots, the other page's out of sight.
    void expectPageShown(const char* const (&shown)[4], const char* const (&hidden)[4], Away away) {
        for (int slot = 0; slot < 4; ++slot) {
            engine::Vec2 in = designPosition(sprite(shown[slot]));
            EXPECT_NEAR(in.x, kSlotX, 1e-3) << shown[slot];
            EXPECT_NEAR(in.y, kSlotY[slot], 1e-3) << shown[slot];
            // Below the screen a button waits at its slot's mirrored height, so slot 1 at 545.69
            // goes to -545.69. Above the screen all four share the height 1500.
            const float awayY = away == Away::BelowScreen ? -kSlotY[slot] : 1500.0f;
            EXPECT_NEAR(designPosition(sprite(hidden[slot])).y, awayY, 1e-3) << hidden[slot];
        }
    }
};

const std::vector<std::string> kPageOneGarments = {"hairSprite", "topSprite", "bottomSprite",
                                                   "dressSprite"};
const std::vector<std::string> kPageTwoGarments = {"necklaceSprite", "earringSprite", "shoesSprite",
                                                   "glassesSprite"};

TEST_F(PanelTest, OnlyTheShownPageAnswers) {
    expectPageShown(kPageOne, kPageTwo, Away::BelowScreen);
    EXPECT_EQ(changedByTappingEverySlot(), kPageOneGarments);

    // No time is run between this tap and the checks, so the new page must be in its slots and
    // answering as soon as the tap returns.
    tapPageDown();
    EXPECT_EQ(level->state().categoryPage, 2);
    expectPageShown(kPageTwo, kPageOne, Away::BelowScreen);
    EXPECT_EQ(changedByTappingEverySlot(), kPageTwoGarments);

    // Back on page 1, page 2's buttons wait above the screen.
    tapPageUp();
    EXPECT_EQ(level->state().categoryPage, 1);
    expectPageShown(kPageOne, kPageTwo, Away::AboveScreen);
    EXPECT_EQ(changedByTappingEverySlot(), kPageOneGarments);
}

TEST_F(PanelTest, TheArrowThatLeadsOnIsBrightAndTheOtherDimmed) {
    EXPECT_EQ(sprite("pageUpButton")->opacity(), 100);
    EXPECT_EQ(sprite("pageDownButton")->opacity(), 255);
    tapPageDown();
    EXPECT_EQ(sprite("pageUpButton")->opacity(), 255);
    EXPECT_EQ(sprite("pageDownButton")->opacity(), 100);
    tapPageUp();
    EXPECT_EQ(sprite("pageUpButton")->opacity(), 100);
    EXPECT_EQ(sprite("pageDownButton")->opacity(), 255);
}

// A dimmed arrow still sounds and presses, but the page stays.
struct DimmedArrowCase {
    const char* name;
    int page;
    const char* arrow;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const DimmedArrowCase& c, std::ostream* os) {
    *os << c.name;
}

// PanelTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DimmedArrowTest : public PanelTest, public ::testing::WithParamInterface<DimmedArrowCase> {};

TEST_P(DimmedArrowTest, SoundsAndPressesWithoutTurningThePage) {
    const DimmedArrowCase& c = GetParam();
    if (c.page == 2) tapPageDown();
    // In the page 2 case the arrow under test has just been tapped to get there. Its press must
    // end before its scale is measured, and its sound is cleared so that exactly one remains to be
    // counted.
    session.seconds(kAfterAnimations);
    session.clearRecords();
    const bool onPageOne = c.page == 1;
    engine::Sprite* arrow = sprite(c.arrow);

    // Down and up are sent separately so that the arrow can be seen shrunk in between.
    session.down(onPageOne ? kPageUpPoint : kPageDownPoint);
    session.frames(3);
    EXPECT_LT(arrow->scaleX(), level->designScaleX);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
    session.up(onPageOne ? kPageUpPoint : kPageDownPoint);
    session.seconds(kAfterAnimations);
    EXPECT_FLOAT_EQ(arrow->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(arrow->scaleY(), level->designScaleY);

    EXPECT_EQ(level->state().categoryPage, c.page);
    EXPECT_EQ(arrow->opacity(), 100);
    // Both cases expect the hidden page below: page 2 has waited there since the start, and page 1
    // was sent there by turning down.
    if (onPageOne)
        expectPageShown(kPageOne, kPageTwo, Away::BelowScreen);
    else
        expectPageShown(kPageTwo, kPageOne, Away::BelowScreen);
}

INSTANTIATE_TEST_SUITE_P(Panel, DimmedArrowTest,
                         ::testing::Values(DimmedArrowCase{"UpOnPageOne", 1, "pageUpButton"},
                                           DimmedArrowCase{"DownOnPageTwo", 2, "pageDownButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, ATappedCategoryBouncesWithoutATapSound) {
    engine::Sprite* hair = sprite("hairThumb");
    session.down({kSlotX, kSlotY[0]});
    // A few frames catch the bounce under way: a category button grows, where an arrow shrinks.
    session.frames(6);
    EXPECT_GT(hair->scaleX(), level->designScaleX);
    EXPECT_GT(hair->scaleY(), level->designScaleY);
    session.up({kSlotX, kSlotY[0]});
    session.seconds(kAfterAnimations);
    EXPECT_FLOAT_EQ(hair->scaleX(), level->designScaleX);
    // Nothing was cleared since the level was entered, so this covers press and release together:
    // one bell and no tap sound.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
}

}  // namespace
}  // namespace level5_test
