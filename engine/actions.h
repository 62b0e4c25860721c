// Timed actions that change a node over time. Build them with the factory functions below.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
  public:
    Action();
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    // How many actions exist right now, running or kept by a sequence.
    static size_t liveCount();

    // Binds the action to its node and captures whatever it starts from. Starting again rewinds.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the part of dt left over once the action is done.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual float duration() const = 0;

    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

// An action that runs for a fixed time and applies a progress t from 0 to 1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}

    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }

    // Applies progress t (0 at the start, 1 at the end; easings may overshoot).
    virtual void update(float t) = 0;

  private:
    float duration_;
    float elapsed_ = 0.0f;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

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
