// Every place a child touches in the game: the taps and the drops of every screen, each with the
// design point where it stands while it is played and how far off it the finger's work still
// hits as the game lays it out on its own pictures. A tap hits when the touch is in the target's
// box; a drop when the box of what the finger carries (a tool, its hit dot, a piece's dot) meets
// the target's. Both depend on the pictures' sizes, which is why a content pack is measured
// against this table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "engine/geometry.h"

namespace game {

// Where a drag begins: the design point where the finger picks the carried thing up, and where
// the carried box then stands from the finger, in design units (as the level's drag puts it).
struct DragStart {
    engine::Vec2 finger;
    engine::Vec2 offset;
};

struct TouchTarget {
    ScreenId screen;
    const char* what;
    const char* carried;  // null: a tap
    const char* target;   // a node name; with `family`, the family's member name
    // The target's design point while it is played, where it moves there first (at 1024 x 768 a
    // design point is its position); none: it is measured where the screen puts it.
    std::optional<engine::Vec2> at;
    // How far off the target the finger's work still hits either way, as laid out at 1024 x 768
    // on the game's own pictures: half the target's box, plus half the carried box for a drop.
    engine::Size forgives;
    std::optional<DragStart> drag = std::nullopt;
    // Items target[1] to target[family] alike, each measured; 0: the one node `target`.
    int family = 0;
};

// Every target, screen by screen.
const std::vector<TouchTarget>& touchTargets();

// The node names a row stands for: its target, or each member of its family.
std::vector<std::string> targetNodes(const TouchTarget& row);

// The width of a fingertip on the design canvas, against which targets are judged: what a
// target's box should hold either way, so that a touch anywhere under the finger hits it.
constexpr float kFingertip = 48.0f;

}  // namespace game
