// Rubbing a patch away, move by move, in its opacity.
#include "levels/kit/wear.h"

#include <gtest/gtest.h>

namespace {

using game::kit::Wear;
using game::kit::wearAway;

// A full patch: the burst is due on the 84th move, the 85th wipes it away, and nothing before.
TEST(WearAway, AFullPatchIsNearlyGoneAfter84MovesAndGoneAfter85) {
    auto patch = engine::Node::create();
    for (int move = 1; move <= 83; ++move) {
        ASSERT_EQ(wearAway(patch.get()), Wear::Fading) << "move " << move;
        ASSERT_EQ(patch->opacity(), 255 - 3 * move);
    }
    EXPECT_EQ(wearAway(patch.get()), Wear::NearlyGone);
    EXPECT_EQ(patch->opacity(), 3);
    EXPECT_EQ(wearAway(patch.get()), Wear::Gone);
    EXPECT_EQ(patch->opacity(), 0);
}

struct WearCase {
    int before;
    Wear result;
    int after;
};

// Opacities that are not on the 255, 252, ... ladder, and a patch already gone.
TEST(WearAway, OffTheLadderAndAfterTheEnd) {
    const WearCase cases[] = {
        {0, Wear::Gone, 0},   {1, Wear::Gone, 0},       {3, Wear::Gone, 0},
        {4, Wear::Fading, 1}, {6, Wear::NearlyGone, 3}, {7, Wear::Fading, 4},
    };
    for (const WearCase& c : cases) {
        auto patch = engine::Node::create();
        patch->setOpacity(c.before);
        EXPECT_EQ(wearAway(patch.get()), c.result) << "from " << c.before;
        EXPECT_EQ(patch->opacity(), c.after) << "from " << c.before;
    }
}

}  // namespace
