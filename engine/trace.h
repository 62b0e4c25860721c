// Everything the app does that an outside observer may want to follow: screens, sounds, host
// calls and log lines, each as one event with named fields in a fixed order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<std::string, double, long long, bool>;

struct TraceEvent {
    double t = 0.0;     // game seconds since launch
    std::string event;  // "screen", "music", "effect", "effects", "host", "log"
    std::vector<std::pair<std::string, TraceValue>> fields;

    // The field's value, or nullptr when the event has no such field.
    const TraceValue* field(const std::string& key) const;
    std::string text(const std::string& key) const;
};

// One JSON object on one line: {"t":..,"event":..,<fields>}.
std::string toJson(const TraceEvent& e);
std::string jsonQuote(const std::string& s);
// A number as JSON writes it, with the digits it takes to read back as the same float (six where
// they do); 0 for what JSON cannot hold.
std::string jsonNumber(double v);

// Where the process's events go: one sink (a trace file, a test's record, or none), each event
// stamped with the game time of the clock it was given. The services below the app (sound,
// host calls, the log) say what they do here, and the app sets the sink and the clock.
class TraceChannel {
  public:
    using Sink = std::function<void(const TraceEvent&)>;
    using Clock = std::function<double()>;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void emit(TraceEvent event) const;

  private:
    Sink sink_;
    Clock clock_;
};

TraceChannel& traceChannel();

}  // namespace engine
