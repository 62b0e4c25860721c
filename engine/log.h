// printf-style lines to the platform's debug log (and to the trace).
#pragma once

#include <cstdio>
#include <string>

namespace engine {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

// One line to the log stream and, as a "log" event, to the trace.
void logLine(const std::string& text);
// Where log lines are written besides the trace (stderr by default; nullptr for none).
void setLogStream(std::FILE* stream);

}  // namespace engine
