// The wardrobe: each category tap shows the next choice with the bell and a star burst; a dress
// and the top-and-bottom pair exclude each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/sound_switch.h"
#include "level5/dress_up_fixture.h"

namespace level5_test {
namespace {

using engine::Vec2;

struct CategoryCase {
    const char* category;
    int page;
    int slot;
    const char* worn;
    // The picture after the build, then after each tap.
    std::vector<std::string> shown;
    const char* sparkleFile;
    // Design points of the bursts; none: one burst where the worn sprite stands.
    std::vector<Vec2> sparklePoints;
};

void PrintTo(const CategoryCase& c, std::ostream* os) {
    *os << c.category;
}

const CategoryCase kCategories[] = {
    {"hair",
     1,
     1,
     "hairSprite",
     {"Hair05.png", "Hair02.png", "Hair03.png", "Hair04.png", "Hair05.png", "Hair06.png",
      "Hair01.png", "Hair02.png"},
     "Star.plist",
     {{480, 635}}},
    {"top",
     1,
     2,
     "topSprite",
     {"Top01.png", "Top02.png", "Top03.png", "Top04.png", "Top05.png", "Top06.png", "Top07.png",
      "Top08.png", "Top01.png", "Top02.png"},
     "Star.plist",
     {}},
    {"bottom",
     1,
     3,
     "bottomSprite",
     {"Bouttem07.png", "Bouttem02.png", "Bouttem03.png", "Bouttem04.png", "Bouttem05.png",
      "Bouttem06.png", "Bouttem07.png", "Bouttem08.png", "Bouttem01.png", "Bouttem02.png"},
     "Star.plist",
     {{488, 338}}},
    {"dress",
     1,
     4,
     "dressSprite",
     {"dress04.png", "dress02.png", "dress03.png", "dress04.png", "dress05.png", "dress06.png",
      "dress01.png", "dress02.png"},
     "Star.plist",
     {{488, 422}}},
    {"necklace",
     2,
     1,
     "necklaceSprite",
     {"Necklace03.png", "Necklace02.png", "Necklace03.png", "Necklace04.png", "Necklace01.png",
      "Necklace02.png"},
     "Star.plist",
     {{483, 528}}},
    {"earrings",
     2,
     2,
     "earringSprite",
     {"earring_01.png", "earring_02.png", "earring_03.png", "earring_04.png", "earring_05.png",
      "earring_06.png", "earring_07.png", "earring_08.png", "earring_09.png", "earring_10.png",
      "earring_01.png", "earring_02.png"},
     "star_earring.plist",
     {{462, 573}, {514, 576}}},
    // Five shoes, the fourth "Shoes05.png".
    {"shoes",
     2,
     3,
     "shoesSprite",
     {"Shoes05.png", "Shoes02.png", "Shoes03.png", "Shoes05.png", "Shoes06.png", "Shoes01.png",
      "Shoes02.png"},
     "Star.plist",
     {{488, 84}}},
    {"glasses",
     2,
     4,
     "glassesSprite",
     {"Glasses_03.png", "Glasses_02.png", "Glasses_03.png", "Glasses_04.png", "Glasses_05.png",
      "Glasses_06.png", "Glasses_07.png", "Glasses_08.png", "Glasses_09.png", "Glasses_10.png",
      "Glasses_01.png", "Glasses_02.png"},
     "star_earring.plist",
     {{469, 597}, {502, 597}}},
};

// On a 16:9 screen, where every design point is stretched sideways.
class CategoryTest : public DressUpTest, public ::testing::WithParamInterface<CategoryCase> {
  protected:
    CategoryTest() : DressUpTest({1366.0f, 768.0f}) {}
    void openPage() {
        ASSERT_FLOAT_EQ(level->designScaleX, 1366.0f / 1024.0f);
        if (GetParam().page == 2) tapPageDown();
        session.clearRecords();
    }
};

TEST_P(CategoryTest, EachTapShowsTheNextChoiceWithTheBellAndWrapsAround) {
    const CategoryCase& c = GetParam();
    openPage();
    EXPECT_EQ(picture(c.worn), c.shown[0]);
    for (size_t tap = 1; tap < c.shown.size(); ++tap) {
        session.clearRecords();
        tapSlot(c.slot);
        EXPECT_EQ(picture(c.worn), c.shown[tap]) << "tap " << tap;
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"}) << "tap " << tap;
    }
}

TEST_P(CategoryTest, EachTapSetsOffStarsOverTheGarment) {
    const CategoryCase& c = GetParam();
    openPage();
    for (int tap = 1; tap <= 2; ++tap) {
        const size_t before = emitters().size();
        tapSlot(c.slot);
        std::vector<engine::ParticleEmitter*> all = emitters();
        std::vector<engine::ParticleEmitter*> added(all.begin() + before, all.end());

        std::vector<Vec2> expected = c.sparklePoints;
        if (expected.empty()) expected.push_back(designPosition(sprite(c.worn)));
        ASSERT_EQ(added.size(), expected.size()) << "tap " << tap;
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i]->file(), c.sparkleFile);
            EXPECT_EQ(added[i]->zOrder(), 25);
            EXPECT_NEAR(designPosition(added[i]).x, expected[i].x, 1e-3);
            EXPECT_NEAR(designPosition(added[i]).y, expected[i].y, 1e-3);
            EXPECT_EQ(added[i]->scaleX(), 1.0f);
        }
    }
}

