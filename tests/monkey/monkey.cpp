/*
 * Plays the game at random in child processes and turns what goes wrong into short scripts that
 * repeat it. A child launches the game, walks to a screen or part-way into a start script, then
 * gives random gestures, writing each command to its parent before running it and checking the
 * game after it. The parent rebuilds the script from those lines, so even a child that crashed or
 * hung leaves its commands behind. A failure is then replayed from launch, shrunk by replaying
 * shorter scripts, saved and replayed once more. Failures are matched by their kind alone, so the
 * kind strings must stay the same from one run to the next.
 */
#include "monkey/monkey.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "monkey/gestures.h"
#include "monkey/shrink.h"
#include "player/script_runner.h"
#include "support/child_process.h"
#include "support/drawn_session.h"
#include "support/live_counts.h"
#include "support/sanitizers.h"
#include "support/script_lines.h"

#if MAKEOVER_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace monkey {
namespace {

using testing_support::Child;
using testing_support::ChildEnd;
using testing_support::DrawnSession;
using testing_support::LineWriter;
using testing_support::runChildren;
using testing_support::scriptLine;

// What a child writes before each command: "W" for the way to the screen, "C" for a gesture's;
// and "F kind<TAB>detail" when a check fails.
constexpr char kWayLine = 'W';
// Only lines with this letter add to an outcome's event count; way lines enter the script
// uncounted. A replay sends its whole script under this letter.
constexpr char kGestureLine = 'C';
constexpr char kFailureLine = 'F';
// Returned once a failure line has been written. outcomeOf takes that line first, so the number
// itself is reported only if the line never arrived.
constexpr int kFailedStatus = 3;

bool finite(const engine::Node& n) {
    return std::isfinite(n.position().x) && std::isfinite(n.position().y) &&
           std::isfinite(n.scaleX()) && std::isfinite(n.scaleY()) && std::isfinite(n.rotation());
}

// Depth first, a parent before its children, so the node reported is the topmost bad one on its
// branch. A null root counts as having nothing wrong, which lets callers pass a scene that may not
// exist.
const engine::Node* firstNotFinite(const engine::Node* node) {
    if (!node) return nullptr;
    if (!finite(*node)) return node;
    for (const engine::Node* c : node->children())
        if (const engine::Node* bad = firstNotFinite(c)) return bad;
    return nullptr;
}

std::string nameOf(const engine::Node* n) {
    return n->name().empty() ? std::string("a ") + n->typeName() + " with no name" : n->name();
}

// What must hold after every command: a screen is shown, nothing piles up, every node stands
// somewhere, every screen asked for was built, every file the game named was there, and no looped
// sound plays on after the screen that started it.
class Checks {
  public:
    Checks(DrawnSession& session, const Limits& limits) : session_(session), limits_(limits) {}

    // Reports the first thing wrong and leaves the rest unchecked, since the run ends there. The
    // trace has to be read before the loops are judged, because reading it is what brings loops_
    // up to date.
    std::optional<Failure> afterCommand() {
        engine::App& app = session_.app();
        if (!app.currentScene() || !session_.screen())
            return Failure{"no screen", "the game shows no screen"};
        engine::LiveCounts c = app.liveCounts();
        // Reaching a limit is allowed: with a limit of 500 nodes, 500 pass and 501 fail.
        if (c.nodes > limits_.nodes) return tooMany("nodes", c.nodes, limits_.nodes);
        if (c.actions > limits_.actions) return tooMany("actions", c.actions, limits_.actions);
        if (c.callbacks > limits_.callbacks)
            return tooMany("waiting callbacks", c.callbacks, limits_.callbacks);
        // While one screen gives way to another both scenes are looked at; either pointer may be
        // null.
        for (const engine::Node* scene : {app.runningScene(), app.incomingScene()})
            if (const engine::Node* bad = firstNotFinite(scene))
                return Failure{
                    "a node stands nowhere",
                    nameOf(bad) + " has a position, scale or rotation that is not finite"};
        const auto& trace = session_.trace();
        for (; seen_ < trace.size(); ++seen_) {
            const engine::TraceEvent& e = trace[seen_];
            // A failed build is recognised by this phrase in the log, so it must match the game's
            // wording exactly.
            if (e.event == "log" && e.text("text").find("could not be built") != std::string::npos)
                return Failure{"a screen could not be built", e.text("text")};
            followLoops(e);
        }
        const auto& failed = app.assets().failedFiles();
        if (!failed.empty()) return Failure{"a file the game names is missing", failed.front()};
        // A loop may play on while its scene is running or coming in. Scenes are compared by
        // address only, as the one that started the loop may already be destroyed.
        for (const auto& [id, loop] : loops_)
            if (loop.scene != app.runningScene() && loop.scene != app.incomingScene())
                return Failure{"a looped sound outlives its screen",
                               loop.file + " (effect " + std::to_string(id) + ") started on " +
                                   loop.screen + " still plays"};
        return std::nullopt;
    }

