// monkey: many seeds of random gestures on every screen of the game at every window shape, each
// run in a process of its own; every failure is shrunk to the shortest script that repeats it.
// Exits 1 when any run failed.
//
//     monkey [--seeds A[-B]] [--events N] [--jobs J] [--screen NAME | --after FILE]
//            [--shape 4:3|16:9|portrait] [--timeout S] [--out DIR]
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "monkey/monkey.h"
#include "support/command_line.h"

namespace {

using testing_support::defaultJobs;
using testing_support::readJobs;
using testing_support::readNumber;
using testing_support::readRange;

constexpr const char* kUsage =
    "usage: monkey [--seeds A[-B]] [--events N] [--jobs J] [--screen NAME | --after FILE]\n"
    "              [--shape 4:3|16:9|portrait] [--timeout S] [--out DIR]\n"
    "  --seeds A-B   the seeds to run, each on every screen at every shape (default 1-100)\n"
    "  --events N    script commands of random gestures in each run (default 300)\n"
    "  --jobs J      runs at a time (default: the processors, at most 8)\n"
    "  --screen NAME only this screen (its class name, e.g. LevelScreen_5)\n"
    "  --after FILE  start each run part-way into a script played from launch (as far as\n"
    "                the seed says), e.g. scripts/level1.script, in place of every screen\n"
    "  --shape S     only this window shape\n"
    "  --timeout S   seconds after which a command that has not ended hangs (default 30)\n"
    "  --out DIR     where the shortest scripts of failures are written (default .)\n";

// The result is the exit status for a command line that cannot be used: 2, apart from the 1 of
// failed runs, so a calling script can tell the two. Callers return it straight from main.
int usage(const std::string& problem) {
    std::fprintf(stderr, "monkey: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// What the command line picked, with the defaults for what it leaves out. An empty screen, shape
// or after means no restriction, so an empty value given on the command line counts as none given.
struct Choices {
    long firstSeed = 1, lastSeed = 100;
    long events = 300;
    std::string screen, shape, after, out = ".";
};

}  // namespace

int main(int argc, char** argv) {
    Choices choices;
    monkey::Config config;
    config.jobs = defaultJobs();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Looked at before the check for a value, as this is the one option that takes none.
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) return usage("missing value after " + arg);
        // Steps over the value as well, so the loop next sees an option. Whatever follows an
        // option is its value, even when it begins with dashes.
        std::string value = argv[++i];
        long n = 0;
        if (arg == "--seeds") {
            // The upper bound is the largest uint32_t, so the narrowing when the runs are built
            // loses nothing.
            if (!readRange(value, 0, 0xffffffffL, &choices.firstSeed, &choices.lastSeed))
                return usage("--seeds takes A or A-B, whole numbers with A <= B");
        } else if (arg == "--events") {
            // The bound also keeps the later cast to int in range.
            if (!readNumber(value, 1, 10000000, &choices.events))
                return usage("--events takes a whole number, 1 or more");
        } else if (arg == "--jobs") {
            if (!readJobs(value, &config.jobs)) return usage("--jobs takes 1 to 256");
        } else if (arg == "--timeout") {
            if (!readNumber(value, 1, 86400, &n)) return usage("--timeout takes 1 to 86400");
            config.limits.commandSeconds = static_cast<unsigned>(n);
        } else if (arg == "--screen") {
            choices.screen = value;
        } else if (arg == "--after") {
            choices.after = value;
        } else if (arg == "--shape") {
            choices.shape = value;
        } else if (arg == "--out") {
            choices.out = value;
        } else {
            return usage("unknown option " + arg);
        }
    }

    // Each run keeps a pointer into this object, so it has to outlive the runs and must not be
    // reset or assigned again once they are built.
    std::optional<monkey::StartScript> start;
    if (!choices.after.empty()) {
        std::string error;
        start = monkey::readStartScript(choices.after, &error);
        if (!start) return usage(error);
    }

    // Takes its own copy of the settings: a change to config below this line would not reach the
    // runs.
    monkey::Monkey m(config);
    std::vector<game::ScreenId> screens;
    for (game::ScreenId id : game::installedScreens())
        if (choices.screen.empty() || m.graph().nameOf(id) == choices.screen) screens.push_back(id);
    // Checked before the list is replaced for a start script, so a wrong screen name is refused
    // even when a script is given too. With a script the list shrinks to one entry, which gives
    // one run per seed and shape: seeds 1-100 at three shapes make 300 runs.
    if (screens.empty()) return usage("the game has no screen called " + choices.screen);
    // A start script says where each run goes.
    if (start) screens = {game::ScreenId::Home};
    std::vector<monkey::WindowShape> shapes;
    for (const monkey::WindowShape& s : monkey::kShapes)
        if (choices.shape.empty() || choices.shape == s.name) shapes.push_back(s);
    if (shapes.empty()) return usage("no window shape called " + choices.shape);

    std::vector<monkey::Run> runs;
    // The counter is a long and is narrowed only when stored: a 32-bit one would wrap from
    // 0xffffffff to 0 and never get past a last seed of that value.
    for (long seed = choices.firstSeed; seed <= choices.lastSeed; ++seed)
        for (game::ScreenId id : screens)
            for (const monkey::WindowShape& shape : shapes)
                runs.push_back({static_cast<uint32_t>(seed), id, shape,
                                static_cast<int>(choices.events), start ? &*start : nullptr});
    // Both ends of the seed range are run, hence the 1 added: 5-7 is three seeds.
    std::printf(
        "monkey: %zu runs (%ld seeds x %zu screens x %zu shapes), %ld events each, %d at "
        "a time\n",
        runs.size(), choices.lastSeed - choices.firstSeed + 1, screens.size(), shapes.size(),
        choices.events, config.jobs);
    // Shows the line before the long wait even when the output goes to a pipe or a file, where it
    // would otherwise sit in the buffer.
    std::fflush(stdout);

    auto began = std::chrono::steady_clock::now();
    std::vector<monkey::Outcome> outcomes = m.runAll(runs);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    long events = 0;
    // Holds indexes that serve both runs and outcomes, so the two lists must stay in the same
    // order. They are added in rising order, so the front one is the earliest failed run of its
    // kind, with the lowest seed.
    std::map<std::string, std::vector<size_t>> failedByKind;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        events += outcomes[i].events;
        if (outcomes[i].failure) failedByKind[outcomes[i].failure->kind].push_back(i);
    }
    size_t failed = 0;
    for (const auto& [kind, which] : failedByKind)
        failed += which.size();
    std::printf("monkey: %zu runs, %ld events in %.0f s; %zu failed\n", runs.size(), events,
                seconds, failed);

    // The first run of each kind of failure is shrunk; the others are named.
    for (const auto& [kind, which] : failedByKind) {
        // Shrinking can take up to config.shrinkTries replays, which is why it is done once for
        // each kind and not for each failed run.
        std::printf("\n%s",
                    m.report(runs[which.front()], outcomes[which.front()], choices.out).c_str());
        // With failed runs 4, 9 and 12 of one kind, 4 is reported above, and this prints "2 more
        // runs" and names 9 and 12.
        if (which.size() > 1) {
            std::printf("  the same kind of failure in %zu more runs:", which.size() - 1);
            for (size_t k = 1; k < which.size(); ++k)
                std::printf(" %s", monkey::runName(m.graph(), runs[which[k]]).c_str());
            std::printf("\n");
        }
        // Lets each report be read while the next kind is still being shrunk.
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
