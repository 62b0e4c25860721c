/*
 * Turns option text into whole numbers checked against bounds, and picks a default number of jobs.
 */
#include "support/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

bool readNumber(const std::string& text, long low, long high, long* out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Refuses text with no digits and text with anything after them, such as "12x".
    if (end == text.c_str() || *end != '\0' || v < low || v > high) return false;
    *out = v;
    return true;
}

// The first number is the lower bound of the second: "3-7" passes, "7-3" fails, though *first is
// set by then.
bool readRange(const std::string& text, long low, long high, long* first, long* last) {
    const size_t dash = text.find('-');
    const std::string second = dash == std::string::npos ? text : text.substr(dash + 1);
    return readNumber(text.substr(0, dash), low, high, first) &&
           readNumber(second, *first, high, last);
}

int defaultJobs() {
    // The lower bound also covers sysconf's -1 for an unknown count.
    return static_cast<int>(std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 8L));
}

bool readJobs(const std::string& text, int* jobs) {
    long n = 0;
    if (!readNumber(text, 1, 256, &n)) return false;
    *jobs = static_cast<int>(n);
    return true;
}

}  // namespace testing_support
