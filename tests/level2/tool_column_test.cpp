// The tool column: two pages behind the arrows, and eight tools that each answer only in their
// own step, with the press, the tap sound and what the tool opens.
#include <gtest/gtest.h>

#include <ostream>

#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

class ToolColumnTest : public NailShopTest {
  protected:
    // Page `page`'s tools in their slots and the other page's where they wait.
    void expectPageShown(int page, float otherPageY) {
        for (int category = 1; category <= 8; ++category) {
            const bool onPage = (category <= 4 ? 1 : 2) == page;
            const Vec2 at = designPosition(kToolNames[category - 1]);
            EXPECT_NEAR(at.x, kColumnX, 1e-3);
            const float waiting = otherPageY != 0.0f ? otherPageY : -kToolY[category - 1];
            EXPECT_NEAR(at.y, onPage ? kToolY[category - 1] : waiting, 1e-3)
                << kToolNames[category - 1];
        }
    }
    void expectArrows(int up, int down) {
        EXPECT_EQ(sprite("toolUpArrow")->opacity(), up);
        EXPECT_EQ(sprite("toolDownArrow")->opacity(), down);
    }
    // Presses on `point` for a few frames: whether the sprite shrank meanwhile.
    bool pressShrinks(Vec2 point, const char* name) {
        session.down(point);
        session.frames(3);
        const bool shrank = sprite(name)->scaleX() < level->designScaleX;
        session.up(point);
        session.seconds(kSettled);
        EXPECT_FLOAT_EQ(sprite(name)->scaleX(), level->designScaleX);
        EXPECT_FLOAT_EQ(sprite(name)->scaleY(), level->designScaleY);
        return shrank;
    }
    // Every layer of the hand and of the close-up shown, as if a design were on show.
    void showEveryLayer() {
        for (const char* family : {"nailPolish", "nailPatterns", "nailTips", "nailStickers"})
            for (int f = 1; f <= 5; ++f)
                sprite(numbered(family, f))->setVisible(true);
        for (const char* layer : {"bigPolish", "bigPattern", "bigTip", "bigSticker"})
            sprite(layer)->setVisible(true);
    }
    std::vector<std::string> shownLayers() const {
        std::vector<std::string> shown;
        for (const char* family : {"nailPolish", "nailPatterns", "nailTips", "nailStickers"})
            for (int f = 1; f <= 5; ++f) {
                const std::string name = numbered(family, f);
                if (sprite(name)->isVisible()) shown.push_back(name);
            }
        for (const char* layer : {"bigPolish", "bigPattern", "bigTip", "bigSticker"})
            if (sprite(layer)->isVisible()) shown.push_back(layer);
        return shown;
    }
    void expectHandInFront(bool handInFront) {
        EXPECT_EQ(sprite("hand")->isVisible(), handInFront);
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(sprite(numbered("nailShapes", f))->isVisible(), handInFront);
        for (const char* closeUp : {"bigFinger", "bigNail", "nailOverlay"})
            EXPECT_EQ(sprite(closeUp)->isVisible(), !handInFront) << closeUp;
    }
};

TEST_F(ToolColumnTest, TheArrowsTurnTheColumnsTwoPages) {
    expectPageShown(1, 0.0f);
    expectArrows(100, 255);

    showToolPage(2);
    EXPECT_EQ(level->state().toolPage, 2);
    expectPageShown(2, 0.0f);
    expectArrows(255, 100);

    // Back on page 1, page 2's tools wait above the screen.
    showToolPage(1);
    EXPECT_EQ(level->state().toolPage, 1);
    expectPageShown(1, 1500.0f);
    expectArrows(100, 255);

    showToolPage(2);
    expectPageShown(2, 0.0f);
}

struct DimmedArrowCase {
    const char* name;
    int page;
    Vec2 arrow;
    const char* arrowName;
};

void PrintTo(const DimmedArrowCase& c, std::ostream* os) {
    *os << c.name;
}

class DimmedToolArrowTest : public ToolColumnTest,
                            public ::testing::WithParamInterface<DimmedArrowCase> {};

