// A whole manicure from the level map, by touches at the design points a child would touch:
// background, skin, nail shape, finger, then five rounds of polish, stamp, tips, sticker and
// apply-one, ending with every finger in its own design and no tool lit.
#include <gtest/gtest.h>

#include "app/screen_table.h"
#include "level2/nail_shop_fixture.h"

namespace level2_test {
namespace {

class ManicureTest : public NailShopTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        session.seconds(1.0f);
        session.tap({516.0f, 199.0f});  // play
        session.finishScreenChange();
        session.tap({146.602356f, 419.941162f});  // the nail shop
        session.finishScreenChange();
        level = session.screenAs<game::LevelScreen_2>();
        ASSERT_NE(level, nullptr);
        session.clearRecords();
    }
};

const Design kDesigns[] = {
    {1, 1, 1, 1}, {5, 12, 7, 9}, {3, 15, 10, 14}, {6, 4, 13, 5}, {2, 8, 2, 11}};

TEST_F(ManicureTest, FiveFingersEachInTheirOwnDesign) {
    prepareHand(4, 2, 4);
    EXPECT_EQ(picture("background"), "level_2_nail_bg_04.png");
    EXPECT_EQ(picture("hand"), "hand2.png");

    for (int finger = 1; finger <= 5; ++finger) {
        SCOPED_TRACE(finger);
        decorate(kDesigns[finger - 1]);
        EXPECT_EQ(level->state().polishChoice[4][finger], kDesigns[finger - 1].polish);
        applyOne();
        EXPECT_EQ(level->state().fingersApplied, finger);
        EXPECT_EQ(sprite("hintHand")->isVisible(), finger < 5);
        EXPECT_EQ(level->state().polishStep, finger < 5);
    }

    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(fingerShows(f), handDesignPictures(f, 4, kDesigns[f - 1])) << f;
        EXPECT_EQ(picture("nailShapes", f), "hand_" + std::to_string(f) + "_nailShape4.png");
        EXPECT_TRUE(level->state().fingerDone[f]);
    }
    // Finished: no tool answers any more, home is back, the apply buttons are away.
    EXPECT_EQ(steps(), std::vector<bool>(8, false));
    for (const char* tool : kToolNames)
        EXPECT_EQ(sprite(tool)->opacity(), 80) << tool;
    EXPECT_NEAR(designPosition("homeButton").x, 963.0f, 1e-3);
    EXPECT_NEAR(designPosition("applyOneButton").x, 1500.0f, 1e-3);
    session.clearRecords();
    for (int category = 5; category <= 8; ++category)
        tapTool(category);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(sprite("hand")->isVisible());

    // Home still leads away.
    session.tap(kHomeButton);
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "HelloWorld");
}

}  // namespace
}  // namespace level2_test
