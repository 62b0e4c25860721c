// Dragging with the kit on a 16:9 screen, where design units and the screen's units differ: the
// item and its hit dot follow the touch at their offsets, a drop is two boxes meeting, and an
// item goes back to its place at once or by a move.
#include "levels/kit/drag.h"
#include "kit/kit_fixture.h"

namespace kit_test {
namespace {

struct FollowCase {
    const char* name;
    engine::Vec2 touch;  // design point
    engine::Vec2 itemOffset, dotOffset;
    engine::Vec2 itemAt, dotAt;  // design points
    bool dropsOnTarget;  // the dot's box (40 x 40) meets the target's (40 x 40 at (700, 300))
};

// clang-format off
const FollowCase kFollowCases[] = {
    {"onTheTouch",       {300, 300}, {0, 0},   {0, 0},     {300, 300}, {300, 300}, false},
    {"dotBelowLeft",     {780, 380}, {1, 1},   {-80, -80}, {781, 381}, {700, 300}, true},
    {"dotJustTouching",  {828, 390}, {20, 10}, {-80, -80}, {848, 400}, {748, 310}, true},
    {"dotJustOff",       {829, 390}, {20, 10}, {-80, -80}, {849, 400}, {749, 310}, false},
    {"itemOverTheDot",   {700, 300}, {0, 0},   {0, 100},   {700, 300}, {700, 400}, false},
};
// clang-format on

class FollowTest : public KitTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, ItemAndDotFollowAtTheirOffsetsAndTheDropIsTheBoxesMeeting) {
    const FollowCase& c = GetParam();
    session.down(c.touch);
    game::kit::follow(*level, {level->tool, c.itemOffset, level->toolDot, c.dotOffset});
    const engine::Vec2 item = designPosition(level->tool), dot = designPosition(level->toolDot);
    EXPECT_NEAR(item.x, c.itemAt.x, 0.01f);
    EXPECT_NEAR(item.y, c.itemAt.y, 0.01f);
    EXPECT_NEAR(dot.x, c.dotAt.x, 0.01f);
    EXPECT_NEAR(dot.y, c.dotAt.y, 0.01f);
    EXPECT_EQ(level->boxesMeet(level->toolDot, level->target), c.dropsOnTarget);
}

INSTANTIATE_TEST_SUITE_P(Drags, FollowTest, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, TheFirstItemInOrderThatTheBoxMeetsIsTheOneMet) {
    // pieces[0] and pieces[1] lie on each other; pieces[2] (anchored at its corner) is apart.
    session.down({400, 500});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, level->pieces), 0);
    session.move({605, 505});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, level->pieces), 2);
    session.move({100, 100});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, level->pieces), -1);
}

// Counted from 1, the same pieces are met by their numbers, and none is 0.
TEST_F(KitTest, InANumberedArrayTheFirstMetIsGivenByItsNumber) {
    game::kit::Numbered<engine::Sprite*, 3> numbered;
    for (int n = 1; n <= 3; ++n)
        numbered[n] = level->pieces[n - 1];
    session.down({400, 500});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, numbered), 1);
    session.move({605, 505});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, numbered), 3);
    session.move({100, 100});
    game::kit::follow(*level, {level->toolDot, {0, 0}});
    EXPECT_EQ(game::kit::firstMet(*level, level->toolDot, numbered), 0);
}

TEST_F(KitTest, AnItemGoesBackAtOnceOrByAMove) {
    level->tool->setPosition(level->designPoint(900, 100));
    game::kit::snapBack(*level, level->tool, {200, 200});
    EXPECT_EQ(designPosition(level->tool), engine::Vec2(200, 200));

    level->tool->setPosition(level->designPoint(900, 100));
    game::kit::slideBack(*level, level->tool, {200, 200}, 0.3f);
    session.seconds(0.15f);
    const engine::Vec2 halfway = designPosition(level->tool);
    EXPECT_NEAR(halfway.x, 550.0f, 1.0f);
    EXPECT_NEAR(halfway.y, 150.0f, 1.0f);
    session.seconds(0.2f);
    const engine::Vec2 home = designPosition(level->tool);
    EXPECT_NEAR(home.x, 200.0f, 0.01f);
    EXPECT_NEAR(home.y, 200.0f, 0.01f);
}

}  // namespace
}  // namespace kit_test
