// Every hint hand points inside the box of what it shows a child to touch, all the way through its
// bob: its fingertip, found on the hand's own picture, lies in that box at every frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "content/level_case.h"
#include "engine/sprite.h"

namespace {

using engine::Vec2;
using game::ScreenId;

enum class Points { Left, Right, Down };

// The fingertip of a hand picture in its node's own space: the opaque pixel furthest the way it
// points, in the middle of the opaque pixels of that column or row.
Vec2 fingertipOf(const engine::Sprite& hand, Points points) {
    const engine::Image* image = hand.image();
    if (!image || image->empty()) return {};
    const std::vector<uint8_t>& px = image->pixels();
    const int w = image->width(), h = image->height();
    auto opaque = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 128; };
    const bool alongX = points != Points::Down;
    const int outer = alongX ? w : h, inner = alongX ? h : w;
    for (int k = 0; k < outer; ++k) {
        const int line = points == Points::Left ? k : outer - 1 - k;
        float sum = 0;
        int count = 0;
        for (int j = 0; j < inner; ++j) {
            if (alongX ? opaque(line, j) : opaque(j, line)) {
                sum += j;
                ++count;
            }
        }
        if (count == 0) continue;
        const float across = sum / count + 0.5f;
        const float tip = line + 0.5f;
        // Rows count from the top, the node's space from the bottom.
        return alongX ? Vec2{tip, static_cast<float>(h) - across}
                      : Vec2{across, static_cast<float>(h) - tip};
    }
    return {};
}

struct HandCase {
    ScreenId level;
    const char* hand;
    Points points;
    const char* target;  // the node whose box the hand shows
    // Where the target stands when its hand shows, if it moves there first (a design point, which
    // is its position at 1024 x 768).
    std::optional<Vec2> targetAt = std::nullopt;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.hand << " on " << c.target;
}

// clang-format off
const HandCase kHands[] = {
    {ScreenId::Level1, "chairHand",     Points::Left,  "brokenChair"},
    {ScreenId::Level1, "poolHand",      Points::Down,  "poolTapDot"},
    {ScreenId::Level1, "speakerHand",   Points::Right, "brokenSpeaker"},
    {ScreenId::Level1, "hoseHand",      Points::Down,  "hosePanel",    Vec2{926.30f, 350.88f}},
    {ScreenId::Level1, "hammerHand",    Points::Down,  "hammer",       Vec2{525, 465}},
    {ScreenId::Level2, "hintHand",      Points::Left,  "polishTool",   Vec2{65.73539f, 555.693176f}},
    {ScreenId::Level3, "towelHands[1]", Points::Down,  "towels[1]"},
    {ScreenId::Level3, "towelHands[2]", Points::Down,  "towels[2]"},
    {ScreenId::Level3, "towelHands[3]", Points::Down,  "towels[3]"},
    {ScreenId::Level3, "towelHands[4]", Points::Down,  "towels[4]"},
    {ScreenId::Level3, "trashHands[1]", Points::Down,  "trashItems[1]"},
    {ScreenId::Level3, "trashHands[2]", Points::Down,  "trashItems[2]"},
    {ScreenId::Level3, "trashHands[3]", Points::Down,  "trashItems[3]"},
    {ScreenId::Level3, "trashHands[4]", Points::Down,  "trashItems[4]"},
    {ScreenId::Level3, "trashHands[5]", Points::Down,  "trashItems[5]"},
    {ScreenId::Level3, "treeHands[1]",  Points::Right, "treeCuts[1]"},
    {ScreenId::Level3, "treeHands[2]",  Points::Left,  "treeCuts[4]"},
    {ScreenId::Level3, "treeHands[3]",  Points::Left,  "treeCuts[6]"},
    {ScreenId::Level3, "algaeHands[1]", Points::Down,  "algae[1]"},
    {ScreenId::Level3, "algaeHands[2]", Points::Down,  "algae[2]"},
    {ScreenId::Level3, "algaeHands[3]", Points::Down,  "algae[3]"},
    {ScreenId::Level3, "algaeHands[4]", Points::Down,  "algae[4]"},
    {ScreenId::Level3, "dirtHands[1]",  Points::Down,  "dirtPatches[1]"},
    {ScreenId::Level3, "dirtHands[2]",  Points::Down,  "dirtPatches[2]"},
    {ScreenId::Level3, "dirtHands[3]",  Points::Down,  "dirtPatches[3]"},
};
// clang-format on

using HintHandTest = content_test::LevelCaseTest<HandCase>;

TEST_P(HintHandTest, PointsInsideTheBoxOfWhatItShowsThroughItsWholeBob) {
    const HandCase& c = GetParam();
    auto* hand = session.find<engine::Sprite>(c.hand);
    engine::Node* target = session.find(c.target);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(target, nullptr);
    const engine::Node* space = hand->parent();
    if (c.targetAt) target->setPosition(*c.targetAt);
    const Vec2 tip = fingertipOf(*hand, c.points);
    float worstOut = 0;
    Vec2 worstAt;
    for (int frame = 0; frame < 150; ++frame) {
        session.frames(1);
        const Vec2 at = hand->nodeToParent().apply(tip);
        const engine::Rect box = target->boundingBoxIn(space);
        const float out = std::max(
            {box.minX() - at.x, at.x - box.maxX(), box.minY() - at.y, at.y - box.maxY(), 0.0f});
        if (out > worstOut) {
            worstOut = out;
            worstAt = at;
        }
    }
    EXPECT_EQ(worstOut, 0.0f) << "the fingertip strays " << worstOut << " units outside, at ("
                              << worstAt.x << ", " << worstAt.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintHandTest, ::testing::ValuesIn(kHands), [](const auto& info) {
    std::string name = info.param.hand;
    for (char& ch : name)
        if (ch == '[' || ch == ']') ch = '_';
    return name;
});

}  // namespace
