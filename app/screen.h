// What every screen of the game shares: the design canvas, the touch point and its handlers,
// the tap sound and the press animation.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "engine/actions.h"
#include "engine/app.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace game {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
// The centre of the view, where full-screen backgrounds and popup backdrops stand, as a design
// point.
constexpr engine::Vec2 kViewCentre{kDesignWidth / 2.0f, kDesignHeight / 2.0f};

// One of a numbered family of operations that the game names one by one (`SkrewFit1` to
// `SkrewFit3`): the row gives the name and the number the family's operation works on, so that
// the name and what runs can never disagree.
template <class Owner>
struct NumberedStep {
    const char* name;
    void (Owner::*run)(int number);
    int number;
};

// A design point of the 1024 x 768 canvas in the view's drawing coordinates.
engine::Vec2 designToView(engine::Vec2 design);
// The centre of the view, where full-screen backgrounds stand.
engine::Vec2 viewCentre();

class Screen;
// Says which row of the screen's touch checks (counted from 1) is on a sprite its build step never
// made, and stops the game there: a mistake in the screen's code, which a debug build makes loud.
[[noreturn]] void reportUnbuiltRow(const Screen& screen, size_t row);

class Screen : public engine::Layer {
  public:
    // The screen's class name, as the trace reports it.
    virtual const char* screenName() const = 0;

    // Run after a build step that succeeded, in a debug build: a screen with a touch table stops
    // the game at a row whose sprite the step never made (reportUnbuiltRow), a button nobody could
    // ever hit.
    virtual void checkTouchRows() const {}

    // Common members.
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    engine::Vec2 touchPoint;
    engine::Sprite* background = nullptr;

    // Plays "Button Tap.wav" when the sound is on.
    void clickedSound();

    // Placement on the design canvas, in the layout the screen was built for.
    engine::Vec2 designPoint(float x, float y) const;
    engine::Vec2 designPoint(engine::Vec2 p) const { return designPoint(p.x, p.y); }
    // Gives a node k times the design scale.
    void applyDesignScale(engine::Node* node, float k = 1.0f) const;
    // A sprite named `name` from `image` at a design point, design scale times k, added at z.
    engine::Sprite* addSprite(const std::string& name, const std::string& image, engine::Vec2 point,
                              int z, float k = 1.0f);
    // The full-screen background from `image`, at the centre, z 0.
    engine::Sprite* addBackground(const std::string& image);

    // A touch on the node: its bounding box in the screen's space holds touchPoint, and it has not
    // only just come under the finger there (the second tap of a double tap is not its). The node
    // may lie anywhere under the screen; for the screen's own children this is their bounding box.
    bool touchOn(const engine::Node* node) const;
    // The node's bounding box in the screen's space, and whether two such boxes meet.
    engine::Rect boxOf(const engine::Node* node) const { return node->boundingBoxIn(this); }
    bool boxesMeet(const engine::Node* a, const engine::Node* b) const;
    // An offset of (dx, dy) design units in the screen's space.
    engine::Vec2 designOffset(float dx, float dy) const {
        return {dx * designScaleX, dy * designScaleY};
    }

    // 0.1 s down to 0.9 x the design scale and 0.1 s back, once.
    void runPressAnimation(engine::Node* node) const;

    // Runs the screen's member `callback` once, `delay` seconds from now (the elapsed time is
    // passed on). Scheduling it again while it waits restarts its delay and never adds a second
    // call. The member itself is the key, so no name can disagree with what runs.
    template <class Owner>
    void schedule(void (Owner::*callback)(float), float delay) {
        Owner* owner = static_cast<Owner*>(this);
        scheduleOnce(memberKey(callback), delay,
                     [owner, callback](float elapsed) { (owner->*callback)(elapsed); });
    }
    using engine::Node::isScheduled;
    template <class Owner>
    bool isScheduled(void (Owner::*callback)(float)) const {
        return engine::Node::isScheduled(memberKey(callback));
    }
    // The same for a numbered step, keyed by the game's name for it.
    template <class Owner>
    void schedule(const NumberedStep<Owner>& step, float delay) {
        Owner* owner = static_cast<Owner*>(this);
        scheduleOnce(step.name, delay, [owner, step](float) { (owner->*step.run)(step.number); });
    }

  protected:
    // The first step of every build step: the engine's own layer initialisation.
    bool initLayer() { return engine::Layer::init(); }
    // Reads the visible size into designScaleX / designScaleY.
    void storeDesignScale();
    // Registers the screen's single-touch listener: it claims every touch and swallows none.
    void listenForTouches();

    // Touch handlers run after touchPoint is set; the end and cancel handlers after their log
    // lines. A cancel comes when the system takes the touch away (a call, a change of screen).
    virtual bool onTouchBegan() { return true; }
    virtual void onTouchMoved() {}
    virtual void onTouchEnded() {}
    virtual void onTouchCancelled() {}

  private:
    void takeTouch(const engine::Touch& touch);

    // A member function's own bytes: equal for the same member, different for any other.
    template <class Member>
    static std::string memberKey(Member member) {
        std::string key(sizeof member, '\0');
        std::memcpy(key.data(), &member, sizeof member);
        return key;
    }
};

}  // namespace game
