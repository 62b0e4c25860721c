// Numbers on the command line of the long runs (`monkey --seeds 1-40`, `double_taps --gaps 1-30`).
#pragma once

#include <string>

namespace testing_support {

// A whole number written alone, from `low` to `high`.
bool readNumber(const std::string& text, long low, long high, long* out);
// "A" or "A-B": whole numbers with low <= A <= B <= high ("A" alone is A-A).
bool readRange(const std::string& text, long low, long high, long* first, long* last);

// The runs at a time when --jobs is not given: the processors, at most 8.
int defaultJobs();
// --jobs's value: 1 to 256.
bool readJobs(const std::string& text, int* jobs);

}  // namespace testing_support