  private:
    // The names are copied so that the message can still be written when the screen is gone;
    // `scene` must not be dereferenced for the same reason.
    struct Loop {
        const engine::Scene* scene;  // running when the loop began
        std::string screen;
        std::string file;
    };

    // Keeps the table of sounding loops by effect id. An "effects" stop empties it; an "effect"
    // stop removes its one id; an "effect" play adds an id only when its loop field is true. So a
    // looped play of id 7 enters 7, and a stop of id 7 takes it out again. Events without an
    // integer id are passed over.
    void followLoops(const engine::TraceEvent& e) {
        const engine::TraceValue* id = e.field("id");
        if (e.event == "effects" && e.text("op") == "stop") loops_.clear();
        if (e.event != "effect" || !id || !std::holds_alternative<long long>(*id)) return;
        long long n = std::get<long long>(*id);
        const engine::TraceValue* loop = e.field("loop");
        if (e.text("op") == "stop") loops_.erase(n);
        // The type is tested before the value is taken, because std::get throws when the variant
        // holds something else.
        if (e.text("op") == "play" && loop && std::holds_alternative<bool>(*loop) &&
            std::get<bool>(*loop)) {
            // The trace is read after the command has finished, so the loop is booked to the scene
            // running at that moment. Its first child is taken as the screen; if that is no
            // game::Screen, the name stays empty.
            engine::Scene* running = session_.app().runningScene();
            const game::Screen* screen =
                running && !running->children().empty()
                    ? dynamic_cast<const game::Screen*>(running->children().front())
                    : nullptr;
            loops_[n] = {running, screen ? screen->screenName() : "", e.text("file")};
        }
    }

    static Failure tooMany(const char* what, size_t n, size_t limit) {
        return {std::string("too many ") + what,
                std::to_string(n) + " " + what + ", over " + std::to_string(limit)};
    }

    DrawnSession& session_;
    const Limits& limits_;
    // Events before this index have been handled. It carries over between commands, so each event
    // is followed once.
    size_t seen_ = 0;
    std::map<long long, Loop> loops_;
};

// One run in the child: commands given one at a time, each told to the monkey first.
class ChildRun {
  public:
    ChildRun(const Config& config, WindowShape shape, LineWriter& out)
        : commandSeconds_(config.limits.commandSeconds),
          out_(out),
          session_(engine::Size{static_cast<float>(shape.width), static_cast<float>(shape.height)},
                   config.install),
          checks_(session_, config.limits) {}

    // Must succeed before give() is called, since the runner is made here. Nothing is checked
    // right after the launch; the first checks follow the first command.
    bool start() {
        if (!session_.ready()) return fail({"no canvas", session_.error()});
        session_.launch();
        runner_ = std::make_unique<player::ScriptRunner>(session_.app(), session_.stage());
        return true;
    }

    bool give(const player::Command& c, char kind) {
        // Written before the command runs, so that if it crashes or hangs the parent's last line
        // names the culprit.
        out_.write(std::string(1, kind) + " " + scriptLine(c));
        // The alarm's default action ends a command that hangs.
        alarm(commandSeconds_);
        // One command at a time, so the checks can tell which one broke the game. A new alarm
        // replaces the one before, making the time allowed per command and not per run; the last
        // alarm is still pending while the game closes.
        runner_->run({c});
        if (auto f = checks_.afterCommand()) return fail(*f);
        return true;
    }

    const game::Screen* screen() const { return session_.screen(); }

    // Returns false so that callers can fail and leave in one statement. The kind must hold no
    // tab, because the parent splits the line at the first one; the detail may.
    bool fail(const Failure& f) {
        out_.write(std::string(1, kFailureLine) + " " + f.kind + "\t" + f.detail);
        return false;
    }

