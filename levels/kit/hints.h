// What shows a child where to touch next: hint hands that bob between two points, and icons or
// buttons that pulse.
#pragma once

#include "app/screen.h"

namespace game::kit {

// Forever: a move to `to` in `seconds`, then a move to `back` in `seconds` (design points).
void bob(const Screen& screen, engine::Node* hand, engine::Vec2 to, engine::Vec2 back,
         float seconds);

// Forever: a scale to k times the design scale in `seconds`, then back to the design scale in
// `seconds`.
void pulse(const Screen& screen, engine::Node* node, float k, float seconds);
// Stops a pulse (and whatever else the node runs) and puts the node back at the design scale, so
// that it never stays shrunk part-way through a beat.
void stopPulse(const Screen& screen, engine::Node* node);

}  // namespace game::kit
