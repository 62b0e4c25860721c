/*
 * Pairs each hint hand with the node it points at, and works out from a hand's picture where its
 * fingertip lies. A row's pointing side is what fingertipOf needs beside the picture: it picks the
 * edge the scan starts from, so a row with the wrong side would yield a point at the wrong end of
 * the hand.
 */
#include "game/hint_hands.h"

#include <cstdint>

namespace game {

using engine::Vec2;

// Built on the first call and kept for the rest of the process, so the reference stays valid. Hand
// and target numbers need not match: treeHands[2] shows treeCuts[4].
const std::vector<HintHand>& hintHands() {
    // clang-format off
    static const std::vector<HintHand> kHands = {
        {ScreenId::Level1, "chairHand",     HandPoints::Left,  "brokenChair"},
        {ScreenId::Level1, "poolHand",      HandPoints::Down,  "poolTapDot"},
        {ScreenId::Level1, "speakerHand",   HandPoints::Right, "brokenSpeaker"},
        {ScreenId::Level1, "hoseHand",      HandPoints::Down,  "hosePanel",    Vec2{926.30f, 350.88f}},
        {ScreenId::Level1, "hammerHand",    HandPoints::Down,  "hammer",       Vec2{525, 465}},
        {ScreenId::Level2, "hintHand",      HandPoints::Left,  "polishTool",   Vec2{65.73539f, 555.693176f}},
        {ScreenId::Level3, "towelHands[1]", HandPoints::Down,  "towels[1]"},
        {ScreenId::Level3, "towelHands[2]", HandPoints::Down,  "towels[2]"},
        {ScreenId::Level3, "towelHands[3]", HandPoints::Down,  "towels[3]"},
        {ScreenId::Level3, "towelHands[4]", HandPoints::Down,  "towels[4]"},
        {ScreenId::Level3, "trashHands[1]", HandPoints::Down,  "trashItems[1]"},
        {ScreenId::Level3, "trashHands[2]", HandPoints::Down,  "trashItems[2]"},
        {ScreenId::Level3, "trashHands[3]", HandPoints::Down,  "trashItems[3]"},
        {ScreenId::Level3, "trashHands[4]", HandPoints::Down,  "trashItems[4]"},
        {ScreenId::Level3, "trashHands[5]", HandPoints::Down,  "trashItems[5]"},
        {ScreenId::Level3, "treeHands[1]",  HandPoints::Right, "treeCuts[1]"},
        {ScreenId::Level3, "treeHands[2]",  HandPoints::Left,  "treeCuts[4]"},
        {ScreenId::Level3, "treeHands[3]",  HandPoints::Left,  "treeCuts[6]"},
        {ScreenId::Level3, "algaeHands[1]", HandPoints::Down,  "algae[1]"},
        {ScreenId::Level3, "algaeHands[2]", HandPoints::Down,  "algae[2]"},
        {ScreenId::Level3, "algaeHands[3]", HandPoints::Down,  "algae[3]"},
        {ScreenId::Level3, "algaeHands[4]", HandPoints::Down,  "algae[4]"},
        {ScreenId::Level3, "dirtHands[1]",  HandPoints::Down,  "dirtPatches[1]"},
        {ScreenId::Level3, "dirtHands[2]",  HandPoints::Down,  "dirtPatches[2]"},
        {ScreenId::Level3, "dirtHands[3]",  HandPoints::Down,  "dirtPatches[3]"},
    };
    // clang-format on
    return kHands;
}

std::optional<Vec2> fingertipOf(const engine::Image& image, HandPoints points) {
    if (image.empty()) return std::nullopt;
    const std::vector<uint8_t>& px = image.pixels();
    const int w = image.width(), h = image.height();
    // A buffer shorter than four bytes a pixel would send the reads below past its end, so it
    // gives no fingertip.
    if (px.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return std::nullopt;
    // Alpha is the fourth byte of a pixel; 128 or less counts as clear, so a faint edge cannot
    // pass for the finger.
    auto opaque = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 128; };
    const bool alongX = points != HandPoints::Down;
    const int outer = alongX ? w : h, inner = alongX ? h : w;
    for (int k = 0; k < outer; ++k) {
        // Left starts at column 0, Right at column w - 1, Down at row h - 1; the first line with
        // an opaque pixel wins.
        const int line = points == HandPoints::Left ? k : outer - 1 - k;
        float sum = 0;
        int count = 0;
        for (int j = 0; j < inner; ++j) {
            if (alongX ? opaque(line, j) : opaque(j, line)) {
                sum += static_cast<float>(j);
                ++count;
            }
        }
        if (count == 0) continue;
        // The half moves from a pixel's index to its centre. Pointing Down in a picture 20 high,
        // with columns 4 to 6 opaque in row 19, across is 15 / 3 + 0.5 = 5.5, tip is 19.5, and the
        // result is (5.5, 0.5).
        const float across = sum / static_cast<float>(count) + 0.5f;
        const float tip = static_cast<float>(line) + 0.5f;
        // Rows count from the top, the node's space from the bottom.
        return alongX ? Vec2{tip, static_cast<float>(h) - across}
                      : Vec2{across, static_cast<float>(h) - tip};
    }
    return std::nullopt;
}

}  // namespace game
