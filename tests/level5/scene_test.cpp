// Level 5's scene as it is entered: how the outfit stacks, and its column.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_table.h"
#include "level5/dress_up_fixture.h"

namespace level5_test {
namespace {

// The girl is dressed from the bottom up; the column lies over her and under the panel.
TEST_F(DressUpTest, TheOutfitStacksOnTheGirlUnderTheColumnAndThePanel) {
    const std::vector<std::string> bottomUp = {
        "background",   "girl",           "shoesSprite",   "bottomSprite", "topSprite",
        "dressSprite",  "necklaceSprite", "glassesSprite", "hairSprite",   "earringSprite",
        "girlHand",     "hudMenu",        "categoryPanel", "pageUpButton", "pageDownButton",
        "hairThumb",    "topThumb",       "bottomThumb",   "dressThumb",   "necklaceThumb",
        "earringThumb", "shoesThumb",     "glassesThumb"};
    std::vector<std::string> drawn;
    for (const engine::Node* child : level->children())
        if (std::find(bottomUp.begin(), bottomUp.end(), child->name()) != bottomUp.end())
            drawn.push_back(child->name());
    EXPECT_EQ(drawn, bottomUp);
    EXPECT_FALSE(sprite("dressSprite")->isVisible());
    EXPECT_EQ(level->state().categoryPage, 1);
}

// Free play: home, sound and restart at the right edge, no next button, no popup.
TEST_F(DressUpTest, TheColumnHasNoNextButton) {
    EXPECT_EQ(level->nextButton, nullptr);
    EXPECT_EQ(session.find("nextButton"), nullptr);
    std::vector<std::string> buttons;
    for (const engine::ImageButton* b : level->hudMenu->buttons()) {
        buttons.push_back(b->name());
        EXPECT_NEAR(designPosition(b).x, 940.0f, 1e-3) << b->name();
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"homeButton", "soundButton", "restartButton",
                                                 "settingsButton"}));
}

TEST_F(DressUpTest, RestartDressesTheGirlAfresh) {
    tapSlot(1);
    tapSlot(4);
    session.tap({940.0f, 650.0f});
    session.seconds(kAfterAnimations);
    session.tap({940.0f, 250.0f});
    session.finishScreenChange();

    auto* fresh = session.screenAs<game::LevelScreen_5>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, level);
    level = fresh;
    EXPECT_EQ(picture("hairSprite"), "Hair05.png");
    EXPECT_FALSE(sprite("dressSprite")->isVisible());
    EXPECT_TRUE(emitters().empty());
    tapSlot(1);
    EXPECT_EQ(picture("hairSprite"), "Hair02.png");
}

}  // namespace
}  // namespace level5_test
