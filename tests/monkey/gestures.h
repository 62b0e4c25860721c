// What a child does to a screen, drawn at random from a seed: taps and drags on the screen's own
// nodes (hidden hit dots too) and anywhere, drags that leave the screen, touches held and
// wandering, cancelled or left unfinished, tools rubbed to and fro, stray moves and ends, the back
// key, trips to the background (some in the middle of a drag) and waits. Each gesture is a few
// script commands.
#pragma once

#include <cstdint>
#include <random>

#include "app/screen.h"
#include "player/script.h"

namespace monkey {

class Gestures {
  public:
    explicit Gestures(uint32_t seed) : rng_(seed) {}

    // The next gesture on the screen as it stands (nullptr: none is shown).
    player::Script next(const game::Screen* screen);

    player::Script tapNode(const game::Screen* screen);
    player::Script tapAnywhere(const game::Screen* screen);
    player::Script tapsInARow(const game::Screen* screen);
    player::Script drag(const game::Screen* screen);
    player::Script dragOffTheScreen(const game::Screen* screen);
    player::Script holdAndWander(const game::Screen* screen);
    player::Script rub(const game::Screen* screen);
    player::Script strayTouch(const game::Screen* screen);
    player::Script backKey(const game::Screen* screen);
    player::Script backgroundTrip(const game::Screen* screen);
    player::Script foregroundAlone(const game::Screen* screen);
    player::Script pause(const game::Screen* screen);

  private:
    double uniform(double low, double high);
    int between(int low, int high);
    bool chance(double p);
    float coordinate(float low, float high);
    double seconds(double low, double high);

    // On the canvas, or now and then a little off it.
    engine::Vec2 anywhere();
    // Well off the canvas, on any side.
    engine::Vec2 offTheScreen();
    // Inside the box of one of the screen's nodes (anywhere when it has none).
    engine::Vec2 onANode(const game::Screen* screen);
    // A finger's step from `p`, which may leave the canvas.
    engine::Vec2 stepFrom(engine::Vec2 p);
    void addBackgroundTrip(player::Script& script);

    std::mt19937 rng_;
};

}  // namespace monkey