  private:
    unsigned commandSeconds_;
    LineWriter& out_;
    // Declared before checks_ and runner_, which are built from it: members are destroyed in
    // reverse order, so both are gone before the session closes.
    DrawnSession session_;
    Checks checks_;
    std::unique_ptr<player::ScriptRunner> runner_;
};

// After the game has closed nothing of it may be left: its nodes, actions, callbacks, listeners
// and pictures all went with it, and the engine holds what it held before the game began.
int closedCleanly(const engine::LiveCounts& before, LineWriter& out) {
    // Meaningful only after the ChildRun has been destroyed; callers keep it in an inner block for
    // that reason and take `before` ahead of that block.
    engine::LiveCounts left = engine::App::get().liveCounts();
    if (left != before) {
        out.write(std::string(1, kFailureLine) + " left alive after the game closed\t" +
                  testing_support::differences(before, left));
        return kFailedStatus;
    }
#if MAKEOVER_ADDRESS_SANITIZER
    // The recoverable check returns its verdict instead of ending the process, so the failure line
    // can still be written.
    if (__lsan_do_recoverable_leak_check()) {
        out.write(std::string(1, kFailureLine) +
                  " leak\tthe leak checker found memory no one holds (its report is on standard "
                  "error)");
        return kFailedStatus;
    }
#endif
    return 0;
}

// The commands that take a run to where its gestures begin: part of its start script, or the
// way from the home screen to its screen (none when there is no such way).
std::optional<player::Script> waysInOf(const testing_support::ScreenGraph& graph, const Run& run) {
    if (run.start) {
        const player::Script& all = run.start->commands;
        // The seed settles the cut, so a run can be repeated. Both ends are possible: of 10
        // commands, 0 to 10 are kept, 0 starting the gestures right after launch and 10 playing
        // the whole script first.
        std::mt19937 pick(run.seed);
        size_t n = std::uniform_int_distribution<size_t>(0, all.size())(pick);
        return player::Script(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // No route gives nullopt, which the caller reports as a failure; an empty script is a valid
    // answer and means there is nothing to do first.
    auto route = graph.route(game::ScreenId::Home, run.screen);
    if (!route) return std::nullopt;
    player::Script script;
    for (const testing_support::Way* way : *route)
        for (const player::Command& c : testing_support::scriptOf(*way))
            script.push_back(c);
    return script;
}

int randomRun(const Config& config, const testing_support::ScreenGraph& graph, const Run& run,
              LineWriter& out) {
    const engine::LiveCounts before = engine::App::get().liveCounts();
    {
        ChildRun child(config, run.shape, out);
        if (!child.start()) return kFailedStatus;
        std::optional<player::Script> waysIn = waysInOf(graph, run);
        if (!waysIn) {
            child.fail({"no way to the screen",
                        "nothing leads from the home screen to " + graph.nameOf(run.screen)});
            return kFailedStatus;
        }
        for (const player::Command& c : *waysIn)
            if (!child.give(c, kWayLine)) return kFailedStatus;
        Gestures gestures(run.seed);
        // Counts commands, not gestures, so the last gesture may be cut short: with 98 of 100
        // given, a gesture of five commands gives two and stops, perhaps with a finger still down.
        // The screen is asked for anew before each gesture, since the one before may have changed
        // it.
        for (int given = 0; given < run.events;) {
            for (const player::Command& c : gestures.next(child.screen())) {
                if (!child.give(c, kGestureLine)) return kFailedStatus;
                if (++given == run.events) break;
            }
        }
    }
    return closedCleanly(before, out);
}

// Goes through the same launch, per-command checks and closing check as randomRun, so a repeated
// fault gets the same kind.
int replayRun(const Config& config, WindowShape shape, const player::Script& script,
              LineWriter& out) {
    const engine::LiveCounts before = engine::App::get().liveCounts();
    {
        ChildRun child(config, shape, out);
        if (!child.start()) return kFailedStatus;
        for (const player::Command& c : script)
            if (!child.give(c, kGestureLine)) return kFailedStatus;
    }
    return closedCleanly(before, out);
}

// Becomes part of the failure kind, so crashes by different signals count as different failures.
// strsignal may return null, and then the number stands alone.
std::string signalName(int sig) {
    const char* text = strsignal(sig);
    return "signal " + std::to_string(sig) + (text ? std::string(" (") + text + ")" : "");
}

// What a child said and how it ended.
Outcome outcomeOf(const ChildEnd& end, unsigned commandSeconds) {
    Outcome o;
    std::string last = "launch";
    for (const std::string& line : end.lines) {
        // Keeps substr(2) in range, as it throws when the start lies past the end.
        if (line.size() < 2) continue;
        std::string rest = line.substr(2);
        if (line[0] == kFailureLine) {
            // "F no canvas<TAB>E" before any command gives the kind "no canvas" and the detail "E
            // (after launch)". The command goes into the detail, not the kind, because shrinking
            // changes it.
            size_t tab = rest.find('\t');
            o.failure = Failure{
                rest.substr(0, tab),
                (tab == std::string::npos ? "" : rest.substr(tab + 1)) + " (after " + last + ")"};
            continue;
        }
        auto parsed = player::parseScript(rest);
        if (auto* script = std::get_if<player::Script>(&parsed); script && script->size() == 1) {
            // The way in is kept along with the gestures, because a replay starts from launch and
            // has to reach the screen again. Lines that do not parse as exactly one command are
            // dropped.
            o.script.push_back(script->front());
            if (line[0] == kGestureLine) ++o.events;
            last = rest;
        }
    }
    // What the child said itself outranks how it ended, which would only give its exit status.
    // Below, a time-out is tested before a signal, so a child stopped for taking too long is
    // called a hang and not a crash.
    if (o.failure) return o;
    if (!end.started)
        o.failure = Failure{"could not start", "no process could be made for the run"};
    else if (end.timedOut)
        o.failure = Failure{
            "hang", "a command went on for over " + std::to_string(commandSeconds) + " s: " + last};
    else if (!end.exited)
        o.failure = Failure{"crash: " + signalName(end.signal), "during " + last};
    else if (end.status != 0)
        o.failure = Failure{"exit status " + std::to_string(end.status), "during " + last};
    return o;
}

std::string shapeText(WindowShape shape) {
    return std::string(shape.name) + " (" + std::to_string(shape.width) + "x" +
           std::to_string(shape.height) + ")";
}

}  // namespace

// Used in a file name, hence no colon: start file "a/b.script", shape "16:9" and seed 7 give
// "b-16x9-seed7".
std::string runName(const testing_support::ScreenGraph& graph, const Run& run) {
    std::string shape = run.shape.name;
    for (char& ch : shape)
        if (ch == ':') ch = 'x';
    std::string where = run.start ? std::filesystem::path(run.start->file).stem().string()
                                  : graph.nameOf(run.screen);
    return where + "-" + shape + "-seed" + std::to_string(run.seed);
}

std::optional<StartScript> readStartScript(const std::string& file, std::string* error) {
    std::optional<player::Script> commands = testing_support::readPlayedScript(file, error);
    if (!commands) return std::nullopt;
    // The path is kept as it was given, because the report prints it back as the argument of
    // --after.
    return StartScript{file, std::move(*commands)};
}

// `config` is copied and not moved, as its install member is still read to build the graph.
Monkey::Monkey(Config config)
    : config_(config), graph_(testing_support::ScreenGraph::discover(config.install)) {}

std::vector<Outcome> Monkey::runAll(const std::vector<Run>& runs) const {
    // Sized beforehand so that each outcome lands at its run's index, whatever order the children
    // finish in.
    std::vector<Outcome> outcomes(runs.size());
    runChildren(
        runs.size(), config_.jobs,
        [&](size_t i) {
            return Child::start(
                [&, i](LineWriter& out) { return randomRun(config_, graph_, runs[i], out); },
                config_.quiet, config_.limits.commandSeconds);
        },
        [&](size_t i, ChildEnd end) {
            outcomes[i] = outcomeOf(end, config_.limits.commandSeconds);
        });
    return outcomes;
}

std::optional<Failure> Monkey::replay(const player::Script& script, WindowShape shape,
                                      bool quiet) const {
    // Stays empty when the script plays through and the game closes with nothing left over.
    std::optional<Failure> failure;
    runChildren(
        1, 1,
        [&](size_t) {
            return Child::start(
                [&](LineWriter& out) { return replayRun(config_, shape, script, out); }, quiet,
                config_.limits.commandSeconds);
        },
        [&](size_t, ChildEnd end) {
            failure = outcomeOf(end, config_.limits.commandSeconds).failure;
        });
    return failure;
}

player::Script Monkey::shrink(const player::Script& script, const Failure& failure,
                              WindowShape shape) const {
    // The candidates are played `jobs` at a time; the first in order that fails the same way wins,
    // as if they had been played one by one.
    auto firstFailing = [&](const std::vector<player::Script>& candidates) {
        // At least 1, or the loop below would never advance. With 4 jobs and 10 candidates the
        // waves start at 0, 4 and 8; if 5 and 6 both fail, the second wave is played out, 5 is
        // returned and the third never starts.
        const size_t wave = static_cast<size_t>(config_.jobs < 1 ? 1 : config_.jobs);
        for (size_t begin = 0; begin < candidates.size(); begin += wave) {
            size_t count = std::min(wave, candidates.size() - begin);
            // vector<bool> packs its elements into shared words, so the callbacks that fill it
            // must not run at the same time on several threads.
            std::vector<bool> same(count, false);
            runChildren(
                count, config_.jobs,
                [&](size_t i) {
                    return Child::start(
                        [&, i](LineWriter& out) {
                            return replayRun(config_, shape, candidates[begin + i], out);
                        },
                        true, config_.limits.commandSeconds);
                },
                [&](size_t i, ChildEnd end) {
                    auto f = outcomeOf(end, config_.limits.commandSeconds).failure;
                    // Details are left out of the comparison: they name the last command, which
                    // differs as the script gets shorter.
                    same[i] = f && f->kind == failure.kind;
                });
            for (size_t i = 0; i < count; ++i)
                if (same[i]) return static_cast<int>(begin + i);
        }
        return -1;
    };
    return shrinkList<player::Command>(script, firstFailing, config_.shrinkTries);
}

std::string Monkey::report(const Run& run, const Outcome& outcome,
                           const std::string& folder) const {
    // The outcome must hold a failure; it is dereferenced without a test.
    const Failure& failure = *outcome.failure;
    std::string where = run.start ? "part-way into " + run.start->file : graph_.nameOf(run.screen);
    std::string title = where + " at " + shapeText(run.shape) + ", seed " +
                        std::to_string(run.seed) + ": " + failure.kind + " after " +
                        std::to_string(outcome.events) + " of " + std::to_string(run.events) +
                        " events; " + failure.detail;
    std::string text = "monkey: " + title + "\n";

    // Shrinking makes sense only for a failure that repeats, so that is tried first. "no way to
    // the screen" always takes the branch below, because replayRun never reports that kind.
    std::optional<Failure> again = replay(outcome.script, run.shape);
    if (!again || again->kind != failure.kind) {
        text += "  the same commands played again " +
                (again ? "fail otherwise: " + again->kind : std::string("do not fail")) +
                ", so the run is not shrunk; its commands:\n";
        for (const player::Command& c : outcome.script)
            text += "    " + scriptLine(c) + "\n";
        return text;
    }

    player::Script shortest = shrink(outcome.script, failure, run.shape);
    std::string lines = testing_support::scriptText(shortest);
    std::string file =
        (std::filesystem::path(folder) / ("monkey-" + runName(graph_, run) + ".script")).string();
    // `folder` must already exist, since ofstream creates no directories. The unnamed stream is
    // closed at the end of this statement.
    std::ofstream(file) << "# monkey: " << title << "\n" << lines;

    // The lines themselves, read back as the player reads them, must fail the same way; this
    // time the child's own report (a sanitizer's, say) is shown.
    auto parsed = player::parseScript(lines);
    auto* script = std::get_if<player::Script>(&parsed);
    // Lines that do not parse count as not repeating, which puts the warning into the report.
    std::optional<Failure> repeated = script ? replay(*script, run.shape, false) : std::nullopt;
    bool repeats = repeated && repeated->kind == failure.kind;

    text += "  the shortest script that repeats it, " + std::to_string(shortest.size()) + " lines" +
            (repeats ? "" : " (WARNING: read back, it does not fail the same way)") +
            ", saved to " + file + ":\n";
    for (const player::Command& c : shortest)
        text += "    " + scriptLine(c) + "\n";
    text += "  play it: makeover --size " + std::to_string(run.shape.width) + "x" +
            std::to_string(run.shape.height) + " --script " + file +
            "  (every frame drawn, as the monkey draws; --headless draws only screenshots)\n";
    // Seed, start or screen, shape and event count are all needed: the way in, the gestures and
    // the point where they stop depend on them.
    text += "  the monkey again: monkey --seeds " + std::to_string(run.seed) +
            (run.start ? " --after " + run.start->file : " --screen " + graph_.nameOf(run.screen)) +
            " --shape " + run.shape.name + " --events " + std::to_string(run.events) + "\n";
    return text;
}

}  // namespace monkey
