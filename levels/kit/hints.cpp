/*
 * Runs endless two-step moves and scalings on nodes, and ends a pulse cleanly.
 */
#include "levels/kit/hints.h"

#include "engine/actions.h"

namespace game::kit {

void bob(const Screen& screen, engine::Node* hand, engine::Vec2 to, engine::Vec2 back,
         float seconds) {
    hand->runAction(engine::act::repeatForever(
        engine::act::sequence(engine::act::moveTo(seconds, screen.designPoint(to)),
                              engine::act::moveTo(seconds, screen.designPoint(back)))));
}

void pulse(const Screen& screen, engine::Node* node, float k, float seconds) {
    const float sx = screen.designScaleX, sy = screen.designScaleY;
    // Each axis keeps its own design scale: with k 0.9 and scales 1.0 and 1.2 the node goes to 0.9
    // and 1.08.
    node->runAction(engine::act::repeatForever(engine::act::sequence(
        engine::act::scaleTo(seconds, k * sx, k * sy), engine::act::scaleTo(seconds, sx, sy))));
}

void stopPulse(const Screen& screen, engine::Node* node) {
    // The actions go first, since a running scale would overwrite the restored one.
    node->stopAllActions();
    screen.applyDesignScale(node);
}

}  // namespace game::kit
