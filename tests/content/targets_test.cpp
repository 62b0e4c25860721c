// How far from each tap and drop target of levels 1 and 3 a child's finger may be and still hit
// it: a tap is the touch in the target's box; a drop is the box of what the finger carries (a tool,
// its hit dot, a piece's dot) meeting the target's. Both are read off the level as it is built on
// the content pack at 1024 x 768, where design units and the level's are one, with the target at
// its design point in play, and every target forgives at least about 15 units each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "app/screen_table.h"
#include "content/level_case.h"
#include "engine/sprite.h"

namespace {

using game::ScreenId;

struct TargetCase {
    ScreenId level;
    const char* what;
    const char* carried;  // null: a tap
    const char* target;
    engine::Vec2 at;              // the target's design point while it is played
    float halfWidth, halfHeight;  // how far off the target the finger's work still hits
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.what;
}

// The least a target forgives either way: about a child's fingertip's half-width.
constexpr float kLeastForgiven = 15.0f;

// clang-format off
const TargetCase kTargets[] = {
    // Level 1: the poolside's taps.
    {ScreenId::Level1, "the broken chair",             nullptr,          "brokenChair",      {227, 533},         75,    120},
    {ScreenId::Level1, "the pool wall",                nullptr,          "poolTapDot",       {525, 240},         24,    24},
    {ScreenId::Level1, "the broken speaker",           nullptr,          "brokenSpeaker",    {763.59f, 523.77f}, 40,    65},
    {ScreenId::Level1, "the hose",                     nullptr,          "hosePanel",        {926.30f, 350.88f}, 60,    75},
    // The chair popup.
    {ScreenId::Level1, "the saw on the cut",           "saw",            "cutMarker",        {428, 447},         119,   56},
    {ScreenId::Level1, "the new leg's slot",           "legDot",         "legSlotDot",       {428, 333},         48,    48},
    {ScreenId::Level1, "the nail's place",             "nails[0]",       "nails[1]",         {422, 496},         64,    24},
    {ScreenId::Level1, "the hammer",                   nullptr,          "hammer",           {525, 465},         45,    55},
    {ScreenId::Level1, "the chair popup's close",      nullptr,          "chairCloseButton", {795, 624},         32.4f, 32.4f},
    // The pool popup: the drill's bit on a broken tile, the new pieces' dots on their slots.
    {ScreenId::Level1, "broken tile 1 under the bit",  "drillDot",       "brokenTiles[1]",   {332.30f, 444.90f}, 44,    44},
    {ScreenId::Level1, "broken tile 11 under the bit", "drillDot",       "brokenTiles[11]",  {713.67f, 483.84f}, 44,    44},
    {ScreenId::Level1, "tile piece 1's slot",          "pieceDots[1]",   "pieceSlotDots[1]", {357.26f, 374.02f}, 48,    48},
    {ScreenId::Level1, "tile piece 4's slot",          "pieceDots[4]",   "pieceSlotDots[4]", {713.67f, 483.84f}, 48,    48},
    {ScreenId::Level1, "the pool popup's close",       nullptr,          "popupCloseButton", {795, 624},         32.4f, 32.4f},
    // The speaker popup: the screwdriver's tip on a hole and on a screw, a wire's end.
    {ScreenId::Level1, "screw 1's hole",               "screwdriverDot", "screwDots[1]",     {381.22f, 527.76f}, 33.6f,    33.6f},
    {ScreenId::Level1, "screw 4's hole",               "screwdriverDot", "screwDots[4]",     {380.22f, 223.26f}, 33.6f,    33.6f},
    {ScreenId::Level1, "screw 1, screwed in",          "screwdriverDot", "screws[1]",        {381.22f, 527.76f}, 24.6f,    24.6f},
    {ScreenId::Level1, "the red wire's first end",     nullptr,          "cutWires[red1]",   {377.22f, 447.90f}, 35,    16},
    // Level 3: the panel's icons, the pickers' jaws on what they take and where they drop it.
    {ScreenId::Level3, "the laundry picker's icon",    nullptr,          "laundryThumb",     {70, 474},          45,    45},
    {ScreenId::Level3, "towel 1 in the jaws",          "laundryDot",     "towels[1]",        {357, 436},         59.6f,    39.6f},
    {ScreenId::Level3, "the laundry basket",           "laundryDot",     "laundryBasket",    {910, 490},         89.6f,    79.6f},
    {ScreenId::Level3, "trash 2 in the jaws",          "garbageDot",     "trashItems[2]",    {308, 143},         44.6f,    39.6f},
    {ScreenId::Level3, "the garbage can's mouth",      "garbageDot",     "garbageCanDot",    {926, 526},         21.6f,    21.6f},
    // The net's icon, the trimmer's dot on a twig, the sponge on algae, the broom's dot on dirt.
    {ScreenId::Level3, "the net's icon",               nullptr,          "netThumb",         {70, 474},          50,    50},
    {ScreenId::Level3, "twig 1 under the trimmer",     "trimmerDot",     "treeCuts[1]",      {281, 606},         31.6f,    31.6f},
    {ScreenId::Level3, "algae 1 under the sponge",     "sponge",         "algae[1]",         {228, 401},         95,    65},
    {ScreenId::Level3, "dirt 1 under the broom",       "broomDot",       "dirtPatches[1]",   {240, 450},         59.6f,    39.6f},
};
// clang-format on

using TargetTest = content_test::LevelCaseTest<TargetCase>;

// What a child can count on: the least the target forgives over a second, through any pulse.
TEST_P(TargetTest, ForgivesAFingerThatFarOffAndAtLeastAFingertip) {
    const TargetCase& c = GetParam();
    engine::Node* target = session.find(c.target);
    ASSERT_NE(target, nullptr) << c.target;
    target->setPosition(c.at);  // a design point, at 1024 x 768
    const engine::Node* carried = c.carried ? session.find(c.carried) : nullptr;
    ASSERT_TRUE(carried || !c.carried) << c.carried;
    const engine::Node* space = target->parent();
    float halfWidth = 1e9f, halfHeight = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        session.frames(1);
        const engine::Size box = target->boundingBoxIn(space).size;
        const engine::Size held = carried ? carried->boundingBoxIn(space).size : engine::Size{};
        halfWidth = std::min(halfWidth, (box.width + held.width) / 2);
        halfHeight = std::min(halfHeight, (box.height + held.height) / 2);
    }
    EXPECT_NEAR(halfWidth, c.halfWidth, 0.5f);
    EXPECT_NEAR(halfHeight, c.halfHeight, 0.5f);
    EXPECT_GE(halfWidth, kLeastForgiven);
    EXPECT_GE(halfHeight, kLeastForgiven);
}

INSTANTIATE_TEST_SUITE_P(LevelsOneAndThree, TargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
