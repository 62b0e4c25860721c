// What a node runs over time: an action is started on its node and stepped every frame until it
// is done. The actions the game builds are in actions.h.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Floating-point time adds up a little short: 30 frames of 1/60 s must end a 0.5 s action.
constexpr float kActionTimeEpsilon = 1e-5f;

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

}  // namespace engine
