/*
 * Plays one drawn game session through a loop of trips and collects every mismatch as a line of
 * text, so a run can report several problems at once. A trip is planned on the screen graph,
 * played way by way through the script runner, and followed by a few frames at home before the
 * counts are compared. A way that does not end on its target stops the whole run, since the next
 * trip counts on starting at home; a count that is off is recorded and the trips go on. The launch
 * counts must be taken before the first trip, and the first full round sets the warm figures that
 * later rounds are held against.
 */
#include "soak/soak.h"

#include <memory>

#include "player/script_runner.h"
#include "support/drawn_session.h"
#include "support/live_counts.h"
#include "support/sanitizers.h"

namespace soak {
namespace {

using engine::LiveCounts;
using testing_support::CountGroup;
using testing_support::describe;
using testing_support::differences;
using testing_support::DrawnSession;
using testing_support::ScreenGraph;
using testing_support::Way;

// What a frame or two after the fade may still tidy away (a retired scene, its textures).
constexpr int kFramesAtHome = 3;
// Looked at between trips, so the list can end a little longer: a trip begun with 9 problems can
// add up to four more in its checks.
constexpr size_t kMaxProblems = 10;
constexpr double kMiB = 1024.0 * 1024.0;

#if MAKEOVER_ADDRESS_SANITIZER
// The address sanitizer holds freed memory back in quarantine: resident memory says nothing
// there, and its own leak check says more.
constexpr bool kResidentMeansSomething = false;
#else
constexpr bool kResidentMeansSomething = true;
#endif

// Good for one run: the result builds up in the object and is not reset.
class Trips {
  public:
    Trips(const ScreenGraph& graph, const Options& options)
        : graph_(graph), options_(options), session_(options.window, options.install) {}

    Result run() {
        result_.ways = static_cast<int>(graph_.ways().size());
        if (!session_.ready()) return fail("no canvas to draw on: " + session_.error());
        // Also keeps the number of ways from being zero where trips are taken modulo it.
        if (graph_.ways().empty()) return fail("the game has no way between screens");
        runner_ = std::make_unique<player::ScriptRunner>(session_.app(), session_.stage());
        // Measured as long after the home screen was built as after a trip back to it.
        session_.launch();
        session_.seconds(static_cast<float>(testing_support::kSettleSeconds));
        session_.frames(kFramesAtHome);
        result_.launched = session_.app().liveCounts();
        for (int trip = 0; trip < options_.trips && result_.problems.size() < kMaxProblems;
             ++trip) {
            if (!roundTrip(trip)) break;
            // Counts trips that got back home, even if their checks recorded problems; a trip
            // broken off on the way is left out.
            result_.trips = trip + 1;
        }
        result_.last = session_.app().liveCounts();
        return result_;
    }

  private:
    Result fail(const std::string& problem) {
        result_.problems.push_back(problem);
        return result_;
    }

    bool roundTrip(int trip) {
        // With 5 ways, trips 0 to 4 take each way once and trip 5 starts again with the first.
        const Way& way = graph_.ways()[static_cast<size_t>(trip) % graph_.ways().size()];
        const game::ScreenId home = game::ScreenId::Home;
        auto there = graph_.route(home, way.from);
        auto back = graph_.route(way.to, home);
        if (!there || !back) {
            result_.problems.push_back("no way from home to " + graph_.describe(way) + " and back");
            return false;
        }
        std::vector<const Way*> ways = *there;
        ways.push_back(&way);
        ways.insert(ways.end(), back->begin(), back->end());
        for (const Way* w : ways)
            if (!take(*w, trip)) return false;
        session_.frames(kFramesAtHome);
        check(trip, graph_.describe(way));
        return true;
    }

    // Takes the way and checks it led where it leads: a new screen of its target, settled.
    bool take(const Way& way, int trip) {
        // Kept only to compare addresses after the change. The name alone would not do for a way
        // that leads to the same kind of screen, such as a restart.
        const game::Screen* before = session_.screen();
        if (way.afterCompletion) testing_support::completeLevel(session_);
        runner_->run(testing_support::scriptOf(way));
        session_.finishScreenChange();
        const game::Screen* after = session_.screen();
        if (after && after != before && after->screenName() == graph_.nameOf(way.to)) return true;
        result_.problems.push_back("trip " + std::to_string(trip + 1) + ": " +
                                   graph_.describe(way) + " ended on " +
                                   (after ? after->screenName() : "no screen") +
                                   (after == before ? " (the same screen)" : ""));
        return false;
    }

    void check(int trip, const std::string& way) {
        LiveCounts now = session_.app().liveCounts();
        const size_t ways = graph_.ways().size();
        std::string where = "trip " + std::to_string(trip + 1) + " (" + way + ")";
        std::string moved = differences(result_.launched, now, CountGroup::Screens);
        if (!moved.empty()) result_.problems.push_back(where + ": " + moved);

        size_t budget = session_.app().assets().pictureBudget();
        if (now.pictureBytes > budget)
            result_.problems.push_back(where + ": the picture cache holds " +
                                       std::to_string(now.pictureBytes) + " bytes, over its " +
                                       std::to_string(budget));
        // Only the last trip of a round goes further. With 5 ways and 12 trips, that is after
        // trips 5 and 10; the last two trips get just the checks above.
        if ((static_cast<size_t>(trip) + 1) % ways != 0) return;
        size_t resident = testing_support::residentBytes();
        size_t round = (static_cast<size_t>(trip) + 1) / ways;
        if (round == 1) {
            result_.warm = now;
            result_.residentWarm = resident;
        } else {
            std::string cached = differences(result_.warm, now, CountGroup::PictureCache);
            if (!cached.empty())
                result_.problems.push_back("round " + std::to_string(round) + ": " + cached);
            checkResident(round, resident);
        }
        result_.residentLast = resident;
        if (options_.progress)
            std::fprintf(options_.progress, "soak: round %zu, %d trips: %s; resident %.1f MiB\n",
                         round, trip + 1, describe(now).c_str(),
                         static_cast<double>(resident) / kMiB);
    }

    void checkResident(size_t round, size_t resident) {
        if (!kResidentMeansSomething) return;
        result_.residentChecked = true;
        // Converted before subtracting, because the unsigned difference would wrap round if memory
        // had shrunk. From 200 MiB warm, 210 is within a tolerance of 16 and 217 is reported.
        double grown =
            (static_cast<double>(resident) - static_cast<double>(result_.residentWarm)) / kMiB;
        if (grown <= options_.residentToleranceMiB) return;
        char text[160];
        std::snprintf(text, sizeof text,
                      "round %zu: resident memory grew by %.1f MiB over the warm-up round's "
                      "%.1f MiB (tolerance %.1f MiB)",
                      round, grown, static_cast<double>(result_.residentWarm) / kMiB,
                      options_.residentToleranceMiB);
        result_.problems.push_back(text);
    }

    const ScreenGraph& graph_;
    const Options& options_;
    DrawnSession session_;
    // Declared after the session, so it is destroyed before the session whose app and stage it was
    // given.
    std::unique_ptr<player::ScriptRunner> runner_;
    Result result_;
};

}  // namespace

Result run(const ScreenGraph& graph, const Options& options) {
    // The temporary keeps references to both arguments, which outlive it here; the result is
    // returned as a copy.
    return Trips(graph, options).run();
}

}  // namespace soak
