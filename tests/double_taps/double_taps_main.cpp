// double_taps: the double-tap sweep at every point where the played-through scripts rest, every
// gap from the first to the last; the tests sweep a table of those points. Exits 1 when a second
// tap anywhere changed the screen or fired a node the first tap brought under the finger.
//
//     double_taps [--script FILE]... [--line N] [--gaps A[-B]] [--jobs J]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "double_taps/sweep.h"
#include "support/command_line.h"
#include "support/script_lines.h"

namespace {

using testing_support::defaultJobs;
using testing_support::readJobs;
using testing_support::readNumber;
using testing_support::readRange;

// Printed by --help and after every usage error. The defaults are spelled out by hand here but set
// in Options and defaultJobs, so they must be changed together.
constexpr const char* kUsage =
    "usage: double_taps [--script FILE]... [--line N] [--gaps A[-B]] [--jobs J]\n"
    "  --script FILE  a played-through script to sweep (default: every script in scripts/)\n"
    "  --line N       only the point where the script rests before line N (0: at its end)\n"
    "  --gaps A[-B]   frames from the first tap's lift to the second tap (default 1-30)\n"
    "  --jobs J       spots tried at a time (default: the processors, at most 8)\n";

// Returns 2 so that callers can write `return usage(...)`, and so that a bad call differs from
// status 1, a sweep that did not pass.
int usage(const std::string& problem) {
    std::fprintf(stderr, "double_taps: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scripts;
    long line = 0;
    // Needed because 0 is a real value for --line, the end of a script, and so cannot mean "not
    // given".
    bool onlyLine = false;
    double_taps::Options options;
    options.jobs = defaultJobs();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Every option except --help takes a value, and this is checked before the name. An
        // unknown option in last place is therefore reported as missing its value.
        if (i + 1 >= argc) return usage("missing value after " + arg);
        std::string value = argv[++i];
        if (arg == "--script") {
            // Repeated --script options add up and are swept in the order given; for the other
            // options the last one wins.
            scripts.push_back(value);
        } else if (arg == "--line") {
            if (!readNumber(value, 0, 1000000, &line)) return usage("--line takes a line number");
            onlyLine = true;
        } else if (arg == "--gaps") {
            long first = 0, last = 0;
            if (!readRange(value, 1, 600, &first, &last))
                return usage("--gaps takes A or A-B, frames from 1 to 600 with A <= B");
            options.firstGap = static_cast<int>(first);
            options.lastGap = static_cast<int>(last);
        } else if (arg == "--jobs") {
            if (!readJobs(value, &options.jobs)) return usage("--jobs takes 1 to 256");
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (scripts.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(MAKEOVER_SCRIPTS_DIR))
            if (entry.path().extension() == ".script") scripts.push_back(entry.path().string());
        // Directory order is unspecified, so sorting keeps the report's order the same from run to
        // run.
        std::sort(scripts.begin(), scripts.end());
    }

    size_t points = 0, traps = 0, errors = 0;
    for (const std::string& file : scripts) {
        std::string error;
        std::optional<player::Script> script = testing_support::readPlayedScript(file, &error);
        // A script that can't be read ends the whole run with status 2, without totals, even if
        // earlier scripts were already swept.
        if (!script) return usage(error);
        for (const double_taps::RestPoint& point : double_taps::restPoints(*script)) {
            // The line applies to every script in the list. If no script rests there, points stays
            // 0 and the run exits with 1.
            if (onlyLine && point.line != line) continue;
            ++points;
            // Each sweep launches its own session and replays the first point.played commands, so
            // no point inherits state from the one before.
            double_taps::StateReport report = double_taps::sweep(*script, point.played, options);
            const std::string where =
                point.line == 0 ? "at the end" : "before line " + std::to_string(point.line);
            std::printf("%s %s: %s, %zu spots, %zu traps\n", file.c_str(), where.c_str(),
                        report.screen.c_str(), report.spots, report.traps.size());
            for (const double_taps::Trap& trap : report.traps)
                std::printf("  %s\n", double_taps::describe(trap).c_str());
            // A failed sweep does not stop the run: traps it found before failing are still listed
            // and counted.
            if (!report.error.empty()) {
                std::printf("  sweep failed: %s\n", report.error.c_str());
                ++errors;
            }
            traps += report.traps.size();
            // Output to a pipe or file is buffered, so without this a long run would show its
            // results late.
            std::fflush(stdout);
        }
    }
    std::printf("double_taps: %zu points, %zu traps%s\n", points, traps,
                errors ? ", and the sweep failed at some" : "");
    // Having swept no points counts as failure, so a mistyped --line can't look like a pass.
    return traps == 0 && errors == 0 && points > 0 ? 0 : 1;
}
