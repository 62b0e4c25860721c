#include "player/stage.h"

#include <SDL.h>

#include <algorithm>

#include "backends/headless/session.h"
#include "player/stop_signals.h"

namespace player {
namespace {

// A frame after a long stall (a dragged window, a debugger) counts as this much at most.
constexpr double kLongestFrame = 0.25;

double secondsSince(uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool HeadlessStage::step() {
    if (stopSignal()) return false;
    app_.frame(headless::kFrameSeconds);
    return true;
}

void HeadlessStage::playOn(std::optional<double> seconds) {
    if (!seconds) return;
    for (long long i = headless::framesFor(*seconds); i > 0; --i)
        if (!step()) return;
}

std::optional<sdl::FrameCapture> HeadlessStage::capture() {
    return engine::captureFrame(app_, renderer_);
}

bool WindowStage::step() {
    if (closed_ || stopSignal() || !window_.handleEvents(app_, false)) return !(closed_ = true);
    if (frameStart_ == 0) frameStart_ = SDL_GetPerformanceCounter();
    app_.frame(headless::kFrameSeconds);
    pace();
    return true;
}

void WindowStage::pace() {
    // Presenting waits for the display where there is vsync, and then nothing is left to wait
    // here. Where there is none, where the display only says it keeps it (a virtual one takes
    // the swap interval and never waits), or where nothing is presented (background), the wait
    // is ours.
    double left = headless::kFrameSeconds - secondsSince(frameStart_);
    if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    frameStart_ = SDL_GetPerformanceCounter();
}

void WindowStage::playOn(std::optional<double> seconds) {
    double played = 0.0;
    uint64_t last = SDL_GetPerformanceCounter();
    frameStart_ = last;
    while (!closed_ && !stopSignal() && (!seconds || played < *seconds)) {
        if (!window_.handleEvents(app_, true)) {
            closed_ = true;
            break;
        }
        double dt = std::min(secondsSince(last), kLongestFrame);
        last = SDL_GetPerformanceCounter();
        // Time in the background counts towards --seconds, so a run always ends.
        played += dt;
        if (!app_.isLoopRunning()) {
            window_.waitForEvent(50);
            continue;
        }
        app_.frame(static_cast<float>(dt));
        pace();
    }
}

std::optional<sdl::FrameCapture> WindowStage::capture() {
    return engine::captureFrame(app_, window_.renderer());
}

}  // namespace player
