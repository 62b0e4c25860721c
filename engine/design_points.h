// The game's own canvas: design points (the design resolution the game set on its view) placed
// as the running scene's sprites are, and turned into the view's pixels and back. Scripts,
// tests and hosts that speak of a place on the screen use these.
#pragma once

#include "engine/app.h"

namespace engine {

// The canvas design points are given on: the design resolution the game set on its view (the
// scene's visible area itself while it has set none).
Size designCanvas(const App& app, const Scene* scene);
// A design point of the canvas, placed as the running scene's sprites are, in the view's pixels
// (the point itself when there is no view).
Vec2 designToPixels(const App& app, Vec2 design);
// The other way: where a place in the view's pixels is on the canvas, as the running scene lays
// it out.
Vec2 pixelsToDesign(const App& app, Vec2 pixels);
// Where a node stands in its parent, as a design point of the canvas in its scene's layout.
Vec2 designPointOf(const Node* node);

}  // namespace engine
