// Dragging: a tool or a piece follows the finger at an offset and carries its hit dot along; it
// is dropped where two boxes meet, and goes back to its place at once or by a move when it is
// let go anywhere else. Offsets are in design units, places are design points, boxes are
// compared in the screen's space.
#pragma once

#include <cstddef>

#include "app/screen.h"
#include "engine/sprite.h"
#include "levels/kit/numbered.h"

namespace game::kit {

// What follows the touch: the dragged sprite at touchPoint + itemOffset and, if there is one,
// its hit dot at touchPoint + dotOffset.
struct Drag {
    engine::Node* item;
    engine::Vec2 itemOffset{};
    engine::Node* dot = nullptr;
    engine::Vec2 dotOffset{};
};

// Puts the dragged sprite and its dot where the touch is now.
void follow(const Screen& screen, const Drag& drag);

// The first of `items` (in their order) whose box meets the box of `box`, or -1.
int firstMet(const Screen& screen, const engine::Node* box, engine::Node* const* items,
             size_t count);
template <class Item, size_t N>
int firstMet(const Screen& screen, const engine::Node* box, Item* const (&items)[N]) {
    engine::Node* nodes[N];
    for (size_t i = 0; i < N; ++i)
        nodes[i] = items[i];
    return firstMet(screen, box, nodes, N);
}
// The same over an array the game counts from 1: the number of the first met, or 0.
template <class Item, size_t N>
int firstMet(const Screen& screen, const engine::Node* box, const Numbered<Item*, N>& items) {
    return firstMet(screen, box, items.items) + 1;
}

// Back to a design point: at once, or by a move of `seconds`.
void snapBack(const Screen& screen, engine::Node* item, engine::Vec2 home);
void slideBack(const Screen& screen, engine::Node* item, engine::Vec2 home, float seconds);

}  // namespace game::kit
