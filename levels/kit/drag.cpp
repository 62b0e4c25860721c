/*
 * Places dragged nodes by the touch or at their home, converting design units to the screen's
 * before a position is set.
 */
#include "levels/kit/drag.h"

#include "engine/actions.h"

namespace game::kit {

void follow(const Screen& screen, const Drag& drag) {
    const engine::Vec2 at = screen.touchPoint;
    drag.item->setPosition(at + screen.designOffset(drag.itemOffset.x, drag.itemOffset.y));
    if (drag.dot)
        drag.dot->setPosition(at + screen.designOffset(drag.dotOffset.x, drag.dotOffset.y));
}

// The lowest index wins when several boxes meet; a count of 0 gives -1, which the Numbered
// overload turns into 0.
int firstMet(const Screen& screen, const engine::Node* box, engine::Node* const* items,
             size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (screen.boxesMeet(box, items[i])) return static_cast<int>(i);
    return -1;
}

void snapBack(const Screen& screen, engine::Node* item, engine::Vec2 home) {
    item->setPosition(screen.designPoint(home));
}

void slideBack(const Screen& screen, engine::Node* item, engine::Vec2 home, float seconds) {
    // The move only starts here; the item is still away from home when this returns.
    item->runAction(engine::act::moveTo(seconds, screen.designPoint(home)));
}

}  // namespace game::kit
