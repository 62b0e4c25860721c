/*
 * Builds the actions that change a node over time, and those that combine other actions. Time
 * enters through step() of the outermost action; a combining action then passes progress down by
 * calling update() on what it owns, so the clocks inside it stand still. RepeatForever differs: it
 * steps its inner action. start() has to come before update(), because it sets the target and
 * captures the starting values.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// The starting point is read in start(), not when the action is built, so a move later in a
// sequence sets off from wherever the earlier steps left the node.
class MoveTo : public IntervalAction {
  public:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->position();
    }
    void update(float t) override { target()->setPosition(from_ + (to_ - from_) * t); }

  private:
    Vec2 to_, from_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->scaleX();
        fromY_ = t->scaleY();
    }
    void update(float t) override {
        target()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

  private:
    float toX_, toY_, fromX_ = 1.0f, fromY_ = 1.0f;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(float d, float to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20,
        // so the node ends at 370, the same angle as 10.
        from_ = std::fmod(t->rotation(), 360.0f);
        delta_ = std::fmod(to_ - from_, 360.0f);
        if (delta_ > 180.0f) delta_ -= 360.0f;
        if (delta_ < -180.0f) delta_ += 360.0f;
    }
    void update(float t) override { target()->setRotation(from_ + delta_ * t); }

  private:
    float to_, from_ = 0.0f, delta_ = 0.0f;
};

class RotateBy : public IntervalAction {
  public:
    RotateBy(float d, float by) : IntervalAction(d), by_(by) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Whole turns are kept, unlike in RotateTo: by 720 spins the node twice.
        from_ = t->rotation();
    }
    void update(float t) override { target()->setRotation(from_ + by_ * t); }

  private:
    float by_, from_ = 0.0f;
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(float d, int to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->opacity();
    }
    void update(float t) override {
        target()->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
    }

  private:
    int to_, from_ = 255;
};

class Delay : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

class Call : public IntervalAction {
  public:
    explicit Call(std::function<void()> fn) : IntervalAction(0.0f), fn_(std::move(fn)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        called_ = false;
    }
    void update(float t) override {
        // Spawn keeps sending 1 to a part that has ended, so the flag holds the call to one per
        // start(). It is set before fn_ runs, so an update from inside the call cannot repeat it.
        // start() clears it, which lets each round of a Repeat call again.
        if (t >= 1.0f && !called_) {
            called_ = true;
            if (fn_) fn_();
        }
    }

  private:
    std::function<void()> fn_;
    bool called_ = false;
};

class SetVisible : public IntervalAction {
  public:
    explicit SetVisible(bool v) : IntervalAction(0.0f), visible_(v) {}
    void update(float t) override {
        if (t >= 1.0f) target()->setVisible(visible_);
    }

  private:
    bool visible_;
};

class Animate : public IntervalAction {
  public:
    // A loops value below 1 counts as 1, here and in update(), so that the duration and the frame
    // count agree.
    explicit Animate(const Animation& a)
        : IntervalAction(a.delayPerFrame * static_cast<float>(a.frames.size()) *
                         static_cast<float>(std::max(1, a.loops))),
          animation_(a) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        shown_ = -1;
    }
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target());
        size_t n = animation_.frames.size();
        if (!sprite || n == 0) return;
        size_t total = n * static_cast<size_t>(std::max(1, animation_.loops));
        // With 4 frames and 2 loops, t = 0.6 gives step 4, which is frame 0 of the second loop. At
        // t = 1 the product is 8, one past the end, and the limit of 7 keeps the last frame on.
        size_t step = std::min(total - 1, static_cast<size_t>(t * static_cast<float>(total)));
        int frame = static_cast<int>(step % n);
        if (frame != shown_) {
            shown_ = frame;
            sprite->setPicture(animation_.frames[static_cast<size_t>(frame)]);
        }
    }

  private:
    Animation animation_;
    int shown_ = -1;
};

class BounceOut : public IntervalAction {
  public:
    // The base is initialised before inner_, so the duration is read before the pointer is moved
    // out. Sequence, Spawn and Repeat rely on the same order.
    explicit BounceOut(IntervalPtr inner)
        : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        inner_->start(t);
    }
    void update(float t) override { inner_->update(act::bounceOutCurve(t)); }

  private:
    IntervalPtr inner_;
};

float totalDuration(const std::vector<IntervalPtr>& steps) {
    float d = 0.0f;
    for (const auto& s : steps)
        d += s->duration();
    return d;
}

class Sequence : public IntervalAction {
  public:
    explicit Sequence(std::vector<IntervalPtr> steps)
        : IntervalAction(totalDuration(steps)), steps_(std::move(steps)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        current_ = 0;
        currentStarted_ = false;
    }
    // Steps run one after another; each starts (and captures its start) when reached.
    void update(float t) override {
        float now = t * duration();
        float stepStart = 0.0f;
        for (size_t i = 0; i < current_; ++i)
            stepStart += steps_[i]->duration();
        // One update may finish several steps. With steps of 0.2, 0 and 0.3 s, t = 0.5 is 0.25 s:
        // the first two end here, and the third starts and gets 0.05 / 0.3, about 0.17.
        while (current_ < steps_.size()) {
            IntervalAction& s = *steps_[current_];
            if (!currentStarted_) {
                s.start(target());
                currentStarted_ = true;
            }
            float d = s.duration();
            // At t = 1 the remaining steps all end, whatever the rounding of the summed durations,
            // so a Call at the end is not missed.
            bool reachedEnd = t >= 1.0f || now >= stepStart + d - kActionTimeEpsilon;
            if (!reachedEnd) {
                s.update(d > 0.0f ? (now - stepStart) / d : 1.0f);
                return;
            }
            s.update(1.0f);
            stepStart += d;
            ++current_;
            currentStarted_ = false;
        }
    }

  private:
    std::vector<IntervalPtr> steps_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public IntervalAction {
  public:
    explicit Spawn(std::vector<IntervalPtr> parts)
        : IntervalAction(longest(parts)), parts_(std::move(parts)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        for (auto& p : parts_)
            p->start(t);
    }
    void update(float t) override {
        float now = t * duration();
        for (auto& p : parts_) {
            float d = p->duration();
            // A shorter part is held at 1 after its end: at 0.3 s, parts of 0.2 and 0.5 s get 1
            // and 0.6. A part of zero length gets 1 from the first update.
            p->update(d > 0.0f ? std::min(1.0f, now / d) : 1.0f);
        }
    }

  private:
    static float longest(const std::vector<IntervalPtr>& parts) {
        float d = 0.0f;
        for (const auto& p : parts)
            d = std::max(d, p->duration());
        return d;
    }
    std::vector<IntervalPtr> parts_;
};

class Repeat : public IntervalAction {
  public:
    Repeat(IntervalPtr inner, int times)
        : IntervalAction(inner->duration() * static_cast<float>(std::max(1, times))),
          inner_(std::move(inner)),
          times_(std::max(1, times)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        round_ = 0;
        inner_->start(t);
    }
    void update(float t) override {
        float rounds = t * static_cast<float>(times_);
        // The epsilon counts a round that rounding left just short of its end. With 3 rounds, t =
        // 0.5 is 1.5 rounds: the first is ended, and the inner action is restarted and given 0.5.
        int reached = std::min(times_, static_cast<int>(rounds + kActionTimeEpsilon));
        // Each round passed is ended in full, even when one long frame covers several, so its
        // calls still run.
        while (round_ < reached) {
            inner_->update(1.0f);
            ++round_;
            if (round_ < times_) inner_->start(target());
        }
        if (round_ < times_) inner_->update(rounds - static_cast<float>(round_));
    }

  private:
    IntervalPtr inner_;
    int times_;
    int round_ = 0;
};

class RepeatForever : public Action {
  public:
    explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
    void start(Node* t) override {
        Action::start(t);
        inner_->start(t);
    }
    // With a round of 0.5 s, a first step of 0.7 s ends it with 0.2 s left, restarts it and steps
    // it to 0.2 s.
    float step(float dt) override {
        float left = inner_->step(dt);
        // A round that ends mid-frame hands the rest of the frame to the next round; a round of
        // zero length runs once per frame so that the loop always ends.
        while (inner_->isDone()) {
            inner_->start(target_);
            if (inner_->duration() <= 0.0f || left <= 0.0f) break;
            left = inner_->step(left);
        }
        return 0.0f;
    }
    bool isDone() const override { return false; }
    float duration() const override { return -1.0f; }

  private:
    IntervalPtr inner_;
};

}  // namespace

namespace act {

IntervalPtr moveTo(float s, Vec2 p) {
    return std::make_unique<MoveTo>(s, p);
}
IntervalPtr scaleTo(float s, float k) {
    return std::make_unique<ScaleTo>(s, k, k);
}
IntervalPtr scaleTo(float s, float sx, float sy) {
    return std::make_unique<ScaleTo>(s, sx, sy);
}
IntervalPtr rotateTo(float s, float deg) {
    return std::make_unique<RotateTo>(s, deg);
}
IntervalPtr rotateBy(float s, float deg) {
    return std::make_unique<RotateBy>(s, deg);
}
// Fades from the current opacity, so a node already at 255 shows no change.
IntervalPtr fadeIn(float s) {
    return std::make_unique<FadeTo>(s, 255);
}
IntervalPtr fadeOut(float s) {
    return std::make_unique<FadeTo>(s, 0);
}
IntervalPtr fadeTo(float s, int o) {
    return std::make_unique<FadeTo>(s, o);
}
IntervalPtr delay(float s) {
    return std::make_unique<Delay>(s);
}
IntervalPtr animate(const Animation& a) {
    return std::make_unique<Animate>(a);
}
IntervalPtr call(std::function<void()> fn) {
    return std::make_unique<Call>(std::move(fn));
}
IntervalPtr show() {
    return std::make_unique<SetVisible>(true);
}
IntervalPtr hide() {
    return std::make_unique<SetVisible>(false);
}
// inner must not be null, since its duration is read straight away; the same goes for repeat().
IntervalPtr bounceOut(IntervalPtr inner) {
    return std::make_unique<BounceOut>(std::move(inner));
}

// Four arcs of one parabola that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between.
// For t = 0.5 the second arc gives 0.015625 + 0.75 = 0.765625. The end returns exactly 1, because
// Call, SetVisible and Sequence test for t >= 1 and rounding could fall short.
float bounceOutCurve(float t) {
    if (t >= 1.0f) return 1.0f;
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

IntervalPtr sequence(std::vector<IntervalPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}
IntervalPtr spawn(std::vector<IntervalPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}
IntervalPtr repeat(IntervalPtr inner, int times) {
    return std::make_unique<Repeat>(std::move(inner), times);
}
// Returns an ActionPtr, not an IntervalPtr, so the compiler refuses an endless action inside a
// sequence, spawn or repeat, which work from a finite duration.
ActionPtr repeatForever(IntervalPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace act
}  // namespace engine
