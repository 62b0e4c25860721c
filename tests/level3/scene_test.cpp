// Level 3 as it is entered: every sprite in its building order, where it stands, how the tools
// start, and the state before the first touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

// Compares a newly entered level with lists and tables of expected values. Sprite names such as
// "towels[1]" are the common key: a test passes one to the fixture's sprite() and reads place,
// scale, z, visibility or running actions off the node it gets. The full list of names serves the
// order check, while shorter tables pick samples for the slower or more detailed checks. Tests
// that depend on scaling use a wide-screen fixture and the rest use the plain one. GoogleTest
// builds a new fixture for each test, so the touches made in the last two cannot disturb the
// others.
std::vector<std::string> numbered(const std::string& member, int count) {
    std::vector<std::string> names;
    // Counting starts at 1 to match the level's own indices: numbered("leaves", 2) gives
    // "leaves[1]" and "leaves[2]".
    for (int k = 1; k <= count; ++k)
        names.push_back(member + "[" + std::to_string(k) + "]");
    return names;
}

// The game's building order, which decides the drawing order among equal z.
std::vector<std::string> buildingOrder() {
    // The order of this list is itself the expected result, so a sprite added to the level has to
    // be entered at the point where it is built, not at the end.
    std::vector<std::string> order = {
        "background", "toolPanel",     "laundryThumb",  "laundryPicker",
        "laundryDot", "laundryBasket", "garbageThumb",  "garbagePicker",
        "garbageDot", "garbageCan",    "garbageCanDot", "netThumb",
        "net"};
    const auto append = [&order](const std::vector<std::string>& names) {
        order.insert(order.end(), names.begin(), names.end());
    };
    append(numbered("towels", 4));
    append(numbered("towelHands", 4));
    append(numbered("trashItems", 5));
    append(numbered("trashHands", 5));
    append(numbered("leaves", 4));
    append({"sweepingBroom", "trimmerThumb", "trimmer", "trimmerDot"});
    // Trees are not grouped by kind like the towels or leaves: tree k is followed at once by its
    // two cuts, 2k-1 and 2k, so tree 3 comes before cuts 5 and 6.
    append({"trees[1]", "treeCuts[1]", "treeCuts[2]", "trees[2]", "treeCuts[3]", "treeCuts[4]",
            "trees[3]", "treeCuts[5]", "treeCuts[6]"});
    append(numbered("treeHands", 3));
    append({"spongeThumb", "sponge"});
    append(numbered("algae", 4));
    append(numbered("algaeHands", 4));
    append({"broomThumb", "broom", "broomDot"});
    append(numbered("dirtPatches", 3));
    append(numbered("dirtHands", 3));
    return order;
}

TEST_F(GardenTest, EverySpriteIsBuiltInTheGamesOrderAndDrawnByZ) {
    const std::vector<std::string> built = buildingOrder();
    // Guards the list itself, so that a name dropped from it cannot go unnoticed: 13 single
    // sprites to start with, 22 for towels, trash and leaves, 4 for the sweeping broom and
    // trimmer, 14 for the trees, 10 for the sponge and algae, and 7 for the broom and dirt.
    ASSERT_EQ(built.size(), 70u);
    std::vector<const engine::Node*> nodes;
    for (const std::string& name : built) {
        const engine::Node* node = sprite(name);
        ASSERT_NE(node, nullptr) << name;
        // Each must be a direct child of the level, because children() below lists only that one
        // layer and z is compared among siblings.
        EXPECT_EQ(node->parent(), level) << name;
        nodes.push_back(node);
    }
    // Drawn by z, and in building order where z is equal.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](auto* a, auto* b) { return a->zOrder() < b->zOrder(); });
    // The stable sort keeps ties in list order: the basket and the can, both at z 4, stay in that
    // order, and the dots at z -1 move ahead of the background at 0.
    std::vector<std::string> expected, drawn;
    for (const engine::Node* n : nodes)
        expected.push_back(n->name());
    // The level has other children too, such as its buttons, so names not in the list are skipped.
    // What remains must match in full, so a listed sprite that is missing, doubled or out of order
    // fails here.
    for (const engine::Node* child : level->children())
        if (std::find(built.begin(), built.end(), child->name()) != built.end())
            drawn.push_back(child->name());
    EXPECT_EQ(drawn, expected);
}

