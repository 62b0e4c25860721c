// Choosing items: a touch that ends on a thumbnail of the open category puts its item in the
// category's place, replacing what stood there, with the bell; the desk slides out.
#include <gtest/gtest.h>

#include <ostream>

#include "app/sound_switch.h"
#include "level4/lounge_fixture.h"

namespace level4_test {
namespace {

constexpr int kChairs = 2;
constexpr int kChairThatKeepsTheDesk = 6;

class EveryItemTest : public LoungeTest, public ::testing::WithParamInterface<int> {
  protected:
    std::vector<std::string> otherPlaces() const {
        std::vector<std::string> pictures;
        for (int c = 1; c <= 6; ++c)
            if (c != GetParam()) pictures.push_back(placed(c)->picture());
        return pictures;
    }
};

TEST_P(EveryItemTest, EachThumbnailOfEveryPagePutsItsItemInThePlace) {
    const int c = GetParam();
    const std::vector<std::string> others = otherPlaces();
    for (int k = 1; k <= kCategoryFacts[c].thumbs; ++k) {
        SCOPED_TRACE("thumbnail " + std::to_string(k));
        openCategory(c);
        turnDeskTo(thumbPageOf(c, k));
        session.clearRecords();
        tapThumb(c, k);

        EXPECT_EQ(placed(c)->picture(), itemPicture(c, k));
        EXPECT_TRUE(placed(c)->isVisible());
        if (c == kChairs && k == kChairThatKeepsTheDesk) continue;
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Slide.mp3", "Bell.mp3"}));
        EXPECT_FALSE(deskIsIn());
        EXPECT_NEAR(designPosition(level->state().deskDownArrow).x, -195.0f, 1e-3);
        EXPECT_TRUE(thumbsOnDesk(c).empty());
    }
    EXPECT_EQ(otherPlaces(), others);
}

INSTANTIATE_TEST_SUITE_P(Lounge, EveryItemTest, ::testing::Range(1, 7),
                         [](const auto& info) { return kCategoryFacts[info.param].name; });

TEST_F(LoungeTest, ASecondItemReplacesTheFirst) {
    choose(4, 2);
    EXPECT_EQ(placed(4)->picture(), "drinks_1.png");
    EXPECT_TRUE(placed(4)->isVisible());
    choose(4, 7);
    EXPECT_EQ(placed(4)->picture(), "drinks_6.png");
    EXPECT_TRUE(placed(4)->isVisible());
}

// Umbrella 6 stands in the lounge from the start.
TEST_F(LoungeTest, TheItemAlreadyInPlaceRingsTheBellAndChangesNothingVisible) {
    const engine::Size before = placed(1)->contentSize();
    openCategory(1);
    turnDeskTo(2);
    session.clearRecords();
    tapThumb(1, 6);
    EXPECT_EQ(placed(1)->picture(), "umbrellas_5.png");
    EXPECT_EQ(placed(1)->contentSize().width, before.width);
    EXPECT_EQ(placed(1)->contentSize().height, before.height);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Slide.mp3", "Bell.mp3"}));
}

// Chair 6 changes the chairs but the desk and its page stay, so another chair can follow.
TEST_F(LoungeTest, ChairSixKeepsTheDeskIn) {
    openCategory(kChairs);
    turnDeskTo(2);
    session.clearRecords();
    tapThumb(kChairs, kChairThatKeepsTheDesk);
    EXPECT_EQ(placed(kChairs)->picture(), "chairs_5.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
    EXPECT_TRUE(deskIsIn());
    EXPECT_EQ(level->state().thumbPage[kChairs], 2);
    EXPECT_EQ(thumbsOnDesk(kChairs), (std::vector<int>{4, 5, 6}));

    tapThumb(kChairs, 4);
    EXPECT_EQ(placed(kChairs)->picture(), "chairs_3.png");
    EXPECT_FALSE(deskIsIn());
}

// Only where the touch ends counts.
TEST_F(LoungeTest, ATouchEndingOnAThumbnailPlacesItWhereverItBegan) {
    openCategory(5);
    session.drag({700.0f, 150.0f}, thumbOnDesk(5, 2));
    EXPECT_EQ(placed(5)->picture(), "foodStands_1.png");
    EXPECT_TRUE(placed(5)->isVisible());

    openCategory(5);
    session.drag(thumbOnDesk(5, 3), {700.0f, 150.0f});
    session.seconds(kAfterSlides);
    EXPECT_EQ(placed(5)->picture(), "foodStands_1.png");
    EXPECT_TRUE(deskIsIn());
}

TEST_F(LoungeTest, ACancelledTouchOnAThumbnailPlacesNothing) {
    openCategory(3);
    session.clearRecords();
    session.down(thumbOnDesk(3, 1));
    session.cancel(thumbOnDesk(3, 1));
    session.seconds(kAfterSlides);
    EXPECT_FALSE(placed(3)->isVisible());
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(deskIsIn());
}

// The thumbnails count where they stand at that moment: halfway in, not yet where they go.
TEST_F(LoungeTest, WhileTheDeskSlidesInTheThumbnailsCountWhereTheyAre) {
    session.tap({kSlotX, kSlotY[0]});  // umbrellas, one frame ago
    session.frames(4);
    const engine::Vec2 now = designPosition(thumb(1, 3));
    ASSERT_GT(now.x, kThumbAwayX + 60.0f);
    ASSERT_LT(now.x, 195.0f - 60.0f);

    session.down({700.0f, 150.0f});
    session.up(thumbOnDesk(1, 3));
    EXPECT_EQ(placed(1)->picture(), "umbrellas_5.png") << "not there yet";

    session.down({700.0f, 150.0f});
    session.up(designPosition(thumb(1, 3)));
    EXPECT_EQ(placed(1)->picture(), "umbrellas_2.png");
}

// Once the desk is out, where its thumbnails stood is only the lounge.
TEST_F(LoungeTest, AfterAChoiceTheEmptyDeskPlaceChoosesNothing) {
    choose(6, 1);
    session.clearRecords();
    for (int k = 1; k <= 3; ++k)
        session.tap(thumbOnDesk(6, k));
    EXPECT_EQ(placed(6)->picture(), "centerPieces_0.png");
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(LoungeTest, WithSoundOffItemsArePlacedInSilence) {
    turnSoundOff();
    choose(4, 8);
    EXPECT_EQ(placed(4)->picture(), "drinks_7.png");
    EXPECT_TRUE(placed(4)->isVisible());
    EXPECT_TRUE(effectsPlayed().empty());
}

}  // namespace
}  // namespace level4_test
