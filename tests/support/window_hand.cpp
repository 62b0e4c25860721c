#include "support/window_hand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace testing_support {
namespace {

using engine::Vec2;

constexpr const char* kTap = "Button Tap.wav";
constexpr const char* kBell = "Bell.mp3";
constexpr const char* kKnock = "Hapodo.mp3";

// How long a touch that brings nothing is held before it is made again, and how long a step the
// game takes in its own time (a burst half a second after a fit) is waited for: a recorded
// session plays frames of 1/60 s of game time however long they take on a busy machine.
constexpr double kAnswerSeconds = 2.0;
constexpr double kStepSeconds = 30.0;

// Level 1's chair popup, as scripts/level1.script plays it.
constexpr Vec2 kPlayButton{516, 199};
constexpr Vec2 kFirstHouse{266.4f, 228.3f};
constexpr Vec2 kBrokenChair{227, 533};
constexpr Vec2 kSaw{675, 400};
// Two places where the saw's blade is over the cut: a stroke goes from one to the other.
constexpr Vec2 kSawStrokes[2] = {{521, 440}, {525, 436}};
constexpr Vec2 kNewLeg{725, 402};
constexpr Vec2 kLegInPlace{438, 373};
constexpr Vec2 kNail{720, 378};
constexpr Vec2 kNailSet{422, 496};
constexpr Vec2 kHammer{700, 350};
constexpr Vec2 kStrike{525, 520};
constexpr Vec2 kCloseButton{795, 624};

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

WindowPoint windowPointOf(Vec2 design, engine::Size layout, engine::Size frame) {
    // The canvas's design points in the layout's pixels (y down): the visible width follows the
    // layout's aspect, the height is the canvas's.
    double visibleWidth = std::ceil(768.0 * layout.width / layout.height - 1e-9);
    double x = visibleWidth / 1024.0 * design.x * layout.width / visibleWidth;
    double y = layout.height - design.y * layout.height / 768.0;
    double k = std::min(frame.width / layout.width, frame.height / layout.height);
    double left = (frame.width - layout.width * k) / 2.0;
    double top = (frame.height - layout.height * k) / 2.0;
    return {static_cast<int>(std::lround(left + x * k)),
            static_cast<int>(std::lround(top + y * k))};
}

Heard playedMoreThan(const std::string& file, int times) {
    return [file, times](const TraceLines& trace) { return plays(trace, file) > times; };
}

Heard saidIt(const std::string& text) {
    return [text](const TraceLines& trace) { return linesWith(trace, text) > 0; };
}

void Hand::run(const std::string& xdotool) const {
    display_.xdotool(xdotool);
}

void Hand::moveTo(Vec2 design) const {
    moveTo(windowPointOf(design, layout_, frame_));
}

void Hand::moveTo(WindowPoint p) const {
    run("mousemove --window " + player_.window() + " " + std::to_string(p.x) + " " +
        std::to_string(p.y));
}

void Hand::press() const {
    run("mousedown 1");
}

void Hand::release() const {
    run("mouseup 1");
}

void Hand::slide(Vec2 from, Vec2 to, int steps) const {
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        moveTo(from + (to - from) * k);
        pause(0.03);
    }
}

bool Hand::touchUntil(Vec2 at, const Heard& heard, double seconds, bool keepPressed) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        moveTo(at);
        press();
        if (!keepPressed) release();
        if (player_.waitFor(heard, kAnswerSeconds)) return true;
        if (keepPressed) release();
    }
    return false;
}

bool Hand::tapUntil(Vec2 at, const Heard& heard, double seconds) const {
    return touchUntil(at, heard, seconds, false);
}

bool Hand::pressUntil(Vec2 at, const Heard& heard, double seconds) const {
    return touchUntil(at, heard, seconds, true);
}

std::string openTheChairPopupByHand(const Hand& hand) {
    if (!hand.tapUntil(kPlayButton, saidIt("\"name\":\"LevelScreen\""))) return "the play button";
    if (!hand.tapUntil(kFirstHouse, saidIt("\"name\":\"LevelScreen_1\""))) return "the first house";
    int taps = plays(hand.player().trace(), kTap);
    if (!hand.tapUntil(kBrokenChair, playedMoreThan(kTap, taps))) return "the broken chair";
    return "";
}

std::string mendTheChairByHand(const Hand& hand) {
    const WindowedPlayer& player = hand.player();
    auto count = [&](const char* file) { return plays(player.trace(), file); };

    // Strokes until the bell, a few before the cut is through, and on for two seconds to finish
    // it: a few frames even where frames are slow.
    int taps = count(kTap), bells = count(kBell);
    if (!hand.pressUntil(kSaw, playedMoreThan(kTap, taps))) return "taking the saw";
    for (int stroke = 0; count(kBell) == bells; ++stroke) {
        if (stroke > 2000) return "sawing (no bell)";
        hand.moveTo(kSawStrokes[stroke % 2]);
    }
    auto sawn = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int stroke = 0; std::chrono::steady_clock::now() < sawn; ++stroke) {
        hand.moveTo(kSawStrokes[stroke % 2]);
        pause(0.03);
    }
    hand.release();

    // The new leg comes a second after the cut; it is in place when its burst rings.
    taps = count(kTap);
    bells = count(kBell);
    if (!hand.pressUntil(kNewLeg, playedMoreThan(kTap, taps))) return "taking the new leg";
    hand.slide(kNewLeg, kLegInPlace, 10);
    hand.release();
    if (!player.waitFor(playedMoreThan(kBell, bells), kStepSeconds)) return "fitting the new leg";

    // The nail follows the leg's burst; the hammer comes half a second after the nail is set.
    taps = count(kTap);
    if (!hand.pressUntil(kNail, playedMoreThan(kTap, taps))) return "taking the nail";
    hand.slide(kNail, kNailSet, 10);
    hand.release();
    taps = count(kTap);
    if (!hand.tapUntil(kHammer, playedMoreThan(kTap, taps), kStepSeconds))
        return "taking the hammer";

    // A strike lands when its knock sounds; the first can come a second after the hammer moves.
    for (int strike = count(kKnock); strike < 3; ++strike)
        if (!hand.tapUntil(kStrike, playedMoreThan(kKnock, strike), kStepSeconds))
            return "the strikes";

    // The close button shows with the last burst.
    bells = count(kBell);
    if (!player.waitFor(playedMoreThan(kBell, bells), kStepSeconds)) return "the last burst";
    taps = count(kTap);
    if (!hand.tapUntil(kCloseButton, playedMoreThan(kTap, taps))) return "the close button";
    return "";
}

}  // namespace testing_support
