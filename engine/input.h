// Touch and key listeners. One touch at a time; listeners are served top-most first.
#pragma once

#include <functional>

#include "engine/geometry.h"

namespace engine {

struct Touch {
    // Where the touch is in the view, in pixels with y growing downwards.
    Vec2 viewLocation;
    // The same place in drawing coordinates (y up, visible size units).
    Vec2 location;
};

struct TouchListener {
    // Returning true claims the touch: its moves, end or cancel come to this listener.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // A swallowing listener that claims a touch hides it from the listeners below.
    bool swallowTouches = false;
};

enum class Key { Back, Other };

struct KeyListener {
    std::function<void(Key)> onReleased;
};

}  // namespace engine
