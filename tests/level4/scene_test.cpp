// Level 4's scene as it is entered: every sprite with its picture, place, z and how it starts,
// the drawing order, the state, and the column with its ways out.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "level4/lounge_fixture.h"

namespace level4_test {
namespace {

using engine::Vec2;

struct SpriteFacts {
    std::string name;
    std::string picture;
    Vec2 point;
    int z;
    bool visible;
    int opacity;
};

std::vector<SpriteFacts> startScene() {
    std::vector<SpriteFacts> rows = {
        {"background", "level_4_bg.png", {512, 384}, 0, true, 255},
        {"categoryPanel", "categories_panel.png", {66.733757f, 388.992096f}, 110, true, 255},
        {"pageUpButton", "up_btn.png", {65.73539f, 657.550293f}, 110, true, 100},
        {"pageDownButton", "down_btn.png", {65.73539f, 115.44207f}, 110, true, 255},
        {"sideDesk", "L4_items_panel.png", {-200, 384}, 100, true, 255},
        {"deskUpArrow", "up_btn.png", {-195, 657.550293f}, 100, true, 255},
        {"deskDownArrow", "down_btn.png", {-195, 115.44207f}, 100, true, 255},
        {"table", "tabel.png", {512.050873f, 510.791748f}, 5, true, 255},
        // Page 2's buttons wait below the screen.
        {"categoryButtons[1]", "umbrellas_panel.png", {65.73539f, 535.693176f}, 113, true, 255},
        {"categoryButtons[2]", "chairs_panel.png", {65.73539f, 388.847565f}, 113, true, 255},
        {"categoryButtons[3]", "decorations_panel.png", {65.73539f, 241.268021f}, 113, true, 255},
        {"categoryButtons[4]", "drinks_panel.png", {65.73539f, -535.693176f}, 113, true, 255},
        {"categoryButtons[5]", "foodStands_panel.png", {65.73539f, -388.847565f}, 113, true, 255},
        {"categoryButtons[6]", "centerPieces_panel.png", {65.73539f, -241.268021f}, 113, true, 255},
        // Umbrella 6 and chair 8 stand in the lounge; the other four places are empty.
        {"placedItems[1]", "umbrellas_5.png", {528.024261f, 608.630798f}, 4, true, 255},
        {"placedItems[2]", "chairs_7.png", {518.040649f, 525.76709f}, 4, true, 255},
        {"placedItems[3]",
         "level_4_decorations_front_0.png",
         {556.927368f, 315.113617f},
         9,
         false,
         255},
        {"placedItems[4]", "drinks_0.png", {477.058716f, 558.712952f}, 10, false, 255},
        {"placedItems[5]", "foodStands_3.png", {933.308167f, 544.712952f}, 10, false, 255},
        {"placedItems[6]", "centerPieces_4.png", {548.940491f, 298.14151f}, 10, false, 255},
    };
    // Every thumbnail off the desk at its height.
    for (int c = 1; c <= 6; ++c)
        for (int k = 1; k <= kCategoryFacts[c].thumbs; ++k)
            rows.push_back({"thumbs[" + std::to_string(c) + "][" + std::to_string(k) + "]",
                            thumbPicture(c, k),
                            {kThumbAwayX, thumbOnDesk(c, k).y},
                            105,
                            true,
                            255});
    return rows;
}

// On a 16:9 screen every sprite is stretched sideways with the canvas.
TEST_F(LoungeTest, EverySpriteStartsWithItsPicturePlaceZAndLook) {
    ASSERT_FLOAT_EQ(level->designScaleX, 1366.0f / 1024.0f);
    for (const SpriteFacts& row : startScene()) {
        SCOPED_TRACE(row.name);
        engine::Sprite* s = sprite(row.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), level);
        EXPECT_EQ(s->picture(), row.picture);
        EXPECT_NEAR(designPosition(s).x, row.point.x, 1e-3);
        EXPECT_NEAR(designPosition(s).y, row.point.y, 1e-3);
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        EXPECT_EQ(s->opacity(), row.opacity);
        EXPECT_FLOAT_EQ(s->scaleX(), level->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), level->designScaleY);
    }
    // The decorations have five thumbnails only.
    EXPECT_EQ(session.find("thumbs[3][6]"), nullptr);
}

