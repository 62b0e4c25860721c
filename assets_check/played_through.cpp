/*
 * Plays each script of a folder on the checked pack and on the game's own pictures, and reports
 * the levels where the pack's run misses a step. Each run's trace is thinned to a list of progress
 * steps, cut into one segment per screen visit, and compared with the own-pictures run as the
 * measure. The first step missed carries its time in the own run, which is turned into a script
 * line and heading for the finding. When pack and reference are the same folder, one run serves as
 * both.
 */
#include "assets_check/played_through.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

#include "backends/headless/session.h"
#include "player/script.h"

namespace assets_check {

namespace fs = std::filesystem;

namespace {

bool isLevel(const std::string& screen) {
    return screen.rfind("LevelScreen_", 0) == 0;
}

std::string screenOf(const Progress& p) {
    return p.what.rfind("screen ", 0) == 0 ? p.what.substr(7) : std::string();
}

// One visit to a screen with the steps that followed it. The pointers reach into the run it was
// cut from, so that vector must outlive the segment and stay unchanged.
struct Segment {
    std::string screen;
    int visit = 0;  // the how-many-th time the run comes to this screen
    std::vector<const Progress*> events;
    const Progress* start = nullptr;
};

std::vector<Segment> segmentsOf(const std::vector<Progress>& run) {
    std::vector<Segment> segments;
    std::map<std::string, int> visits;
    for (const Progress& p : run) {
        const std::string screen = screenOf(p);
        if (!screen.empty()) {
            // Visits count from 0 for each name, so a second stay on a level is compared with the
            // second stay, not the first. Steps before the first screen belong to no segment and
            // are dropped.
            segments.push_back({screen, visits[screen]++, {}, &p});
        } else if (!segments.empty()) {
            segments.back().events.push_back(&p);
        }
    }
    return segments;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A temporary folder for the runs nobody looks at, gone with the check.
class ScratchFolder {
  public:
    // mkdtemp writes the name it made into the pattern itself; path_ stays empty if it fails, and
    // then the destructor removes nothing.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "makeover-assets-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Empties the folder first, so a screenshot left by an earlier run cannot pass for one of this
// run. Errors are ignored and the path is returned regardless.
std::string freshFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    fs::create_directories(path, error);
    return path;
}

// Compares what the paths lead to, not their spelling, so "./assets" and "assets" are the same
// place; an error counts as different.
bool samePlace(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

}  // namespace

std::vector<Progress> progressOf(const std::vector<engine::TraceEvent>& trace) {
    std::vector<Progress> out;
    for (const engine::TraceEvent& e : trace) {
        std::string what;
        if (e.event == "screen")
            what = "screen " + e.text("name");
        else if ((e.event == "effect" || e.event == "music") && e.text("op") == "play")
            what = e.event + " " + e.text("file");
        else if (e.event == "host")
            what = "host " + e.text("method");
        // Steps repeated in a row become one, with the time of the first: pop, pop, ding is kept
        // as pop, ding. How often a sound repeats in a row is therefore not compared.
        if (what.empty() || (!out.empty() && out.back().what == what)) continue;
        out.push_back({e.t, what});
    }
    return out;
}

// A level is finished when the steps of the reference all occur in the pack's matching visit, in
// the same order; extra steps in between are allowed. With a, b, c wanted and a, x, b played, a
// and b are matched and c is reported as missed. Screens that are not levels are passed over.
std::vector<LevelRun> compareRuns(const std::vector<Progress>& reference,
                                  const std::vector<Progress>& pack) {
    const std::vector<Segment> theirs = segmentsOf(pack);
    std::vector<LevelRun> levels;
    for (const Segment& ours : segmentsOf(reference)) {
        if (!isLevel(ours.screen)) continue;
        LevelRun level;
        level.screen = ours.screen;
        auto found = std::find_if(theirs.begin(), theirs.end(), [&](const Segment& s) {
            return s.screen == ours.screen && s.visit == ours.visit;
        });
        if (found == theirs.end()) {
            level.expected = "the level itself: the game never came to " + ours.screen;
            level.t = ours.start->t;
            levels.push_back(level);
            continue;
        }
        // What the game did on its own pictures, in order, among what it did on the pack.
        size_t k = 0;
        const Progress* missed = nullptr;
        for (const Progress* wanted : ours.events) {
            while (k < found->events.size() && found->events[k]->what != wanted->what)
                ++k;
            if (k == found->events.size()) {
                missed = wanted;
                break;
            }
            ++k;
        }
        level.finished = missed == nullptr;
        if (missed) {
            level.expected = missed->what;
            level.t = missed->t;
        }
        levels.push_back(level);
    }
    return levels;
}

// Turns a time in a run into a place in the script by adding up the frames its commands take. A
// script that cannot be parsed gives the default place, and a time past the end gives the last
// command's line.
ScriptPlace placeInScript(const std::string& scriptText, double t) {
    ScriptPlace place;
    auto parsed = player::parseScript(scriptText);
    if (!std::holds_alternative<player::Script>(parsed)) return place;
    const long long frame = std::llround(t / headless::kFrameSeconds);
    long long done = 0;
    for (const player::Command& c : std::get<player::Script>(parsed)) {
        long long n = 0;
        // These counts must agree with the frames the player spends on each command, or the line
        // found drifts away from the true one.
        switch (c.kind) {
            case player::CommandKind::Tap:
                n = 2;
                break;
            case player::CommandKind::Move:
                n = c.count;
                break;
            case player::CommandKind::Drag:
                n = c.count + 2;
                break;
            case player::CommandKind::Wait:
                n = headless::framesFor(c.seconds);
                break;
            case player::CommandKind::Background:
            case player::CommandKind::Screenshot:
            case player::CommandKind::Dump:
                n = 0;
                break;
            default:
                n = 1;
        }
        place.line = c.line;
        // A tap takes 2 frames and a drag with a count of 10 takes 12, so frame 9 falls in the
        // drag: above 2, not above 14. The n > 0 test matters at frame 0, where leading commands
        // that take no frames are passed over.
        if (frame <= done + n && n > 0) break;
        done += n;
    }
    // The part of the script that line is in: its last heading comment ("# ---- the chair").
    std::istringstream lines(scriptText);
    std::string text;
    for (int number = 1; std::getline(lines, text) && number <= place.line; ++number) {
        const size_t mark = text.find("# ----");
        if (mark == std::string::npos) continue;
        // 6 is the length of the mark, so "# ---- the chair" gives "the chair". A line of dashes
        // alone gives an empty step, which clears the heading before it.
        std::string heading = text.substr(mark + 6);
        heading.erase(0, heading.find_first_not_of("- "));
        place.step = heading;
    }
    return place;
}

namespace {

std::vector<std::string> scriptsIn(const std::string& dir) {
    std::vector<std::string> scripts;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".script") scripts.push_back(it->path().string());
    // Directory order is unspecified; sorting keeps the order of the report the same from one
    // check to the next.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The screenshots a script took in `folder`, in its order, as paths of the sheet's folder.
std::vector<std::string> screenshotsOf(const std::string& text, const std::string& folder,
                                       const std::string& relative) {
    std::vector<std::string> shots;
    auto parsed = player::parseScript(text);
    if (!std::holds_alternative<player::Script>(parsed)) return shots;
    for (const player::Command& c : std::get<player::Script>(parsed)) {
        // A shot is listed only if its file exists, as a run may end before taking it, and once
        // even if the script names it twice.
        const std::string shot = relative + "/" + c.file;
        if (c.kind == player::CommandKind::Screenshot && fs::exists(fs::path(folder) / c.file) &&
            std::find(shots.begin(), shots.end(), shot) == shots.end())
            shots.push_back(shot);
    }
    return shots;
}

void judgeLevels(ScriptRecord& record, const std::string& text, Report& report) {
    for (LevelRun& level : record.levels) {
        if (level.finished) continue;
        // The time comes from the own-pictures run; both runs play the same script, so it leads to
        // the line where the pack's run should have made the step.
        const ScriptPlace place = placeInScript(text, level.t);
        level.line = place.line;
        level.step = place.step;
        report.find(Area::Scripts, Weight::ReachesPlayer, record.script,
                    level.screen + " stopped at line " + std::to_string(level.line) +
                        (level.step.empty() ? "" : " (" + level.step + ")") +
                        ": on the game's own pictures it came to " + level.expected + " at " +
                        seconds(level.t) + ", with this pack it never did");
    }
}

// Empty when the run came to no screen.
std::string lastScreen(const std::vector<Progress>& run) {
    std::string last;
    for (const Progress& p : run)
        if (!screenOf(p).empty()) last = screenOf(p);
    return last;
}

}  // namespace

void checkPlayThrough(const std::string& assets, const PlayThrough& how, Report& report,
                      SheetFolder* sheet) {
    const std::vector<std::string> scripts = scriptsIn(how.scripts);
    if (scripts.empty()) {
        report.find(Area::Scripts, Weight::ReachesPlayer, how.scripts,
                    "no played-through script (*.script) to play");
        return;
    }
    // The runs go into the contact sheet, where their screenshots are shown; without one, into a
    // folder of their own that goes when the check is over.
    ScratchFolder scratch;
    // Compared with itself, a run finishes each of its levels, so only a run that failed is then
    // reported.
    const bool ownPictures = samePlace(assets, how.reference);
    for (const std::string& script : scripts) {
        const std::string stem = fs::path(script).stem().string();
        auto folderOf = [&](const char* run) {
            const std::string relative = "scripts/" + stem + "/" + run;
            return freshFolder(sheet ? sheet->subfolder(relative)
                                     : scratch.path() + "/" + relative);
        };
        ScriptRecord record;
        record.script = fs::path(script).filename().string();
        const std::string packFolder = folderOf("pack");
        const std::string ownFolder = ownPictures ? packFolder : folderOf("own");
        const PlayerRun onPack = runPlayer(how.player, assets, script, packFolder);
        const PlayerRun onOwn =
            ownPictures ? onPack : runPlayer(how.player, how.reference, script, ownFolder);
        const std::string text = readText(script);
        // A failure on the own pictures is named first, as it spoils the measure the pack is held
        // to; the pack's own problem is then not mentioned.
        if (!onOwn.problem.empty())
            record.problem = "on the game's own pictures (" + how.reference + "): " + onOwn.problem;
        else
            record.problem = onPack.problem;
        if (!record.problem.empty())
            report.find(Area::Scripts, Weight::ReachesPlayer, record.script,
                        "could not be played through: " + record.problem);
        const std::vector<Progress> own = progressOf(onOwn.trace), pack = progressOf(onPack.trace);
        record.levels = compareRuns(own, pack);
        judgeLevels(record, text, report);
        record.expectedLastScreen = lastScreen(own);
        record.lastScreen = lastScreen(pack);
        if (sheet) {
            record.screenshots = screenshotsOf(text, packFolder, "scripts/" + stem + "/pack");
            if (!ownPictures)
                record.ownScreenshots = screenshotsOf(text, ownFolder, "scripts/" + stem + "/own");
        }
        report.scripts.push_back(std::move(record));
    }
}

}  // namespace assets_check
