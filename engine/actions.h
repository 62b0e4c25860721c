// The timed actions the game builds: moves, scales, turns, fades, animations, and the sequences,
// spawns and repeats that combine them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// A run of pictures shown one after another on a sprite.
struct Animation {
    std::vector<std::string> frames;
    float delayPerFrame = 0.1f;
    int loops = 1;
};

namespace act {

IntervalPtr moveTo(float seconds, Vec2 target);
IntervalPtr scaleTo(float seconds, float scale);
IntervalPtr scaleTo(float seconds, float sx, float sy);
// Turns to an absolute angle the shorter way round.
IntervalPtr rotateTo(float seconds, float degrees);
IntervalPtr rotateBy(float seconds, float degrees);
IntervalPtr fadeIn(float seconds);
IntervalPtr fadeOut(float seconds);
IntervalPtr fadeTo(float seconds, int opacity);
IntervalPtr delay(float seconds);
IntervalPtr animate(const Animation& animation);
// Runs `fn` once, at once.
IntervalPtr call(std::function<void()> fn);
IntervalPtr show();
IntervalPtr hide();

// Falls onto the end value with decaying bounces.
IntervalPtr bounceOut(IntervalPtr inner);
float bounceOutCurve(float t);

IntervalPtr sequence(std::vector<IntervalPtr> steps);
IntervalPtr spawn(std::vector<IntervalPtr> parts);
IntervalPtr repeat(IntervalPtr inner, int times);
ActionPtr repeatForever(IntervalPtr inner);

// Variadic conveniences: act::sequence(a, b, c).
template <class... A>
IntervalPtr sequence(IntervalPtr first, A&&... rest) {
    std::vector<IntervalPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
IntervalPtr spawn(IntervalPtr first, A&&... rest) {
    std::vector<IntervalPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

}  // namespace act
}  // namespace engine
