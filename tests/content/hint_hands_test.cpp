// Every hint hand points inside the box of what it shows a child to touch, all the way through its
// bob: its fingertip, found on the hand's own picture, lies in that box at every frame.
#include <gtest/gtest.h>

#include <string>

#include "assets_check/layout.h"
#include "game/hint_hands.h"

namespace game {
// Found by the test's printing where the rows are.
void PrintTo(const HintHand& c, std::ostream* os) {
    *os << c.hand << " on " << c.target;
}
}  // namespace game

namespace {

using game::HandPoints;

class HintHandTest : public ::testing::TestWithParam<game::HintHand> {};

TEST_P(HintHandTest, PointsInsideTheBoxOfWhatItShowsThroughItsWholeBob) {
    const assets_check::HandMeasure m =
        assets_check::measureHand(MAKEOVER_ASSETS_DIR, assets_check::kAspects[0], GetParam());
    ASSERT_TRUE(m.found);
    ASSERT_TRUE(m.tipFound);
    EXPECT_EQ(m.worstOut, 0.0f) << "the fingertip strays " << m.worstOut << " units outside, at ("
                                << m.worstAt.x << ", " << m.worstAt.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintHandTest, ::testing::ValuesIn(game::hintHands()),
                         [](const auto& info) {
                             std::string name = info.param.hand;
                             for (char& ch : name)
                                 if (ch == '[' || ch == ']') ch = '_';
                             return name;
                         });

// The finder on pictures made for it: a hand of one opaque column or row at a known place, for
// each way a hand points; a picture with no opaque pixel has no fingertip.
struct TipCase {
    const char* what;
    HandPoints points;
    int width, height;
    int opaqueX0, opaqueY0, opaqueX1, opaqueY1;  // the opaque block, rows from the top
    engine::Vec2 tip;                            // in the node's space, y up
};

class FingertipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(FingertipTest, IsTheOpaquePixelFurthestTheWayTheHandPoints) {
    const TipCase& c = GetParam();
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4, 0);
    for (int y = c.opaqueY0; y <= c.opaqueY1; ++y)
        for (int x = c.opaqueX0; x <= c.opaqueX1; ++x)
            rgba[(static_cast<size_t>(y) * c.width + x) * 4 + 3] = 255;
    auto image = engine::Image::fromPixels(c.what, c.width, c.height, rgba);
    std::optional<engine::Vec2> tip = game::fingertipOf(*image, c.points);
    if (c.opaqueX0 > c.opaqueX1) {
        EXPECT_FALSE(tip);
        return;
    }
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->x, c.tip.x);
    EXPECT_FLOAT_EQ(tip->y, c.tip.y);
}

// clang-format off
const TipCase kTips[] = {
    {"left",  HandPoints::Left,  10, 8, 2, 3, 9, 4, {2.5f, 4.0f}},
    {"right", HandPoints::Right, 10, 8, 0, 3, 6, 4, {6.5f, 4.0f}},
    {"down",  HandPoints::Down,  8, 10, 3, 1, 4, 6, {4.0f, 3.5f}},
    {"clear", HandPoints::Down,  8, 10, 1, 0, 0, 0, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pictures, FingertipTest, ::testing::ValuesIn(kTips),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