// The arrow that leads nowhere still sounds, presses and brightens the other one.
TEST_P(DimmedToolArrowTest, SoundsAndPressesWithoutTurningThePage) {
    const DimmedArrowCase& c = GetParam();
    if (c.page == 2) showToolPage(2);
    sprite(c.page == 1 ? "toolDownArrow" : "toolUpArrow")->setOpacity(100);
    session.clearRecords();

    EXPECT_TRUE(pressShrinks(c.arrow, c.arrowName));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
    EXPECT_EQ(level->state().toolPage, c.page);
    expectPageShown(c.page, 0.0f);
    EXPECT_EQ(sprite(c.arrowName)->opacity(), 100);
    EXPECT_EQ(sprite(c.page == 1 ? "toolDownArrow" : "toolUpArrow")->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Column, DimmedToolArrowTest,
    ::testing::Values(DimmedArrowCase{"UpOnPageOne", 1, kToolUpArrow, "toolUpArrow"},
                      DimmedArrowCase{"DownOnPageTwo", 2, kToolDownArrow, "toolDownArrow"}),
    [](const auto& info) { return std::string(info.param.name); });

class EachToolTest : public ToolColumnTest, public ::testing::WithParamInterface<int> {
  protected:
    int category() const { return GetParam(); }
    const char* tool() const { return kToolNames[category() - 1]; }
    void showItsPage() {
        const int page = category() <= 4 ? 1 : 2;
        if (level->state().toolPage != page) showToolPage(page);
        session.clearRecords();
    }
};

TEST_P(EachToolTest, OutsideItsStepTheToolIsSilentAndDoesNothing) {
    reachStep(category() == 1 ? 2 : 1);
    showItsPage();
    const std::vector<bool> before = steps();
    const int pageBefore = level->state().toolPage;
    const int opacityBefore = sprite(tool())->opacity();
    // Nothing opened yet, or the background panel for the skin step.
    const int panelBefore = level->state().panelCategory;
    const float panelXBefore = designPosition("itemsPanel").x;

    EXPECT_FALSE(pressShrinks(toolPoint(category()), tool()));
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(level->state().toolPage, pageBefore);
    EXPECT_EQ(level->state().panelCategory, panelBefore);
    EXPECT_EQ(sprite(tool())->opacity(), opacityBefore);
    EXPECT_EQ(BRIDGE_NAILSHAPE, 0);
    EXPECT_NEAR(designPosition("itemsPanel").x, panelXBefore, 1e-3);
    EXPECT_TRUE(sprite("hand")->isVisible());
}

// In its step it presses and sounds, and the item panel slides (in, or out for the finger).
TEST_P(EachToolTest, InItsStepTheToolPressesSoundsAndMovesThePanel) {
    reachStep(category());
    showItsPage();
    EXPECT_EQ(sprite(tool())->opacity(), 255);

    EXPECT_TRUE(pressShrinks(toolPoint(category()), tool()));
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
    const bool closesThePanel = category() == 4;
    EXPECT_NEAR(designPosition("itemsPanel").x, closesThePanel ? -200.0f : 200.0f, 1e-3);
    if (!closesThePanel) {
        EXPECT_EQ(level->state().panelCategory, category());
        EXPECT_EQ(level->state().panelPage[category()], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, EachToolTest, ::testing::Range(1, 9),
                         [](const auto& info) { return std::string(kToolNames[info.param - 1]); });

class PlainHandTest : public ToolColumnTest, public ::testing::WithParamInterface<int> {};

// Whatever was on show, the skin and nail clipper tools bring back the hand with plain nails.
TEST_P(PlainHandTest, TheHandComesBackWithPlainNails) {
    reachStep(GetParam());
    sprite("hand")->setVisible(false);
    for (int f = 1; f <= 5; ++f)
        sprite(numbered("nailShapes", f))->setVisible(false);
    for (const char* closeUp : {"bigFinger", "bigNail", "nailOverlay"})
        sprite(closeUp)->setVisible(true);
    showEveryLayer();

    tapTool(GetParam());
    expectHandInFront(true);
    EXPECT_EQ(shownLayers(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SkinAndClipper, PlainHandTest, ::testing::Values(2, 3),
                         [](const auto& info) { return std::string(kToolNames[info.param - 1]); });

TEST_F(ToolColumnTest, TheNailClipperSetsShapeOneEvenIfNoShapeIsThenChosen) {
    reachStep(3);
    BRIDGE_NAILSHAPE = 4;
    tapTool(3);
    EXPECT_EQ(BRIDGE_NAILSHAPE, 1);
    EXPECT_TRUE(level->state().shapeStep);
}

// The finger tool opens the close-up for the skin and shape chosen, closes the panel and turns
// the column to page 2; the polish step begins, but the polish panel does not open on the same
// touch, because the polish tool has just moved away from it.
TEST_F(ToolColumnTest, TheFingerToolOpensTheCloseUpAndTurnsTheColumn) {
    tapTool(1);
    choose(1, 1);
    tapTool(2);
    choose(2, 3);
    tapTool(3);
    choose(3, 2);
    showEveryLayer();
    session.clearRecords();

    tapTool(4);
    EXPECT_EQ(steps(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(sprite("fingerTool")->opacity(), 80);
    EXPECT_EQ(sprite("polishTool")->opacity(), 255);
    expectHandInFront(false);
    EXPECT_EQ(shownLayers(), std::vector<std::string>{});
    EXPECT_EQ(picture("bigFinger"), "level_2_big_finger_03.png");
    EXPECT_EQ(picture("bigNail"), "level_2_nailShape_02.png");
    EXPECT_EQ(picture("nailOverlay"), "level_2_overlay_02.png");

    EXPECT_NEAR(designPosition("itemsPanel").x, -200.0f, 1e-3);
    EXPECT_NEAR(designPosition("itemsUpArrow").x, -195.0f, 1e-3);
    EXPECT_NEAR(designPosition("itemsDownArrow").x, -195.0f, 1e-3);
    EXPECT_EQ(thumbsShown("shapeThumbs", 5), std::vector<int>{});
    EXPECT_EQ(level->state().panelPage[5], 0);

    EXPECT_EQ(level->state().toolPage, 2);
    expectPageShown(2, 0.0f);
    expectArrows(255, 100);
}

TEST_F(ToolColumnTest, TheFingerToolWorksOnlyOnce) {
    reachStep(5);
    showToolPage(1);
    session.clearRecords();
    EXPECT_FALSE(pressShrinks(toolPoint(4), "fingerTool"));
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(level->state().toolPage, 1);
    EXPECT_TRUE(level->state().polishStep);
}

// A skin or shape out of range leaves the close-up's picture as it was.
TEST_F(ToolColumnTest, TheCloseUpKeepsItsPicturesForASkinOrShapeOutOfRange) {
    reachStep(4);
    BRIDGE_SKIN = 6;
    BRIDGE_NAILSHAPE = 0;
    tapTool(4);
    EXPECT_EQ(picture("bigFinger"), "level_2_big_finger_01.png");
    EXPECT_EQ(picture("bigNail"), "level_2_nailShape_01.png");
    EXPECT_EQ(picture("nailOverlay"), "level_2_overlay_01.png");
    EXPECT_TRUE(sprite("bigFinger")->isVisible());
}

struct DecoratingToolCase {
    int category;
    bool hidesTheHintHand;
};

void PrintTo(const DecoratingToolCase& c, std::ostream* os) {
    *os << kToolNames[c.category - 1];
}

class DecoratingToolTest : public ToolColumnTest,
                           public ::testing::WithParamInterface<DecoratingToolCase> {};

// The decorating tools bring the close-up to the front with the design so far, hiding the hand
// and its layers; only the polish tool hides the hint hand.
TEST_P(DecoratingToolTest, TheCloseUpKeepsTheDesignSoFar) {
    const DecoratingToolCase& c = GetParam();
    reachStep(c.category);
    sprite("hand")->setVisible(true);
    sprite("hintHand")->setVisible(true);
    showEveryLayer();

    tapTool(c.category);
    expectHandInFront(false);
    EXPECT_EQ(shownLayers(),
              (std::vector<std::string>{"bigPolish", "bigPattern", "bigTip", "bigSticker"}));
    EXPECT_EQ(sprite("hintHand")->isVisible(), !c.hidesTheHintHand);
    EXPECT_EQ(level->state().panelCategory, c.category);
}

INSTANTIATE_TEST_SUITE_P(
    Decorating, DecoratingToolTest,
    ::testing::Values(DecoratingToolCase{5, true}, DecoratingToolCase{6, false},
                      DecoratingToolCase{7, false}, DecoratingToolCase{8, false}),
    [](const auto& info) { return std::string(kToolNames[info.param.category - 1]); });

}  // namespace
}  // namespace level2_test