TEST_F(LoungeTest, StartsOnPageOneWithNoCategoryOpen) {
    EXPECT_EQ(level->state().categoryPage, 1);
    EXPECT_EQ(level->state().selectedCategory, 0);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(level->state().thumbPage[c], 0) << c;
    EXPECT_FALSE(deskIsIn());
}

// Equal z keeps the building order: the items on and around the table stack by their z, the
// desk with its thumbnails lies over the column, the panel over the desk.
TEST_F(LoungeTest, DrawingOrderFollowsZThenBuildingOrder) {
    std::vector<std::string> bottomUp = {"background",     "placedItems[1]", "placedItems[2]",
                                         "table",          "placedItems[3]", "placedItems[4]",
                                         "placedItems[5]", "placedItems[6]", "hudMenu",
                                         "sideDesk",       "deskUpArrow",    "deskDownArrow"};
    for (int c = 1; c <= 6; ++c)
        for (int k = 1; k <= kCategoryFacts[c].thumbs; ++k)
            bottomUp.push_back("thumbs[" + std::to_string(c) + "][" + std::to_string(k) + "]");
    for (const char* name : {"categoryPanel", "pageUpButton", "pageDownButton"})
        bottomUp.push_back(name);
    for (int c = 1; c <= 6; ++c)
        bottomUp.push_back("categoryButtons[" + std::to_string(c) + "]");

    std::vector<std::string> drawn;
    for (const engine::Node* child : level->children())
        drawn.push_back(child->name());
    EXPECT_EQ(drawn, bottomUp);
}

// The column stands at the right edge with all four buttons; next leads to level 2.
TEST_F(LoungeTest, TheColumnHasHomeSoundNextAndRestartAtTheRightEdge) {
    std::vector<std::string> buttons;
    for (const engine::ImageButton* b : level->hudMenu->buttons()) {
        buttons.push_back(b->name());
        EXPECT_NEAR(designPosition(b).x, 940.0f, 1e-3) << b->name();
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"homeButton", "nextButton", "soundButton",
                                                 "restartButton", "settingsButton"}));
    EXPECT_FALSE(level->frameSettings().completionPopup);
}

// A stand-in for level 2, which is built elsewhere.
class NailShopStandIn : public game::Screen {
  public:
    static std::unique_ptr<engine::Scene> createScene() {
        return game::createScreenScene<NailShopStandIn>();
    }
    const char* screenName() const override { return "LevelScreen_2"; }
    bool init() override { return initLayer(); }
};

TEST_F(LoungeTest, NextLeadsToTheNailShop) {
    game::setScreenFactory(game::ScreenId::Level2, &NailShopStandIn::createScene);
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    session.tap({940.0f, 350.0f});
    session.finishScreenChange();
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_2");
}

// The level never ends by itself, however it is played: no popup, the listener never paused.
TEST_F(LoungeTest, PlayingNeverEndsTheLevel) {
    choose(1, 2);
    choose(6, 8);
    session.seconds(10.0f);
    EXPECT_EQ(session.screen(), level);
    EXPECT_EQ(level->popupMenu, nullptr);
    EXPECT_FALSE(level->listenersPaused());
}

TEST_F(LoungeTest, RestartShowsTheStartSceneAgain) {
    choose(1, 1);
    choose(4, 7);
    session.tap(kPageUpPoint);
    openCategory(2);
    session.tap({940.0f, 650.0f});
    session.seconds(0.6f);
    session.tap({940.0f, 250.0f});
    session.finishScreenChange();

    auto* fresh = session.screenAs<game::LevelScreen_4>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, level);
    level = fresh;
    EXPECT_EQ(level->state().categoryPage, 1);
    EXPECT_EQ(level->state().selectedCategory, 0);
    EXPECT_EQ(level->state().thumbPage[2], 0);
    EXPECT_FALSE(deskIsIn());
    EXPECT_EQ(placed(1)->picture(), "umbrellas_5.png");
    EXPECT_FALSE(placed(4)->isVisible());
    EXPECT_NEAR(designPosition(sprite("categoryButtons[4]")).y, -535.693176f, 1e-3);
}

}  // namespace
}  // namespace level4_test
