// Level 1 as it is entered: every sprite under its member's name, in the drawing order its z and
// building order give, what shows at first, and the hint hands' idle moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "app/screen_table.h"

#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using L = game::LevelScreen_1;
using S = game::PoolRepairState;
using Names = std::vector<std::string>;

Names childNames(const engine::Node* level) {
    Names names;
    for (const engine::Node* child : level->children())
        names.push_back(child->name());
    return names;
}

// "brokenTiles[1]" ... "brokenTiles[n]", or by the names given: "cutWires[red1]".
Names items(const char* array, int n) {
    Names names;
    for (int k = 1; k <= n; ++k)
        names.push_back(std::string(array) + "[" + std::to_string(k) + "]");
    return names;
}
Names items(const char* array, std::initializer_list<const char*> keys) {
    Names names;
    for (const char* key : keys)
        names.push_back(std::string(array) + "[" + key + "]");
    return names;
}
Names joined(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Bottom-up: the hit dots behind the background, the poolside with its hint hands and the column
// over them, the popup backdrop, then the chair, pool and speaker popups.
TEST_F(PoolRepairTest, EverySpriteIsBuiltUnderItsNameInDrawingOrder) {
    const Names bottomUp = joined({
        {"cutMarker", "legSlotDot", "legDot", "drillDot"},
        items("pieceSlotDots", 4),
        items("pieceDots", 4),
        items("screwDots", 4),
        {"screwdriverDot",  "background",      "poolTapDot",       "lifeguard",
         "brokenChair",     "fixedChair",      "brokenPoolPart",   "brokenSpeaker",
         "workingSpeaker",  "warningSign",     "hosePanel",        "chairHand",
         "poolHand",        "speakerHand",     "hoseHand",         "hudMenu",
         "popupBackground", "popupFrame",      "chairCloseButton", "popupChair",
         "brokenLeg",       "newLeg",          "fittedLeg",        "saw",
         "nails[0]",        "nails[1]",        "nails[2]",         "nails[3]",
         "hammer",          "chairToolHand",   "hammerHand",       "sawdust",
         "poolWall",        "popupCloseButton"},
        items("cementPatches", 11),
        items("damagedPatches", 4),
        items("brokenTiles", 11),
        {"drill", "cementTool", "cementToolActive"},
        items("tilePieces", 4),
        {"poolToolHand", "speakerBack", "wiresBack", "wireBoard"},
        items("wholeWires", {"purple", "green", "red", "blue"}),
        items("cutWires",
              {"blue1", "blue2", "green1", "green2", "purple1", "purple2", "red1", "red2"}),
        items("wireStubs", 4),
        {"speakerCover"},
        items("screws", 4),
        {"screwdriver"},
    });
    EXPECT_EQ(childNames(level), bottomUp);

    // The members are the nodes that carry their names.
    EXPECT_EQ(session.find("saw"), level->state().saw);
    EXPECT_EQ(session.find("sawdust"), level->state().sawdust);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(session.find("nails[" + std::to_string(k) + "]"), level->state().nails[k]) << k;
    EXPECT_EQ(session.find("brokenTiles[11]"), level->state().brokenTiles[11]);
    EXPECT_EQ(session.find("cutWires[purple2]"), level->state().cutWires[S::kPurple][1]);
    EXPECT_EQ(session.find("wholeWires[green]"), level->state().wholeWires[S::kGreen]);
    EXPECT_EQ(session.find("background"), level->background);
}

// What a child could see at first, if it were not behind the background: the poolside, the
// column, and the hit dots that wait shown behind the background.
TEST_F(PoolRepairTest, OnlyThePoolsideShowsAtFirst) {
    const Names seenAtFirst = joined({
        {"legSlotDot", "legDot", "drillDot"},
        items("pieceSlotDots", 4),
        items("pieceDots", 4),
        {"screwdriverDot", "background", "lifeguard", "brokenChair", "brokenPoolPart",
         "brokenSpeaker", "workingSpeaker", "warningSign", "hosePanel", "chairHand", "hudMenu"},
    });
    Names seenNow;
    for (const engine::Node* child : level->children())
        if (child->isVisible() && child->opacity() > 0) seenNow.push_back(child->name());
    EXPECT_EQ(seenNow, seenAtFirst);
    // These wait shown but transparent, to be faded in or given full opacity.
    for (const std::string& name : joined({{"cutMarker", "wireBoard"},
                                           items("brokenTiles", 11),
                                           items("damagedPatches", 4),
                                           items("cementPatches", 11),
                                           items("tilePieces", 4),
                                           items("wholeWires", {"red", "blue"}),
                                           items("cutWires", {"green1", "red2"})})) {
        EXPECT_TRUE(session.find(name)->isVisible()) << name;
        EXPECT_EQ(session.find(name)->opacity(), 0) << name;
    }
    EXPECT_TRUE(level->state().chairTapEnabled);
    EXPECT_FALSE(level->state().sawEnabled || level->state().poolTapEnabled ||
                 level->state().hoseEnabled);
    EXPECT_TRUE(level->columnCollapsed);
    EXPECT_EQ(enabledColumnButtons(), Names{"settingsButton"});
}

struct HandCase {
    const char* hand;
    Vec2 to, back;
    float seconds;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.hand;
}

class HintHandTest : public PoolRepairTest, public ::testing::WithParamInterface<HandCase> {
  protected:
    // The hand's places over `seconds`, frame by frame.
    std::vector<Vec2> samples(float seconds) {
        std::vector<Vec2> at;
        for (long long f = 0; f < headless::framesFor(seconds); ++f) {
            session.frames(1);
            at.push_back(designPosition(GetParam().hand));
        }
        return at;
    }
};

// Whatever the hand's first move, from then on it goes between its two points and back, again and
// again.
TEST_P(HintHandTest, BobsBetweenItsTwoPointsForEver) {
    const HandCase& c = GetParam();
    const float round = 2.0f * c.seconds;
    session.seconds(round);
    const std::vector<Vec2> first = samples(round), second = samples(round);
    for (size_t f = 0; f < first.size(); ++f) {
        EXPECT_NEAR(first[f].x, second[f].x, 0.01f) << f;
        EXPECT_NEAR(first[f].y, second[f].y, 0.01f) << f;
    }
    auto [left, right] =
        std::minmax_element(first.begin(), first.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    auto [low, high] =
        std::minmax_element(first.begin(), first.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(left->x, std::min(c.to.x, c.back.x), 0.01f);
    EXPECT_NEAR(right->x, std::max(c.to.x, c.back.x), 0.01f);
    EXPECT_NEAR(low->y, std::min(c.to.y, c.back.y), 0.01f);
    EXPECT_NEAR(high->y, std::max(c.to.y, c.back.y), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Hands, HintHandTest,
                         ::testing::Values(HandCase{"chairHand", {345, 535}, {355, 535}, 0.4f},
                                           HandCase{"poolHand", {522, 340}, {522, 330}, 0.4f},
                                           HandCase{"speakerHand", {675, 520}, {665, 520}, 0.4f},
                                           HandCase{"hoseHand", {950, 470}, {950, 460}, 0.4f},
                                           HandCase{"chairToolHand", {629, 407}, {356, 447}, 0.5f},
                                           HandCase{"hammerHand", {546, 606}, {546, 616}, 0.3f}),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                             return std::string(info.param.hand);
                         });

// Before its first frame a level stands every hand at its own point; the chair popup's starts
// 20 units left of where it comes back to.
TEST_F(PoolRepairTest, AFreshLevelStandsItsHandsAtTheirOwnPoints) {
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level1));
    level = session.screenAs<L>();
    ASSERT_NE(level, nullptr);
    for (const auto& [hand, x, y] :
         {std::tuple{"chairHand", 355.0f, 535.0f}, std::tuple{"poolHand", 522.0f, 330.0f},
          std::tuple{"speakerHand", 665.0f, 520.0f}, std::tuple{"hoseHand", 950.0f, 460.0f},
          std::tuple{"chairToolHand", 336.0f, 447.0f}, std::tuple{"hammerHand", 546.0f, 616.0f}}) {
        SCOPED_TRACE(hand);
        EXPECT_AT(designPosition(hand), x, y);
    }
}

TEST_F(PoolRepairTest, TheCloseButtonPulses) {
    const float sx = level->designScaleX;
    float smallest = sx, largest = 0.0f;
    for (long long f = 0; f < headless::framesFor(1.0f); ++f) {
        session.frames(1);
        smallest = std::min(smallest, level->state().chairCloseButton->scaleX());
        largest = std::max(largest, level->state().chairCloseButton->scaleX());
    }
    EXPECT_NEAR(smallest, 0.9f * sx, 1e-3);
    EXPECT_NEAR(largest, sx, 1e-3);
}

// On a 16:9 screen design points stretch sideways; the points in the screen's own units (where
// the unused hit dots wait) do not.
class WideScreenTest : public PoolRepairTest {
  protected:
    WideScreenTest() : PoolRepairTest({1366.0f, 768.0f}) {}
};

TEST_F(WideScreenTest, DesignPointsStretchAndLayerPointsStay) {
    ASSERT_FLOAT_EQ(level->designScaleX, 1366.0f / 1024.0f);
    EXPECT_EQ(level->state().legDot->position(), (Vec2{10000, 10000}));
    EXPECT_NEAR(level->state().hosePanel->position().x, 1500.0f * 1366.0f / 1024.0f, 1e-2);
    EXPECT_AT(designPosition("brokenChair"), 227, 533);
    EXPECT_FLOAT_EQ(level->state().sawdust->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(level->state().sawdust->scaleY(), level->designScaleX);
    EXPECT_FLOAT_EQ(level->state().saw->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(level->state().saw->scaleY(), level->designScaleY);
}

// The saw's offset is the same in design units whatever the screen's shape, so the strokes a
// child makes on the cut count on a wide screen too.
TEST_F(WideScreenTest, TheChairCanBeRepairedOnAWideScreen) {
    repairChair();
    EXPECT_TRUE(shown("fixedChair"));
    EXPECT_TRUE(level->state().poolTapEnabled);
}

}  // namespace
}  // namespace level1_test
