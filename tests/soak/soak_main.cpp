// soak: a long session of round trips through every way between the game's screens, drawn by the
// software renderer; exits 1 (naming what moved) when the engine's live counts do not come back
// or resident memory grows.
//
//     soak [--trips N] [--size WxH] [--tolerance-mib M]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak/soak.h"
#include "support/live_counts.h"

namespace {

// The defaults are written out here by hand: 1000 is set in main, the other two in soak::Options.
// Change them together.
constexpr const char* kUsage =
    "usage: soak [--trips N] [--size WxH] [--tolerance-mib M]\n"
    "  --trips N          round trips, every way between screens in turn (default 1000)\n"
    "  --size WxH         the window drawn into, in pixels (default 320x240)\n"
    "  --tolerance-mib M  how far resident memory may grow over the warm-up round (default 16)\n";

// Returns the exit code for a bad command line, 2, which keeps it apart from the 1 of a soak that
// failed.
int usage(const char* problem) {
    std::fprintf(stderr, "soak: %s\n%s", problem, kUsage);
    return 2;
}

// Takes the whole text as a number from 1 to max, or returns false and leaves *out alone. "12x"
// and "" are refused, and a number too big for long is clamped by strtol and then fails the max
// test where max is lower.
bool readCount(const char* text, long max, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 1 || v > max) return false;
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    soak::Options options;
    options.trips = 1000;
    options.progress = stdout;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Past --help every option needs a value, so this is tested before the index moves on. The
        // joined string lives until usage has returned, so its c_str() is good for the call.
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        long n = 0, w = 0, h = 0;
        if (arg == "--trips") {
            if (!readCount(value, 10000000, &n)) return usage("--trips takes a whole number");
            options.trips = static_cast<int>(n);
        } else if (arg == "--size") {
            std::string v = value;
            // Splits at the first x: "320x240" gives 320 and 240, while "320x240x2" leaves "240x2"
            // for the height, which readCount refuses.
            size_t x = v.find('x');
            if (x == std::string::npos || !readCount(v.substr(0, x).c_str(), 8192, &w) ||
                !readCount(v.substr(x + 1).c_str(), 8192, &h))
                return usage("--size takes WxH, each 1 to 8192");
            options.window = {static_cast<float>(w), static_cast<float>(h)};
        } else if (arg == "--tolerance-mib") {
            char* end = nullptr;
            options.residentToleranceMiB = std::strtod(value, &end);
            // Written as a negated >= so that "nan", which strtod accepts, is refused along with
            // negative numbers.
            if (end == value || *end != '\0' || !(options.residentToleranceMiB >= 0.0))
                return usage("--tolerance-mib takes a number, 0 or more");
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }

    testing_support::ScreenGraph graph = testing_support::ScreenGraph::discover();
    std::printf("soak: %zu ways between screens:\n", graph.ways().size());
    for (const testing_support::Way& way : graph.ways())
        std::printf("  %s\n", graph.describe(way).c_str());
    // Pushes the list out before the long run, even when stdout is a pipe or a file and buffered
    // in blocks.
    std::fflush(stdout);

    soak::Result result = soak::run(graph, options);
    std::printf("soak: %d round trips; at launch: %s\nsoak: after the last: %s\n", result.trips,
                testing_support::describe(result.launched).c_str(),
                testing_support::describe(result.last).c_str());
    // Skipped when no round was compared with the warm-up, as the two figures would then say
    // nothing about growth.
    if (result.residentChecked)
        std::printf("soak: resident memory %.1f MiB after the warm-up round, %.1f MiB at the end\n",
                    static_cast<double>(result.residentWarm) / (1024.0 * 1024.0),
                    static_cast<double>(result.residentLast) / (1024.0 * 1024.0));
    for (const std::string& p : result.problems)
        std::printf("soak: FAILED: %s\n", p.c_str());
    // A backstop: a session cut short without naming a problem must still say why it failed.
    if (result.trips < options.trips && result.problems.empty())
        std::printf("soak: FAILED: only %d of %d trips ran\n", result.trips, options.trips);
    // Both are needed: no problems alone would also pass a session that stopped early.
    bool ok = result.problems.empty() && result.trips == options.trips;
    std::printf("soak: %s\n", ok ? "passed" : "failed");
    return ok ? 0 : 1;
}
