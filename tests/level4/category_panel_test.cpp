// The category panel: two pages of three category buttons, and a category tap sliding the desk
// in with page 1 of that category's thumbnails.
#include <gtest/gtest.h>

#include <algorithm>

#include "level4/lounge_fixture.h"

namespace level4_test {
namespace {

class CategoryPanelTest : public LoungeTest {
  protected:
    // The category each of the three slots opens now, 0 for none; no slot opens two.
    std::vector<int> categoriesOpenedBySlots() {
        std::vector<int> opened;
        for (float y : kSlotY) {
            session.clearRecords();
            const int before = level->state().selectedCategory;
            session.tap({kSlotX, y});
            const std::vector<std::string> effects = effectsPlayed();
            const auto slides = std::count(effects.begin(), effects.end(), "Slide.mp3");
            EXPECT_LE(slides, 1) << "slot at y " << y;
            opened.push_back(slides == 0 ? 0 : level->state().selectedCategory);
            if (slides == 0) {
                EXPECT_EQ(level->state().selectedCategory, before);
            }
        }
        session.seconds(kAfterSlides);
        return opened;
    }
    void expectButtonsAtY(const std::vector<float>& ys) {
        for (int c = 1; c <= 6; ++c)
            EXPECT_NEAR(designPosition(level->state().categoryButtons[c]).y, ys[c - 1], 1e-3) << c;
    }
};

TEST_F(CategoryPanelTest, OnlyTheShownPagesButtonsAnswer) {
    // The up arrow on page 1 keeps the page.
    session.tap(kPageUpPoint);
    EXPECT_EQ(level->state().categoryPage, 1);
    EXPECT_EQ(categoriesOpenedBySlots(), (std::vector<int>{1, 2, 3}));

    session.tap(kPageDownPoint);
    EXPECT_EQ(level->state().categoryPage, 2);
    expectButtonsAtY(
        {-535.693176f, -388.847565f, -241.268021f, 535.693176f, 388.847565f, 241.268021f});
    EXPECT_EQ(categoriesOpenedBySlots(), (std::vector<int>{4, 5, 6}));

    // The down arrow on page 2 keeps it too.
    session.tap(kPageDownPoint);
    EXPECT_EQ(level->state().categoryPage, 2);
    EXPECT_EQ(sprite("pageDownButton")->opacity(), 100);

    session.tap(kPageUpPoint);
    EXPECT_EQ(level->state().categoryPage, 1);
    EXPECT_EQ(sprite("pageUpButton")->opacity(), 100);
    EXPECT_EQ(sprite("pageDownButton")->opacity(), 255);
    expectButtonsAtY({535.693176f, 388.847565f, 241.268021f, 1500, 1500, 1500});
    EXPECT_EQ(categoriesOpenedBySlots(), (std::vector<int>{1, 2, 3}));
}

TEST_F(CategoryPanelTest, ACategoryTapPressesSoundsAndSlidesTheDeskInWithItsFirstPage) {
    engine::Sprite* chairs = level->state().categoryButtons[2];
    session.down({kSlotX, kSlotY[1]});
    session.frames(3);
    EXPECT_LT(chairs->scaleX(), level->designScaleX) << "the press";
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
    EXPECT_EQ(level->state().selectedCategory, 2);
    EXPECT_FALSE(deskIsIn()) << "the desk slides, it does not jump";
    session.up({kSlotX, kSlotY[1]});
    session.seconds(kAfterSlides);

    EXPECT_FLOAT_EQ(chairs->scaleX(), level->designScaleX);
    EXPECT_TRUE(deskIsIn());
    EXPECT_NEAR(designPosition(level->state().deskUpArrow).x, 195.0f, 1e-3);
    EXPECT_NEAR(designPosition(level->state().deskDownArrow).y, 115.44207f, 1e-3);
    EXPECT_EQ(level->state().deskUpArrow->opacity(), 100);
    EXPECT_EQ(level->state().deskDownArrow->opacity(), 255);
    EXPECT_EQ(level->state().thumbPage[2], 1);
    EXPECT_EQ(thumbsOnDesk(2), (std::vector<int>{1, 2, 3}));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(designPosition(thumb(2, k)).x, 195.0f, 1e-3);
        EXPECT_NEAR(designPosition(thumb(2, k)).y, thumbOnDesk(2, k).y, 1e-3);
    }
}

// The desk is already in: it slides in again, its arrows start over, and the thumbnails change
// to page 1 of the new category.
TEST_F(CategoryPanelTest, AnotherCategorySwapsTheDeskToItsFirstPage) {
    openCategory(1);
    turnDeskTo(3);
    ASSERT_EQ(level->state().deskUpArrow->opacity(), 255);
    ASSERT_EQ(level->state().deskDownArrow->opacity(), 100);
    session.clearRecords();

    openCategory(3);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Slide.mp3"}));
    EXPECT_EQ(level->state().selectedCategory, 3);
    EXPECT_EQ(level->state().thumbPage[1], 0);
    EXPECT_EQ(level->state().thumbPage[3], 1);
    EXPECT_EQ(level->state().deskUpArrow->opacity(), 100);
    EXPECT_EQ(level->state().deskDownArrow->opacity(), 255);
    EXPECT_TRUE(thumbsOnDesk(1).empty());
    EXPECT_EQ(thumbsOnDesk(3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(deskIsIn());
}

// Turning the panel neither closes the desk nor changes the thumbnails on it.
TEST_F(CategoryPanelTest, TurningThePanelLeavesTheDeskAsItIs) {
    openCategory(2);
    turnDeskTo(2);
    session.tap(kPageDownPoint);
    session.seconds(kAfterSlides);
    EXPECT_TRUE(deskIsIn());
    EXPECT_EQ(level->state().selectedCategory, 2);
    EXPECT_EQ(level->state().thumbPage[2], 2);
    EXPECT_EQ(thumbsOnDesk(2), (std::vector<int>{4, 5, 6}));

    // The chairs' thumbnails still answer from under page 2 of the panel.
    tapThumb(2, 5);
    EXPECT_EQ(placed(2)->picture(), "chairs_4.png");
}

}  // namespace
}  // namespace level4_test
