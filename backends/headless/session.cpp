/*
 * Drives the shared App by hand: input is queued, then frames of kFrameSeconds are run so the app
 * can take it, and what it reports piles up in trace_ and audio_ until clearRecords. The
 * constructor resets the app before installing its hooks. Those hooks point into this object, so
 * the destructor resets the app while both vectors still exist. Two sessions alive at once would
 * fight over the same App.
 */
#include "backends/headless/session.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace headless {

using engine::App;
using engine::Vec2;

long long framesFor(double s) {
    // Past this the count would not fit (converting it would be undefined): far longer than any
    // run.
    constexpr double kMostFrames = 1e15;
    // Written as a negation so that NaN gives 0 frames too, along with zero and negative times.
    if (!(s > 0.0)) return 0;
    // The slack of a thousandth of a frame absorbs rounding: a quotient of 6.0000001 would round
    // up to 7 frames, but less 0.001 it gives 6.
    return static_cast<long long>(std::min(std::ceil(s / kFrameSeconds - 1e-3), kMostFrames));
}

Session::Session(engine::Size windowPixels, const std::string& assetsDir) {
    App& a = App::get();
    a.reset();
    a.setDefaultFrameSize(windowPixels);
    a.assets().setRoot(assetsDir);
    a.setLogStream(nullptr);
    a.setTraceSink([this](const engine::TraceEvent& e) { trace_.push_back(e); });
    a.audio().setDevice(std::make_unique<RecordingAudio>(&audio_));
}

Session::~Session() {
    App::get().reset();
}

bool Session::launch(engine::AppDelegate& delegate) {
    app().setDelegate(&delegate);
    return app().launch();
}

void Session::frames(int n) {
    for (int i = 0; i < n; ++i)
        app().frame(kFrameSeconds);
}

void Session::seconds(float s) {
    frames(static_cast<int>(framesFor(s)));
}

Vec2 Session::designToPixels(Vec2 design) const {
    return engine::designToPixels(App::get(), design);
}

void Session::touch(engine::TouchPhase phase, Vec2 design) {
    app().queueTouch(phase, designToPixels(design));
    // Each touch gets a frame of its own, so a press and its release are never queued together.
    frames(1);
}

void Session::down(Vec2 p) {
    touch(engine::TouchPhase::Began, p);
}
void Session::move(Vec2 p) {
    touch(engine::TouchPhase::Moved, p);
}
void Session::up(Vec2 p) {
    touch(engine::TouchPhase::Ended, p);
}
void Session::cancel(Vec2 p) {
    touch(engine::TouchPhase::Cancelled, p);
}

void Session::tap(Vec2 p) {
    down(p);
    up(p);
}

void Session::drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps k runs 0.25, 0.5, 0.75, 1, so `from` is not repeated as a move. Such a drag
        // takes 6 frames: one down, four moves, one up.
        float k = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * k);
    }
    up(to);
}

void Session::keyBack() {
    app().queueKeyReleased(engine::Key::Back);
    frames(1);
}

// Runs no frame, unlike foreground; time passes in the background only if the caller asks for
// frames.
void Session::background() {
    app().enterBackground();
}

void Session::foreground() {
    app().enterForeground();
    frames(1);
}

engine::Node* Session::find(const std::string& name) const {
    engine::Scene* scene = App::get().currentScene();
    return scene ? scene->findByName(name) : nullptr;
}

std::vector<engine::TraceEvent> Session::events(const std::string& kind) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : trace_)
        if (e.event == kind) out.push_back(e);
    return out;
}

std::vector<std::string> Session::logLines() const {
    std::vector<std::string> out;
    for (const auto& e : events("log"))
        out.push_back(e.text("text"));
    return out;
}

std::vector<std::string> Session::hostCalls() const {
    std::vector<std::string> out;
    for (const auto& e : events("host"))
        out.push_back(e.text("method"));
    return out;
}

std::vector<std::string> Session::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& e : trace_)
        if (e.event == "effect" && e.text("op") == "play") files.push_back(e.text("file"));
    return files;
}

void Session::clearRecords() {
    trace_.clear();
    audio_.clear();
}

}  // namespace headless
