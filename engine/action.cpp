/*
 * Counts the actions alive and turns frame time into progress for timed ones.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {
namespace {

size_t actionsAlive = 0;

}  // namespace

Action::Action() {
    ++actionsAlive;
}
Action::~Action() {
    --actionsAlive;
}
size_t Action::liveCount() {
    return actionsAlive;
}

void Action::start(Node* target) {
    target_ = target;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0f;
    done_ = false;
}

float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0.0f || elapsed_ >= duration_ - kActionTimeEpsilon) {
        done_ = true;
        update(1.0f);
        // A 0.5 s action at 0.49 s, stepped by 0.03 s, returns 0.02 s; one ended early by the
        // epsilon returns 0.
        return std::max(0.0f, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0.0f;
}

}  // namespace engine