struct SpriteCase {
    const char* name;
    const char* picture;
    Vec2 at;
    int z;
    // Means the visible flag, not being on screen: the basket at x 1500 and the net icon at x -70
    // are outside the 1024-wide design area and still have true here.
    bool shown;
    // Hint hands bob and the laundry icon pulses from the start: where they were built, and
    // at what scale, is seen elsewhere.
    bool still = true;
};
// Stands for still = false in the last column of the table. Rows that leave the column out get the
// default, true.
constexpr bool kMoving = false;

// One or two of each kind; the build order test above covers the names of all.
// clang-format off
const SpriteCase kSprites[] = {
    {"background",     "level_3_bg.png",          {512, 384},             0,  true},
    {"toolPanel",      "categories_panel.png",    {71.72554f, 365.031525f}, 3, true},
    {"laundryThumb",   "laundryPicker_thumb.png", {70, 474},              20, true,  kMoving},
    {"laundryPicker",  "laundryPicker_open.png",  {70, 474},              20, false},
    {"garbageThumb",   "garbagePicker_thumb.png", {70, 254},              20, true},
    {"garbagePicker",  "garbagePicker_open.png",  {70, 254},              20, false},
    {"netThumb",       "net_thumb.png",           {-70, 474},             20, true},
    {"net",            "net_empty.png",           {70, 474},              20, false},
    {"trimmerThumb",   "treeTrimmer_thumb.png",   {-70, 254},             20, true},
    {"trimmer",        "treeTrimmer_open.png",    {70, 254},              20, false},
    {"spongeThumb",    "sponge_thumb.png",        {-70, 474},             20, true},
    {"sponge",         "sponge_dirty.png",        {70, 474},              20, false},
    {"broomThumb",     "broom_thumb.png",         {-70, 254},             20, true},
    {"broom",          "broom.png",               {70, 254},              20, false},
    {"laundryBasket",  "laundryBasket.png",       {1500, 490},            4,  true},
    {"garbageCan",     "garbageCan.png",          {1500, 490},            4,  true},
    {"sweepingBroom",  "broom.png",               {1500, 427},            15, true},
    {"towels[1]",      "dirtyTowel_1.png",        {357, 436},             5,  true},
    {"towels[4]",      "dirtyTowel_4.png",        {440, 507},             5,  true},
    {"trashItems[3]",  "trash_3.png",             {546, 451},             5,  true},
    {"leaves[2]",      "leaves_2.png",            {572, 239},             5,  true},
    {"trees[2]",       "tree2.png",               {471, 663},             6,  true},
    {"treeCuts[6]",    "tree3_Cut_2.png",         {777, 605},             5,  true},
    {"algae[4]",       "algae_4.png",             {408, 150},             5,  true},
    {"dirtPatches[3]", "dirt_1.png",              {600, 504},             5,  true},
    {"towelHands[1]",  "Down_Hand.png",           {330, 534},             10, false, kMoving},
    {"treeHands[1]",   "Right_Hand.png",          {220, 590},             10, false, kMoving},
    {"treeHands[3]",   "Left_Hand.png",           {847, 602},             10, false, kMoving},
    {"dirtHands[2]",   "Down_Hand.png",           {325, 606},             10, false, kMoving},
};
// clang-format on

class GardenOnAWideScreen : public GardenTest {
  protected:
    // At the design width of 1024 the horizontal scale would be 1 and a sprite that was never
    // scaled would pass. Here it is 1366 / 1024, about 1.334.
    GardenOnAWideScreen() : GardenTest({1366.0f, 768.0f}) {}
};

TEST_F(GardenOnAWideScreen, SpritesStandAtTheirDesignPointsAtDesignScale) {
    ASSERT_FLOAT_EQ(level->designScaleX, 1366.0f / 1024.0f);
    for (const SpriteCase& c : kSprites) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = sprite(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->picture(), c.picture);
        EXPECT_EQ(s->zOrder(), c.z);
        EXPECT_EQ(s->isVisible(), c.shown);
        // A bobbing hand has no fixed place and a pulsing icon no fixed scale, so such rows stop
        // here, with picture, z and visibility already checked.
        if (!c.still) continue;
        expectAt(designPosition(s), c.at, "where it stands");
        EXPECT_FLOAT_EQ(s->scaleX(), level->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), level->designScaleY);
    }
}

