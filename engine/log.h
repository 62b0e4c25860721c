// printf-style lines to the platform's debug log (and to the trace).
#pragma once

namespace engine {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

}  // namespace engine
