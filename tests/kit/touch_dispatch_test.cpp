// The touch tables: every check on every touch, in order, a flag set by an earlier row arming the
// later ones on the same touch; the held tool's branches tried in order against its number as it
// is at that moment; and the sprite rows the level is built from.
#include "kit/kit_fixture.h"

namespace kit_test {
namespace {

using L = KitLevel;
using game::ToolBranch;
using game::TouchCheck;
using Said = std::vector<std::string>;

// Gives the fixture's level its own rows in each touch test, plays touches on it and compares the
// log with the order the rows must have run in. Checks are walked from top to bottom, each reading
// its flag when its turn comes, so the order decides whether a flag set on the way counts for this
// touch or the next. Branches are walked the same way on a move, against activeTool as it stands
// at that row. Joining tables must therefore keep their order; the last test looks at the built
// sprites instead.
TEST_F(KitTest, EveryCheckRunsOnEveryTouchAndSeesWhatEarlierOnesSet) {
    level->checks = {
        {&L::firstEnabled, &L::target, &L::armSecond},
        {&L::secondEnabled, &L::target, &L::takeTool},
        {nullptr, nullptr, &L::everyTouch},
    };
    session.tap({700, 300});
    EXPECT_EQ(level->said, Said{"every"}) << "nothing is armed yet";

    level->said.clear();
    level->firstEnabled = true;
    session.tap({100, 600});
    EXPECT_EQ(level->said, Said{"every"}) << "armed rows act only on their box";

    level->said.clear();
    // The first row sets secondEnabled before the second row is reached, so one tap runs all
    // three.
    session.tap({700, 300});
    EXPECT_EQ(level->said, (Said{"first", "second", "every"}));
    EXPECT_EQ(level->activeTool, 1);
}

TEST_F(KitTest, AFlagSetByALaterRowArmsTheEarlierOnesOnlyOnTheNextTouch) {
    level->checks = {
        {&L::secondEnabled, &L::target, &L::takeTool},
        {&L::firstEnabled, &L::target, &L::armSecond},
    };
    level->firstEnabled = true;
    // The takeTool row is passed while its flag is still false. On the second tap it runs first,
    // and firstEnabled, still set, logs "first" again.
    session.tap({700, 300});
    EXPECT_EQ(level->said, Said{"first"});
    session.tap({700, 300});
    EXPECT_EQ(level->said, (Said{"first", "second", "first"}));
}

TEST_F(KitTest, TheHeldToolsBranchesAreTriedInOrderAgainstItsNumberAtThatMoment) {
    // A null last entry means that lifting the finger runs nothing for that tool.
    level->branches = {
        {1, &L::moveOne, nullptr},
        {2, &L::moveTwo, &L::endTwo},
    };
    level->activeTool = 1;
    session.down({300, 300});
    // Row 1 matches and changes the number to 2, so row 2, compared afterwards, matches on the
    // same move.
    session.move({310, 300});
    EXPECT_EQ(level->said, (Said{"move 1", "move 2"})) << "tool 1 handed the touch on";
    session.move({320, 300});
    session.up({320, 300});
    EXPECT_EQ(level->said, (Said{"move 1", "move 2", "move 2", "end 2"}));
    EXPECT_EQ(level->activeTool, 0);

    level->said.clear();
    session.drag({300, 300}, {400, 300}, 3);
    EXPECT_TRUE(level->said.empty()) << "no tool in hand";
}

TEST_F(KitTest, JoinedTablesKeepTheTasksOrder) {
    // A null target accepts a touch anywhere, so the tap at {1, 1} reaches every row whose flag
    // allows it.
    level->checks = game::joinRows<TouchCheck<L>>({
        {{nullptr, nullptr, &L::everyTouch}},
        {{&L::firstEnabled, nullptr, &L::armSecond}, {&L::secondEnabled, nullptr, &L::takeTool}},
    });
    level->firstEnabled = true;
    session.tap({1, 1});
    EXPECT_EQ(level->said, (Said{"every", "first", "second"}));
}

// Joined the other way round, tool 1's hand-over comes after tool 2's branch has been passed.
TEST_F(KitTest, JoinedBranchesKeepTheTasksOrder) {
    const game::ToolBranches<L> one = {{1, &L::moveOne, nullptr}};
    const game::ToolBranches<L> two = {{2, &L::moveTwo, &L::endTwo}};
    level->branches = game::joinRows<ToolBranch<L>>({one, two});
    level->activeTool = 1;
    session.down({300, 300});
    session.move({310, 300});
    EXPECT_EQ(level->said, (Said{"move 1", "move 2"}));
    session.up({310, 300});

    level->said.clear();
    // Row 2 is now compared while the number is still 1 and is passed; row 1 then sets it to 2,
    // too late for this move.
    level->branches = game::joinRows<ToolBranch<L>>({two, one});
    level->activeTool = 1;
    session.down({300, 300});
    session.move({310, 300});
    EXPECT_EQ(level->said, Said{"move 1"});
    EXPECT_EQ(level->activeTool, 2);
}

TEST_F(KitTest, SpriteRowsFillTheirMembersAndArrayElementsAsTheRowsSay) {
    // Stops the test here if the slot was not filled, since the pointer is followed below.
    ASSERT_NE(level->pieces[1], nullptr);
    EXPECT_EQ(session.find("pieces[1]"), level->pieces[1]);
    EXPECT_EQ(session.find("toolDot"), level->toolDot);
    EXPECT_FALSE(level->pieces[1]->isVisible());
    EXPECT_EQ(level->pieces[1]->opacity(), 80);
    // The row's own scale of 0.5 is multiplied by the design scale, not used in its place.
    EXPECT_FLOAT_EQ(level->pieces[1]->scaleX(), 0.5f * level->designScaleX);
    EXPECT_EQ(level->pieces[2]->anchor(), engine::Vec2(0, 0));
    EXPECT_EQ(designPosition(level->pieces[2]), engine::Vec2(600, 500));
    EXPECT_EQ(level->parked->position(), engine::Vec2(5000, 5000)) << "a layer point, unscaled";
    EXPECT_EQ(level->toolDot->zOrder(), -1);
    // Equal z draws in the rows' order.
    const auto& kids = level->children();
    // Gives a child's place in the list; a lower place means it was added earlier.
    auto at = [&](const engine::Node* n) { return std::find(kids.begin(), kids.end(), n); };
    EXPECT_LT(at(level->pieces[0]), at(level->pieces[1]));
    EXPECT_LT(at(level->pieces[2]), at(level->parked));
}

}  // namespace
}  // namespace kit_test