// The hit dots lie under the background, far off in the level's own units, until their tools
// are dragged; the can's marker waits with the can.
TEST_F(GardenOnAWideScreen, HitDotsAreSmallUnseenAndParked) {
    for (const char* name : {"laundryDot", "garbageDot", "trimmerDot", "broomDot"}) {
        SCOPED_TRACE(name);
        engine::Sprite* dot = sprite(name);
        EXPECT_EQ(dot->picture(), "dott_sprite.png");
        // Read with position(), not designPosition(), because the parking spot is the same number
        // on every screen size. The scale below does follow the screen: 0.4 * 1.334 is about
        // 0.534.
        EXPECT_EQ(dot->position(), (Vec2{10000.0f, 10000.0f}));
        EXPECT_EQ(dot->zOrder(), -1);
        EXPECT_FLOAT_EQ(dot->scaleX(), 0.4f * level->designScaleX);
        EXPECT_FLOAT_EQ(dot->scaleY(), 0.4f * level->designScaleY);
    }
    engine::Sprite* marker = sprite("garbageCanDot");
    EXPECT_EQ(marker->picture(), "dott_sprite.png");
    // The can is built at {1500, 490}, so its marker starts 36 further up at the same x.
    expectAt(designPosition(marker), {1500, 526}, "marker");
    EXPECT_EQ(marker->zOrder(), -1);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FLOAT_EQ(marker->scaleX(), 0.5f * level->designScaleX);
}

TEST_F(GardenTest, TheNetHangsFromItsHoopsCornerAtAnAngle) {
    engine::Sprite* net = sprite("net");
    // With the anchor at {1, 1}, the net's position is that of its top right corner, and it turns
    // about that corner. The scooping tests rely on this when they expect the position to be the
    // corner at the leaf.
    EXPECT_EQ(net->anchor(), (Vec2{1.0f, 1.0f}));
    // This is the resting angle that a scoop starts from and returns to: a tap adds 320 at once,
    // which makes 370.
    EXPECT_FLOAT_EQ(net->rotation(), 50.0f);
}

// The order of the two points does not matter to the check, which takes the smaller and larger
// value on each axis.
struct BobCase {
    const char* hand;
    Vec2 first;
    Vec2 second;
};

// Hidden, the hands already bob, forever: 0.3 s to the first point, 0.3 s to the second.
TEST_F(GardenTest, HintHandsBobBetweenTheirTwoPointsFromTheStart) {
    const BobCase hands[] = {
        {"towelHands[2]", {648, 529}, {648, 539}}, {"trashHands[3]", {542, 530}, {542, 520}},
        {"treeHands[2]", {558, 594}, {568, 594}},  {"algaeHands[4]", {400, 230}, {400, 220}},
        {"dirtHands[1]", {233, 543}, {233, 530}},
    };
    struct Range {
        // Starts inside out, low above and high below any real coordinate, so the first frame
        // sampled sets both.
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    };
    std::vector<Range> ranges(std::size(hands));
    // Past the first round, where trash hand 3 still comes from its start point.
    session.seconds(0.6f);
    // A 0.3 s leg is 18 frames, so 72 frames cover four legs, two full rounds, and each hand
    // reaches both ends wherever in its round the sampling began.
    for (int frame = 0; frame < 72; ++frame) {
        session.frames(1);
        for (size_t i = 0; i < std::size(hands); ++i) {
            const Vec2 at = designPosition(sprite(hands[i].hand));
            ranges[i].low = {std::min(ranges[i].low.x, at.x), std::min(ranges[i].low.y, at.y)};
            ranges[i].high = {std::max(ranges[i].high.x, at.x), std::max(ranges[i].high.y, at.y)};
        }
    }
    for (size_t i = 0; i < std::size(hands); ++i) {
        const BobCase& c = hands[i];
        SCOPED_TRACE(c.hand);
        EXPECT_FALSE(sprite(c.hand)->isVisible());
        // Between the two points, and at each of them within a frame's move.
        const float step =
            (std::abs(c.first.x - c.second.x) + std::abs(c.first.y - c.second.y)) / 18.0f + 1e-3f;
        // A frame may fall just short of an end point, so one frame's travel is allowed: 10 / 18,
        // about 0.56, for most hands and 13 / 18, about 0.72, for dirt hand 1. Adding the x and y
        // distances is exact because each hand moves along one axis only. The check works both
        // ways, so a hand that overshoots fails as well.
        EXPECT_NEAR(ranges[i].low.x, std::min(c.first.x, c.second.x), step);
        EXPECT_NEAR(ranges[i].high.x, std::max(c.first.x, c.second.x), step);
        EXPECT_NEAR(ranges[i].low.y, std::min(c.first.y, c.second.y), step);
        EXPECT_NEAR(ranges[i].high.y, std::max(c.first.y, c.second.y), step);
    }
}

