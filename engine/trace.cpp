/*
 * Stamps trace events with a time, hands them to a sink and turns them into JSON text. One channel
 * serves the whole process, and its emit calls the sink before it returns. An event becomes a
 * single JSON object through toJson, which writes each value by the type it holds.
 */
#include "engine/trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::string valueJson(const TraceValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return jsonQuote(*s);
    if (auto d = std::get_if<double>(&v)) return jsonNumber(*d);
    if (auto i = std::get_if<long long>(&v)) return std::to_string(*i);
    return std::get<bool>(v) ? "true" : "false";
}

}  // namespace

TraceChannel& traceChannel() {
    static TraceChannel channel;
    return channel;
}

// Without a sink the clock is not even asked. The event is a copy, so its time is overwritten here
// without touching the caller's; with no clock it is 0.
void TraceChannel::emit(TraceEvent event) const {
    if (!sink_) return;
    event.t = clock_ ? clock_() : 0.0;
    sink_(event);
}

// The first field of that name wins, and the pointer lasts only as long as the event's fields stay
// unchanged.
const TraceValue* TraceEvent::field(const std::string& key) const {
    for (const auto& f : fields)
        if (f.first == key) return &f.second;
    return nullptr;
}

// A string comes back bare, without quotes or escapes; a missing field and an empty string look
// the same.
std::string TraceEvent::text(const std::string& key) const {
    const TraceValue* v = field(key);
    if (!v) return {};
    if (auto s = std::get_if<std::string>(v)) return *s;
    return valueJson(*v);
}

// Six significant digits where they are enough, up to the nine that any float needs: the number
// read back as a float is the float written. Beyond a float's range, a double's seventeen.
std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[40];
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) {
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }
    // 1234567 fails at six digits, which read back as 1234570, and passes at seven.
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up don't count as negative and fall under the
    // control character test below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string toJson(const TraceEvent& e) {
    std::string out = "{\"t\":" + jsonNumber(e.t) + ",\"event\":" + jsonQuote(e.event);
    for (const auto& f : e.fields)
        out += "," + jsonQuote(f.first) + ":" + valueJson(f.second);
    return out + "}";
}

}  // namespace engine
