#include "monkey/gestures.h"

#include <cmath>

#include "support/screen_graph.h"
#include "support/script_lines.h"

namespace monkey {
namespace {

using player::CommandKind;
using testing_support::touchCommand;

struct Gesture {
    int weight;
    player::Script (Gestures::*make)(const game::Screen*);
};

// How often each gesture comes, out of the sum of the weights.
// clang-format off
constexpr Gesture kGestures[] = {
    {30, &Gestures::tapNode},
    {6,  &Gestures::tapAnywhere},
    {4,  &Gestures::tapsInARow},
    {16, &Gestures::drag},
    {6,  &Gestures::dragOffTheScreen},
    {10, &Gestures::holdAndWander},
    {5,  &Gestures::rub},
    {3,  &Gestures::strayTouch},
    {6,  &Gestures::backKey},
    {6,  &Gestures::backgroundTrip},
    {1,  &Gestures::foregroundAlone},
    {8,  &Gestures::pause},
};
// clang-format on

constexpr float kWidth = game::kDesignWidth;
constexpr float kHeight = game::kDesignHeight;

}  // namespace

double Gestures::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
}

int Gestures::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng_);
}

bool Gestures::chance(double p) {
    return uniform(0.0, 1.0) < p;
}

// Tenths of a design unit, so the scripts read easily.
float Gestures::coordinate(float low, float high) {
    return static_cast<float>(std::round(uniform(low, high) * 10.0) / 10.0);
}

// Hundredths of a second.
double Gestures::seconds(double low, double high) {
    return std::round(uniform(low, high) * 100.0) / 100.0;
}

engine::Vec2 Gestures::anywhere() {
    if (chance(0.1))
        return {coordinate(-40.0f, kWidth + 40.0f), coordinate(-40.0f, kHeight + 40.0f)};
    return {coordinate(0.0f, kWidth), coordinate(0.0f, kHeight)};
}

engine::Vec2 Gestures::offTheScreen() {
    switch (between(0, 3)) {
        case 0:
            return {coordinate(-600.0f, -1.0f), coordinate(-200.0f, kHeight + 200.0f)};
        case 1:
            return {coordinate(kWidth + 1.0f, kWidth + 600.0f),
                    coordinate(-200.0f, kHeight + 200.0f)};
        case 2:
            return {coordinate(-200.0f, kWidth + 200.0f), coordinate(-600.0f, -1.0f)};
        default:
            return {coordinate(-200.0f, kWidth + 200.0f),
                    coordinate(kHeight + 1.0f, kHeight + 600.0f)};
    }
}

engine::Vec2 Gestures::onANode(const game::Screen* screen) {
    if (!screen) return anywhere();
    std::vector<testing_support::NodeTarget> targets = testing_support::nodeTargets(*screen, true);
    if (targets.empty()) return anywhere();
    const engine::Rect& box =
        targets[static_cast<size_t>(between(0, static_cast<int>(targets.size()) - 1))].box;
    return {coordinate(box.minX(), box.maxX()), coordinate(box.minY(), box.maxY())};
}

engine::Vec2 Gestures::stepFrom(engine::Vec2 p) {
    if (chance(0.1)) return anywhere();
    return {coordinate(p.x - 80.0f, p.x + 80.0f), coordinate(p.y - 80.0f, p.y + 80.0f)};
}

player::Script Gestures::next(const game::Screen* screen) {
    int total = 0;
    for (const Gesture& g : kGestures)
        total += g.weight;
    int pick = between(0, total - 1);
    for (const Gesture& g : kGestures) {
        if (pick < g.weight) return (this->*g.make)(screen);
        pick -= g.weight;
    }
    return {};
}

player::Script Gestures::tapNode(const game::Screen* screen) {
    return {touchCommand(CommandKind::Tap, onANode(screen))};
}

player::Script Gestures::tapAnywhere(const game::Screen*) {
    return {touchCommand(CommandKind::Tap, anywhere())};
}

// A child hammering one spot.
player::Script Gestures::tapsInARow(const game::Screen* screen) {
    engine::Vec2 p = onANode(screen);
    player::Script script;
    for (int i = between(2, 6); i > 0; --i)
        script.push_back(touchCommand(CommandKind::Tap, p));
    return script;
}

player::Script Gestures::drag(const game::Screen* screen) {
    engine::Vec2 to = chance(0.6) ? onANode(screen) : anywhere();
    return {testing_support::dragCommand(onANode(screen), to, between(1, 24))};
}

player::Script Gestures::dragOffTheScreen(const game::Screen* screen) {
    engine::Vec2 from = onANode(screen), to = offTheScreen();
    if (chance(0.3)) std::swap(from, to);
    return {testing_support::dragCommand(from, to, between(1, 24))};
}

// Down, a wander, and an end: lifted, cancelled (the system took the touch) or none at all;
// now and then the app goes away in the middle, as when a call comes.
player::Script Gestures::holdAndWander(const game::Screen* screen) {
    engine::Vec2 p = onANode(screen);
    player::Script script{touchCommand(CommandKind::Down, p)};
    for (int i = between(1, 8); i > 0; --i) {
        p = stepFrom(p);
        script.push_back(testing_support::moveCommand(p, between(1, 3)));
        if (chance(0.05)) addBackgroundTrip(script);
    }
    double end = uniform(0.0, 1.0);
    if (end < 0.55)
        script.push_back(touchCommand(CommandKind::Up, p));
    else if (end < 0.85)
        script.push_back(touchCommand(CommandKind::Cancel, p));
    return script;
}

// A tool taken from one node and rubbed to and fro over another, as the levels' saws, sponges
// and brooms are.
player::Script Gestures::rub(const game::Screen* screen) {
    engine::Vec2 from = onANode(screen), a = onANode(screen), b = stepFrom(a);
    player::Script script{touchCommand(CommandKind::Down, from)};
    for (int stroke = between(2, 12); stroke > 0; --stroke)
        script.push_back(testing_support::moveCommand(stroke % 2 ? a : b, between(1, 12)));
    script.push_back(touchCommand(chance(0.8) ? CommandKind::Up : CommandKind::Cancel, a));
    return script;
}

// A move, an end or a cancel with no touch begun.
player::Script Gestures::strayTouch(const game::Screen*) {
    const CommandKind kinds[] = {CommandKind::Move, CommandKind::Up, CommandKind::Cancel};
    return {touchCommand(kinds[between(0, 2)], anywhere())};
}

player::Script Gestures::backKey(const game::Screen*) {
    return {testing_support::plainCommand(CommandKind::KeyBack)};
}

void Gestures::addBackgroundTrip(player::Script& script) {
    script.push_back(testing_support::plainCommand(CommandKind::Background));
    // Touches that come while the app is away wait for it.
    if (chance(0.2)) script.push_back(touchCommand(CommandKind::Tap, anywhere()));
    if (chance(0.5)) script.push_back(testing_support::waitCommand(seconds(0.1, 3.0)));
    script.push_back(testing_support::plainCommand(CommandKind::Foreground));
}

player::Script Gestures::backgroundTrip(const game::Screen*) {
    player::Script script;
    addBackgroundTrip(script);
    return script;
}

player::Script Gestures::foregroundAlone(const game::Screen*) {
    return {testing_support::plainCommand(CommandKind::Foreground)};
}

// Mostly short; now and then long enough for a level's slower steps to come.
player::Script Gestures::pause(const game::Screen*) {
    return {testing_support::waitCommand(chance(0.85) ? seconds(0.05, 1.5) : seconds(1.5, 5.0))};
}

}  // namespace monkey