TEST_P(CategoryTest, WithSoundOffGarmentsStillChangeAndSparkleWithoutTheBell) {
    const CategoryCase& c = GetParam();
    turnSoundOff();
    openPage();
    const size_t before = emitters().size();
    tapSlot(c.slot);
    EXPECT_EQ(picture(c.worn), c.shown[1]);
    EXPECT_GT(emitters().size(), before);
    EXPECT_TRUE(effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(Wardrobe, CategoryTest, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.category); });

// One step of the outfit: the tapped slot of page 1 and what the girl wears afterwards.
struct OutfitStep {
    const char* tap;  // nullptr: the outfit after the build
    int slot;
    bool dressShown;
    const char* dress;
    const char* top;
    const char* bottom;
};

TEST_F(DressUpTest, ADressAndTheTopAndBottomExcludeEachOtherAndKeepTheirCounters) {
    const OutfitStep steps[] = {
        {nullptr, 0, false, "dress04.png", "Top01.png", "Bouttem07.png"},
        {"top", 2, false, "dress04.png", "Top02.png", "Bouttem07.png"},
        {"dress", 4, true, "dress02.png", "Top02.png", "Bouttem07.png"},
        {"dress", 4, true, "dress03.png", "Top02.png", "Bouttem07.png"},
        // Back to separates: the top advances, the bottom shows its last picture.
        {"top", 2, false, "dress03.png", "Top03.png", "Bouttem07.png"},
        {"bottom", 3, false, "dress03.png", "Top03.png", "Bouttem02.png"},
        // The hidden dress kept its place in its list.
        {"dress", 4, true, "dress04.png", "Top03.png", "Bouttem02.png"},
        {"bottom", 3, false, "dress04.png", "Top03.png", "Bouttem03.png"},
    };
    for (const OutfitStep& step : steps) {
        if (step.tap) tapSlot(step.slot);
        SCOPED_TRACE(step.tap ? step.tap : "build");
        EXPECT_EQ(sprite("dressSprite")->isVisible(), step.dressShown);
        EXPECT_EQ(sprite("topSprite")->isVisible(), !step.dressShown);
        EXPECT_EQ(sprite("bottomSprite")->isVisible(), !step.dressShown);
        EXPECT_EQ(picture("dressSprite"), step.dress);
        EXPECT_EQ(picture("topSprite"), step.top);
        EXPECT_EQ(picture("bottomSprite"), step.bottom);
    }
}

TEST_F(DressUpTest, AccessoriesAreWornWhateverTheOutfit) {
    tapSlot(4);  // the dress
    tapPageDown();
    for (int slot = 1; slot <= 4; ++slot)
        tapSlot(slot);
    EXPECT_TRUE(sprite("dressSprite")->isVisible());
    EXPECT_FALSE(sprite("topSprite")->isVisible());
    for (const char* worn : {"necklaceSprite", "earringSprite", "shoesSprite", "glassesSprite"})
        EXPECT_TRUE(sprite(worn)->isVisible()) << worn;
}

// Taps come faster than the bounce; each one still moves on by exactly one choice, and every
// burst stays in the level, finished, until the level is left.
TEST_F(DressUpTest, ManyQuickTapsLeaveNoBurstBehindOnceTheyHaveBurntOut) {
    const int hairTaps = 13;
    for (int i = 0; i < hairTaps; ++i)
        tapSlot(1);
    tapPageDown();
    const int earringTaps = 7;
    for (int i = 0; i < earringTaps; ++i)
        tapSlot(2);

    EXPECT_EQ(picture("hairSprite"), "Hair02.png");
    EXPECT_EQ(picture("earringSprite"), "earring_08.png");
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Bell.mp3"), hairTaps + earringTaps);

    EXPECT_FALSE(emitters().empty());
    session.seconds(10.0f);
    EXPECT_TRUE(emitters().empty());
}

// A child tapping away: thousands of bursts come and go, and the level ends up with just the nodes
// it started with.
TEST_F(DressUpTest, ThreeThousandSparkleTapsLeaveTheLevelWithTheNodesItHadBefore) {
    auto countNodes = [this] {
        size_t n = 0;
        std::vector<const engine::Node*> todo{level};
        for (; !todo.empty(); ++n) {
            const engine::Node* node = todo.back();
            todo.pop_back();
            todo.insert(todo.end(), node->children().begin(), node->children().end());
        }
        return n;
    };
    const size_t before = countNodes();
    size_t most = before;
    for (int i = 0; i < 3000; ++i) {
        tapSlot(1 + i % 4);
        most = std::max(most, countNodes());
    }
    EXPECT_GT(most, before) << "the taps set off bursts";
    session.seconds(3.0f);
    EXPECT_EQ(countNodes(), before);
    EXPECT_TRUE(emitters().empty());
}

}  // namespace
}  // namespace level5_test
