#include "player/stage.h"

#include <SDL.h>

#include <algorithm>

#include "backends/headless/session.h"
#include "player/stop_signals.h"

namespace player {
namespace {

using sdl::PersonInput;

// A frame after a long stall (a dragged window, a debugger) counts as this much at most.
constexpr double kLongestFrame = 0.25;

double secondsSince(uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

struct TouchCommand {
    CommandKind kind;
    engine::TouchPhase phase;
};
constexpr TouchCommand kTouchCommands[] = {
    {CommandKind::Down, engine::TouchPhase::Began},
    {CommandKind::Move, engine::TouchPhase::Moved},
    {CommandKind::Up, engine::TouchPhase::Ended},
    {CommandKind::Cancel, engine::TouchPhase::Cancelled},
};

const TouchCommand* touchCommand(CommandKind kind) {
    for (const TouchCommand& t : kTouchCommands)
        if (t.kind == kind) return &t;
    return nullptr;
}

CommandKind commandFor(engine::TouchPhase phase) {
    for (const TouchCommand& t : kTouchCommands)
        if (t.phase == phase) return t.kind;
    return CommandKind::Cancel;
}

bool isMove(const PersonInput& input) {
    return input.kind == PersonInput::Kind::Touch && input.phase == engine::TouchPhase::Moved;
}

}  // namespace

void Stage::give(const Command& input) {
    if (const TouchCommand* touch = touchCommand(input.kind)) {
        app_.queueTouch(touch->phase, engine::designToPixels(app_, input.from));
        return;
    }
    switch (input.kind) {
        case CommandKind::KeyBack:
            app_.queueKeyReleased(engine::Key::Back);
            break;
        case CommandKind::Background:
            app_.enterBackground();
            break;
        case CommandKind::Foreground:
            app_.enterForeground();
            break;
        default:
            break;
    }
}

bool Stage::play(const Command& input) {
    given(input);
    give(input);
    return input.kind == CommandKind::Background || step();
}

bool HeadlessStage::step() {
    if (stopSignal()) return false;
    app_.frame(engine::kFrameSeconds);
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
    if (closed_ || stopSignal() || !window_.handleEvents(app_, nullptr)) return !(closed_ = true);
    if (frameStart_ == 0) frameStart_ = SDL_GetPerformanceCounter();
    runFrame();
    pace();
    return true;
}

void WindowStage::given(const Command& input) {
    if (recorder_) recorder_->input(input);
}

void WindowStage::runFrame() {
    if (recorder_ && app_.view()) {
        engine::Size frame = app_.view()->frameSize();
        if (recordedFrame_ != engine::Size{} && frame != recordedFrame_) recorder_->resized(frame);
        recordedFrame_ = frame;
    }
    app_.frame(engine::kFrameSeconds);
    if (recorder_) recorder_->frame();
}

void WindowStage::pace() {
    // Presenting waits for the display where there is vsync, and then nothing is left to wait
    // here. Where there is none, where the display only says it keeps it (a virtual one takes
    // the swap interval and never waits), or where nothing is presented (background), the wait
    // is ours.
    double left = engine::kFrameSeconds - secondsSince(frameStart_);
    if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    frameStart_ = SDL_GetPerformanceCounter();
}

void WindowStage::playOn(std::optional<double> seconds) {
    double played = 0.0;
    uint64_t last = SDL_GetPerformanceCounter();
    frameStart_ = last;
    std::vector<PersonInput> done;
    while (!closed_ && !stopSignal() && (!seconds || played < *seconds)) {
        done.clear();
        if (!window_.handleEvents(app_, &done)) {
            closed_ = true;
            break;
        }
        for (const PersonInput& input : done) {
            if (recorder_)
                take(input);
            else
                sdl::deliver(app_, input);
        }
        double dt = std::min(secondsSince(last), kLongestFrame);
        last = SDL_GetPerformanceCounter();
        if (!app_.isLoopRunning()) {
            // Time in the background counts towards --seconds, so a run always ends.
            played += dt;
            window_.waitForEvent(50);
            continue;
        }
        if (recorder_) {
            playRecordedFrame();
            played += engine::kFrameSeconds;
        } else {
            app_.frame(static_cast<float>(dt));
            played += dt;
        }
        pace();
    }
    // A return to the foreground takes its frame, in the window as in the replay.
    if (foregroundFrame_) runFrame();
    foregroundFrame_ = false;
}

void WindowStage::playRecordedFrame() {
    if (!foregroundFrame_ && !waiting_.empty()) {
        const PersonInput next = waiting_.front();
        waiting_.erase(waiting_.begin());
        Command input = makeCommand(
            next.kind == PersonInput::Kind::BackKey ? CommandKind::KeyBack : commandFor(next.phase),
            engine::pixelsToDesign(app_, next.pixels));
        given(input);
        give(input);
    }
    foregroundFrame_ = false;
    runFrame();
}

void WindowStage::take(const PersonInput& input) {
    switch (input.kind) {
        case PersonInput::Kind::Background: {
            if (app_.isInBackground()) return;
            if (foregroundFrame_) runFrame();
            foregroundFrame_ = false;
            // As the app drops the input still waiting when it goes away.
            waiting_.clear();
            Command away = makeCommand(CommandKind::Background);
            given(away);
            give(away);
            return;
        }
        case PersonInput::Kind::Foreground: {
            if (!app_.isInBackground()) return;
            Command back = makeCommand(CommandKind::Foreground);
            given(back);
            give(back);
            foregroundFrame_ = true;
            return;
        }
        default:
            // Input that arrives while the app is away is not the game's.
            if (app_.isInBackground()) return;
            // Moves faster than the frames are one move a frame, as a touch screen reports them.
            if (isMove(input) && !waiting_.empty() && isMove(waiting_.back()))
                waiting_.back().pixels = input.pixels;
            else
                waiting_.push_back(input);
            return;
    }
}

std::optional<sdl::FrameCapture> WindowStage::capture() {
    return engine::captureFrame(app_, window_.renderer());
}

}  // namespace player