TEST_F(GardenTest, OnlyTheLaundryStepIsArmedAndNothingIsDone) {
    const game::PoolCleaningState& state = level->state();
    EXPECT_EQ(state.activeTool, 0);
    EXPECT_TRUE(state.laundryEnabled);
    EXPECT_FALSE(state.garbageEnabled);
    // Goes over the whole array, including slot 0, which the leaves, numbered from 1, do not use.
    for (bool step : state.netStepEnabled)
        EXPECT_FALSE(step);
    EXPECT_FALSE(state.trimmerEnabled);
    EXPECT_FALSE(state.spongeEnabled);
    EXPECT_FALSE(state.broomEnabled);
    // Takes any of the flag arrays, whatever its length. A finished item holds 1, so a single one
    // fails the check.
    const auto allZero = [](const auto& flags) {
        return std::all_of(flags.begin(), flags.end(), [](int f) { return f == 0; });
    };
    EXPECT_TRUE(allZero(state.towelDone));
    EXPECT_TRUE(allZero(state.trashDone));
    EXPECT_TRUE(allZero(state.cutDone));
    EXPECT_TRUE(allZero(state.algaeDone));
    EXPECT_TRUE(allZero(state.dirtDone));
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_EQ(level->rubbingSound().scrubSoundId(), 0u);
}

// The laundry icon pulses from the start (0.9 of the design scale after 0.4 s); the garbage
// icon stands still, and a touch on it does nothing until the towels are in the basket.
TEST_F(GardenTest, OnlyTheLaundryIconPulsesAndAnswers) {
    engine::Sprite* laundry = sprite("laundryThumb");
    engine::Sprite* garbage = sprite("garbageThumb");
    EXPECT_GT(laundry->runningActionCount(), 0u);
    EXPECT_EQ(garbage->runningActionCount(), 0u);

    // A whole drag, not just a tap, since the pickers are worked by dragging.
    session.down(kLowerSlot);
    session.move({500, 300});
    session.up({500, 300});
    // Gives a can wrongly set moving time to leave x 1500, so that the place check below would
    // notice it.
    session.seconds(0.6f);
    EXPECT_EQ(level->state().activeTool, 0);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(garbage->isVisible());
    expectAt(designPosition(sprite("garbageCan")), {1500, 490}, "the can stays away");
    EXPECT_FALSE(sprite("garbagePicker")->isVisible());
}

// The column at the right edge; its next button, and the popup's, lead to the lounge.
TEST_F(GardenTest, TheColumnStandsAtTheRightEdgeAndNextLeadsToTheLounge) {
    ASSERT_NE(level->settingsButton, nullptr);
    ASSERT_NE(level->nextButton, nullptr);
    expectAt(designPosition(level->settingsButton), {940, 650}, "settings");
    EXPECT_TRUE(level->frameSettings().completionPopup);
    session.tap({940, 650});
    // The column needs time to open after the settings tap before its next button can be pressed
    // at {940, 350}.
    session.seconds(0.6f);
    session.tap({940, 350});
    session.finishScreenChange();
    // From here the test asks the session for the current screen, because level still points to
    // the one that was left.
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_4");
}

}  // namespace
}  // namespace level3_test
