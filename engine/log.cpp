/*
 * Formats messages and sends each one to both the current stream and the trace channel.
 */
#include "engine/log.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace engine {
namespace {

std::FILE* logStream = stderr;

}  // namespace

void setLogStream(std::FILE* stream) {
    logStream = stream;
}

void logLine(const std::string& text) {
    // A null stream drops only the written line; the trace event still goes out.
    if (logStream) {
        std::fprintf(logStream, "%s\n", text.c_str());
        std::fflush(logStream);
    }
    traceChannel().emit({0.0, "log", {{"text", text}}});
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra byte for the terminating zero: "abc" gives n = 3 and a buffer of 4.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(line);
}

}  // namespace engine
