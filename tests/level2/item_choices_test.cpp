// Choosing from the open panel: a touch that ends on a thumbnail changes the salon, the hand or
// the finger under work's design, rings the bell and moves the step chain on; choosing again from
// a panel still open replaces the choice.
#include <gtest/gtest.h>

#include "app/sound_switch.h"
#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

class ItemChoiceTest : public NailShopTest {
  protected:
    // A tap on a thumbnail, with what it played and logged.
    void chooseRecorded(int category, int n) {
        turnPanelTo(category, n);
        session.clearRecords();
        tapAndSettle(thumbPoint(category, n));
    }
    std::vector<std::string> logLinesButTouches() const {
        std::vector<std::string> lines;
        for (const std::string& line : session.logLines())
            if (line.rfind("x==>", 0) != 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(ItemChoiceTest, ABackgroundChangesTheSalonAndLightsTheSkinTool) {
    tapTool(1);
    chooseRecorded(1, 5);
    EXPECT_EQ(picture("background"), "level_2_nail_bg_05.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
    EXPECT_EQ(steps(), (std::vector<bool>{false, true, false, false, false, false, false, false}));
    EXPECT_EQ(sprite("backgroundTool")->opacity(), 80);
    EXPECT_EQ(sprite("skinTool")->opacity(), 255);

    // The panel is still in: another background replaces the first, and the chain stays.
    chooseRecorded(1, 9);
    EXPECT_EQ(picture("background"), "level_2_nail_bg_09.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
    EXPECT_TRUE(level->state().skinStep);
    EXPECT_EQ(sprite("skinTool")->opacity(), 255);
}

TEST_F(ItemChoiceTest, ASkinColoursTheHandAndASecondReplacesIt) {
    tapTool(1);
    choose(1, 1);
    tapTool(2);
    sprite("hand")->setVisible(false);
    chooseRecorded(2, 5);
    EXPECT_TRUE(sprite("hand")->isVisible());
    EXPECT_EQ(picture("hand"), "hand5.png");
    EXPECT_EQ(BRIDGE_SKIN, 5);
    EXPECT_TRUE(level->state().shapeStep);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});

    chooseRecorded(2, 3);
    EXPECT_EQ(picture("hand"), "hand3.png");
    EXPECT_EQ(BRIDGE_SKIN, 3);
    EXPECT_TRUE(level->state().shapeStep);
}

TEST_F(ItemChoiceTest, ANailShapeShapesAllFiveNails) {
    tapTool(1);
    choose(1, 1);
    tapTool(2);
    choose(2, 1);
    tapTool(3);
    chooseRecorded(3, 4);
    for (int f = 1; f <= 5; ++f) {
        EXPECT_TRUE(sprite(numbered("nailShapes", f))->isVisible());
        EXPECT_EQ(picture("nailShapes", f), "hand_" + std::to_string(f) + "_nailShape4.png");
    }
    EXPECT_EQ(BRIDGE_NAILSHAPE, 4);
    EXPECT_TRUE(level->state().fingerStep);
    EXPECT_EQ(sprite("fingerTool")->opacity(), 255);
}

// The finger tool dresses the close-up for the skin and shape chosen.
TEST_F(ItemChoiceTest, TheCloseUpShowsTheSkinAndShapeChosen) {
    prepareHand(2, 4, 5);
    EXPECT_EQ(picture("bigFinger"), "level_2_big_finger_04.png");
    EXPECT_EQ(picture("bigNail"), "level_2_nailShape_05.png");
    EXPECT_EQ(picture("nailOverlay"), "level_2_overlay_05.png");
}

// Polish 4 on finger 3, nail shape 2: finger 3's entry of every shape row, the close-up polish
// of shape 2, and the log line with the value.
TEST_F(ItemChoiceTest, APolishIsWrittenForTheFingerUnderWorkAndPreviewed) {
    prepareHand(1, 1, 2);
    for (const Design& d : {Design{1, 1, 1, 1}, Design{2, 2, 2, 2}}) {
        decorate(d);
        applyOne();
    }
    ASSERT_EQ(level->state().fingersApplied, 2);
    tapTool(5);
    chooseRecorded(5, 4);
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(level->state().polishChoice[s][3], 4) << "shape " << s;
    for (int f : {1, 2})
        EXPECT_EQ(level->state().polishChoice[2][f], f);
    EXPECT_EQ(level->state().polishChoice[2][4], 0);
    EXPECT_TRUE(sprite("bigPolish")->isVisible());
    EXPECT_EQ(picture("bigPolish"), "level_2_nailShape2_polish_04.png");
    EXPECT_EQ(logLinesButTouches(), std::vector<std::string>{"Big polish Shape 1 : 4"});
    EXPECT_EQ(BRIDGE_POLISH, 4);
    EXPECT_TRUE(level->state().stampStep);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
}

// The close-up's stamp, tip and sticker, and the lines they log: the stamp's has two blanks
// before the colon on every finger but the first.
TEST_F(ItemChoiceTest, TheDecorationsStackInTheCloseUpWithTheirLogLines) {
    prepareHand(1, 1, 3);
    tapTool(5);
    choose(5, 6);
    tapTool(6);
    chooseRecorded(6, 12);
    EXPECT_EQ(logLinesButTouches(), std::vector<std::string>{"Big Stamp : 12"});
    EXPECT_EQ(picture("bigPattern"), "level_2_nailShape3_pattern_12.png");
    tapTool(7);
    chooseRecorded(7, 10);
    EXPECT_EQ(logLinesButTouches(), std::vector<std::string>{"Big polish : 10"});
    EXPECT_EQ(picture("bigTip"), "nailShape3_tip_pattern_10.png");
    tapTool(8);
    chooseRecorded(8, 15);
    EXPECT_EQ(logLinesButTouches(), std::vector<std::string>{"Big polish : 15"});
    EXPECT_EQ(picture("bigSticker"), "level_2_sticker_15.png");
    for (const char* layer :
         {"bigPolish", "bigPattern", "bigTip", "bigSticker", "bigNail", "bigFinger", "nailOverlay"})
        EXPECT_TRUE(sprite(layer)->isVisible()) << layer;
    EXPECT_EQ(picture("bigPolish"), "level_2_nailShape3_polish_06.png");

    applyOne();
    tapTool(5);
    choose(5, 1);
    tapTool(6);
    chooseRecorded(6, 3);
    EXPECT_EQ(logLinesButTouches(), std::vector<std::string>{"Big Stamp  : 3"});
}

// After the sticker the design is complete: no tool is lit, and the apply buttons take home's
// place. Another sticker before an apply changes the close-up and sends them to the same place.
TEST_F(ItemChoiceTest, AStickerBringsTheApplyButtonsIn) {
    prepareHand(1, 1, 1);
    decorate({1, 1, 1, 3});
    EXPECT_EQ(steps(), std::vector<bool>(8, false));
    EXPECT_EQ(sprite("stickersTool")->opacity(), 80);
    EXPECT_EQ(BRIDGE_STICKER, 3);
    EXPECT_NEAR(designPosition("applyAllButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("homeButton").x, 1500.0f, 1e-3);

    chooseRecorded(8, 7);
    EXPECT_EQ(picture("bigSticker"), "level_2_sticker_07.png");
    EXPECT_EQ(level->state().stickerChoice[1][1], 7);
    EXPECT_NEAR(designPosition("applyAllButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").y, 520.0f, 1e-3);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
}

// Only where the touch ends matters.
TEST_F(ItemChoiceTest, ATouchThatEndsOnAThumbnailChoosesItWhereverItBegan) {
    tapTool(1);
    session.down({600.0f, 300.0f});
    session.move({400.0f, 400.0f});
    session.up(thumbPoint(1, 2));
    EXPECT_EQ(picture("background"), "level_2_nail_bg_02.png");
}

// Thumbnails of a closed panel have slid off the screen: a touch where they stood chooses
// nothing.
TEST_F(ItemChoiceTest, AClosedPanelChoosesNothing) {
    prepareHand(1, 1, 2);
    session.clearRecords();
    tapAndSettle(thumbPoint(3, 1));
    EXPECT_EQ(BRIDGE_NAILSHAPE, 2);
    EXPECT_EQ(picture("nailShapes", 1), "hand_1_nailShape2.png");
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(level->state().polishStep);
}

TEST_F(ItemChoiceTest, WithTheSoundOffChoicesWorkWithoutTheBell) {
    MUSIC = 0;
    tapTool(1);
    choose(1, 3);
    EXPECT_EQ(picture("background"), "level_2_nail_bg_03.png");
    EXPECT_TRUE(level->state().skinStep);
    EXPECT_TRUE(effectsPlayed().empty());
}

}  // namespace
}  // namespace level2_test
