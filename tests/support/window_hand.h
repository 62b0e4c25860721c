// A person's hand on the mouse of a real window: design points of the game's 1024 x 768 canvas
// found where the window shows them, touches made with xdotool, and each step waited for by
// what the game says in its trace rather than by fixed times. A touch made while a screen
// changes, or before the player hands the window over to the person, is nobody's, so a touch
// that brings nothing is simply made again.
#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "support/x_display.h"

namespace testing_support {

struct WindowPoint {
    int x = 0, y = 0;
};

// Where the design point `design` of a scene laid out for a frame of `layout` pixels shows in a
// window of `frame` pixels: the scene scaled to fit and centred.
WindowPoint windowPointOf(engine::Vec2 design, engine::Size layout, engine::Size frame);

using Heard = std::function<bool(const TraceLines&)>;
// The effect `file` played more than `times` times.
Heard playedMoreThan(const std::string& file, int times);
// A trace line with `text` in it.
Heard saidIt(const std::string& text);

class Hand {
  public:
    // The running scene is laid out for `layout` and the window shows it in `frame` pixels.
    Hand(const XDisplay& display, const WindowedPlayer& player, engine::Size layout,
         engine::Size frame)
        : display_(display), player_(player), layout_(layout), frame_(frame) {}

    // The scene the hand works on now (a new screen fills the window it is made in).
    void workOn(engine::Size layout, engine::Size frame) {
        layout_ = layout;
        frame_ = frame;
    }

    void moveTo(engine::Vec2 design) const;
    // A place in the window's own points, inside it or not.
    void moveTo(WindowPoint window) const;
    void press() const;
    void release() const;
    // Moves from `from` to `to` in `steps` moves, a few frames apart.
    void slide(engine::Vec2 from, engine::Vec2 to, int steps) const;

    // Taps `at` until the game answers with `heard`: whether it did within `seconds`.
    bool tapUntil(engine::Vec2 at, const Heard& heard, double seconds = 30) const;
    // The same with the button kept down once the game has answered.
    bool pressUntil(engine::Vec2 at, const Heard& heard, double seconds = 30) const;

    const WindowedPlayer& player() const { return player_; }

  private:
    bool touchUntil(engine::Vec2 at, const Heard& heard, double seconds, bool keepPressed) const;
    void run(const std::string& xdotool) const;

    const XDisplay& display_;
    const WindowedPlayer& player_;
    engine::Size layout_, frame_;
};

// Level 1 from the home screen to its chair popup, by hand: play, the first house, the chair.
// Empty, or the step it could not get past.
std::string openTheChairPopupByHand(const Hand& hand);
// From the saw of a chair popup just opened to the mended chair with its popup closed, by hand:
// the saw over the cut, the new leg into place, the nail set, three strikes, the close button.
std::string mendTheChairByHand(const Hand& hand);

}  // namespace testing_support
