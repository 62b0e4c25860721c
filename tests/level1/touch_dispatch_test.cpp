// Where level 1's touches go: every check of the table on every touch, guarded by the step
// flags; moves and ends to the tool in hand; cancels to nothing.
#include <gtest/gtest.h>

#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using S = game::PoolRepairState;
using Names = std::vector<std::string>;

TEST_F(PoolRepairTest, ATouchOutsideEveryBoxIsClaimedAndChangesNothing) {
    session.down(kNowhere);
    session.move({800, 120});
    session.up({800, 120});
    EXPECT_EQ(session.logLines(), Names{"x==>800.000000,y==>120.000000"});
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_TRUE(level->state().chairTapEnabled);
    EXPECT_FALSE(level->state().sawEnabled);
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_TRUE(shown("chairHand"));
}

// The flags of the poolside are cleared while a popup is open: the broken chair under the popup,
// or the pool wall before its turn, answer nothing.
TEST_F(PoolRepairTest, OnlyTheArmedStepAnswers) {
    session.tap({525, 240});  // the pool wall, not armed yet
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_FALSE(shown("popupBackground"));

    openChairPopup();
    session.clearRecords();
    session.tap(kBrokenChair);
    session.tap(kHammerAtRest);  // the hammer, hidden and not armed
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
}

// The end of every touch writes where it ended, whatever the touch drove.
TEST_F(PoolRepairTest, EveryTouchEndWritesWhereItEnded) {
    openChairPopup();
    session.down(kSawAtRest);
    sawStrokes(2);
    session.up({521.5f, 440.25f});
    EXPECT_EQ(session.logLines(),
              (Names{"x==>227.000000,y==>533.000000", "x==>521.500000,y==>440.250000"}));
}

}  // namespace
}  // namespace level1_test
