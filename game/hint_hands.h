// The game's hint hands: each one bobs over what it shows a child to touch, and its fingertip,
// found on the hand's own picture, should land in that thing's box all the way through its bob.
#pragma once

#include <optional>
#include <vector>

#include "app/screen_table.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace game {

enum class HandPoints { Left, Right, Down };

struct HintHand {
    ScreenId screen;
    const char* hand;
    HandPoints points;
    const char* target;  // the node whose box the hand shows
    // Where the target stands when its hand shows, if it moves there first (a design point, which
    // is its position at 1024 x 768).
    std::optional<engine::Vec2> targetAt = std::nullopt;
};

const std::vector<HintHand>& hintHands();

// The fingertip of a hand picture in its node's own space: the opaque pixel furthest the way it
// points, in the middle of the opaque pixels of that column or row. Nothing for a picture with
// no opaque pixel (or none that can be decoded).
std::optional<engine::Vec2> fingertipOf(const engine::Image& image, HandPoints points);

}  // namespace game
