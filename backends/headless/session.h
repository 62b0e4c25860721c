// A headless run of the app: a view of a chosen pixel size, a fixed 1/60 s clock, touches at
// design points, and a record of everything the app said (trace events, audio calls).
#pragma once

#include <string>
#include <vector>

#include "backends/headless/recording_audio.h"
#include "engine/app.h"
#include "engine/design_points.h"

namespace headless {

using engine::kFrameSeconds;

// The whole 1/60 s frames that make up at least `s` seconds of game time.
long long framesFor(double s);

class Session {
  public:
    // Resets the whole app to a fresh process and gives it a view factory of this pixel size.
    explicit Session(engine::Size windowPixels = {1024.0f, 768.0f},
                     const std::string& assetsDir = ".");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::App& app() { return engine::App::get(); }

    // Launches through the delegate (which must outlive the session).
    bool launch(engine::AppDelegate& delegate);

    // Fixed frames of 1/60 s.
    void frames(int n = 1);
    // At least `s` seconds of game time, in whole frames.
    void seconds(float s);

    // A design point of the game's canvas, placed as sprites are, in view pixels.
    engine::Vec2 designToPixels(engine::Vec2 design) const;
    void down(engine::Vec2 design);
    void move(engine::Vec2 design);
    void up(engine::Vec2 design);
    void cancel(engine::Vec2 design);
    // Down, one frame, up, one frame.
    void tap(engine::Vec2 design);
    // Down at `from`; `steps` moves along the line, the last at `to`, a frame after each; up.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void keyBack();
    void background();
    void foreground();

    // The node called `name` in the scene being shown (or entered).
    engine::Node* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }

    const std::vector<engine::TraceEvent>& trace() const { return trace_; }
    std::vector<engine::TraceEvent> events(const std::string& kind) const;
    std::vector<std::string> logLines() const;
    std::vector<std::string> hostCalls() const;
    // The files of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    engine::Vec2 designPointOf(const engine::Node* node) const {
        return engine::designPointOf(node);
    }
    const std::vector<AudioCall>& audioCalls() const { return audio_; }
    void clearRecords();

  private:
    void touch(engine::TouchPhase phase, engine::Vec2 design);

    std::vector<engine::TraceEvent> trace_;
    std::vector<AudioCall> audio_;
};

}  // namespace headless
