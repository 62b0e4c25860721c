// How far from each tap and drop target a child's finger may be and still hit it, held to the
// game's table of targets: a tap is the touch in the target's box; a drop is the box of what the
// finger carries (a tool, its hit dot, a piece's dot) meeting the target's. Both are read off the
// game as it is built on the content pack at 1024 x 768, where design units and the screen's are
// one, with the target at its design point in play, and every target forgives at least about 15
// units each way.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "assets_check/layout.h"
#include "game/touch_targets.h"

namespace {

struct TargetCase {
    const game::TouchTarget* row;
    std::string node;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.row->what << " (" << c.node << ")";
}

// Each member of a family is a case of its own.
std::vector<TargetCase> everyTarget() {
    std::vector<TargetCase> cases;
    for (const game::TouchTarget& row : game::touchTargets())
        for (const std::string& node : game::targetNodes(row))
            cases.push_back({&row, node});
    return cases;
}

// The least a target forgives either way: about a child's fingertip's half-width.
constexpr float kLeastForgiven = 15.0f;

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

// What a child can count on: the least the target forgives over a second, through any pulse.
TEST_P(TargetTest, ForgivesAFingerThatFarOffAndAtLeastAFingertip) {
    const TargetCase& c = GetParam();
    const assets_check::TargetMeasure m =
        assets_check::measureTarget(MAKEOVER_ASSETS_DIR, assets_check::kAspects[0], *c.row, c.node);
    ASSERT_TRUE(m.found) << c.node << (c.row->carried ? std::string(" or ") + c.row->carried : "");
    EXPECT_NEAR(m.reach.width / 2, c.row->forgives.width, 0.5f);
    EXPECT_NEAR(m.reach.height / 2, c.row->forgives.height, 0.5f);
    EXPECT_GE(m.reach.width / 2, kLeastForgiven);
    EXPECT_GE(m.reach.height / 2, kLeastForgiven);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TargetTest, ::testing::ValuesIn(everyTarget()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : info.param.node)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name + "_" + std::to_string(info.index);
                         });

}  // namespace
