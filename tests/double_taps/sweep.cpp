#include "double_taps/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "support/child_process.h"
#include "support/game_session.h"
#include "support/screen_graph.h"
#include "support/script_lines.h"

namespace double_taps {
namespace {

using player::CommandKind;
using testing_support::GameSession;

// Long enough after the last tap for a press, a slide, the column's move or a fade to be over.
constexpr int kSettleFrames = 40;
// Centres nearer than this are one spot.
constexpr float kSameSpot = 1.0f;

bool isTouch(CommandKind kind) {
    return kind == CommandKind::Tap || kind == CommandKind::Down || kind == CommandKind::Drag;
}

bool onCanvas(engine::Vec2 p) {
    return p.x >= 0.0f && p.x <= game::kDesignWidth && p.y >= 0.0f && p.y <= game::kDesignHeight;
}

bool holds(const engine::Rect& box, engine::Vec2 p) {
    return p.x >= box.minX() && p.x <= box.maxX() && p.y >= box.minY() && p.y <= box.maxY();
}

size_t screenChanges(const GameSession& session) {
    size_t n = 0;
    for (const engine::TraceEvent& e : session.trace())
        if (e.event == "screen") ++n;
    return n;
}

// The nodes a touch at `p` could be for: shown, holding the point, and for a menu button
// enabled; each named with the screen it stands on ("2 LevelScreen_2 homeButton", counting the
// screens entered so far, so that a new instance of a screen has new nodes).
using Under = std::map<std::string, engine::Node*>;

void collectUnder(const game::Screen& screen, engine::Node* node, engine::Vec2 p,
                  const std::string& tag, Under& out) {
    for (engine::Node* child : node->children()) {
        if (!child->isVisible()) continue;
        auto* button = dynamic_cast<const engine::ImageButton*>(child);
        const engine::Rect box = child->boundingBoxIn(&screen);
        const engine::Rect design{
            box.origin.x / screen.designScaleX, box.origin.y / screen.designScaleY,
            box.size.width / screen.designScaleX, box.size.height / screen.designScaleY};
        if (!child->name().empty() && (!button || button->isEnabled()) && holds(design, p))
            out[tag + child->name()] = child;
        collectUnder(screen, child, p, tag, out);
    }
}

Under underFinger(GameSession& session, engine::Vec2 p) {
    Under under;
    game::Screen* screen = session.screen();
    if (!screen || session.app().isChangingScene() || screen->designScaleX <= 0.0f ||
        screen->designScaleY <= 0.0f)
        return under;
    collectUnder(*screen, screen, p,
                 std::to_string(screenChanges(session)) + " " + screen->screenName() + " ", under);
    return under;
}

Under freshIn(const Under& now, const Under& first) {
    Under fresh;
    for (const auto& [name, node] : now)
        if (!first.count(name)) fresh[name] = node;
    return fresh;
}

std::vector<Spot> spotsOf(const game::Screen& screen) {
    std::vector<Spot> spots;
    for (const testing_support::NodeTarget& t : testing_support::nodeTargets(screen, false)) {
        const engine::Vec2 c = t.box.center();
        if (t.node->name().empty() || !onCanvas(c)) continue;
        bool merged = false;
        for (Spot& s : spots) {
            if (std::fabs(s.at.x - c.x) < kSameSpot && std::fabs(s.at.y - c.y) < kSameSpot) {
                s.nodes.push_back(t.node->name());
                merged = true;
                break;
            }
        }
        if (!merged) spots.push_back({c, {t.node->name()}});
    }
    return spots;
}

// Numbers as the scene shows them: two ways of reaching one place may differ in the last bits.
long rounded(float v, float unit) {
    return std::lround(v / unit);
}

void describeTree(const engine::Node& node, std::string& out) {
    for (const engine::Node* c : node.children()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(c);
        auto* button = dynamic_cast<const engine::ImageButton*>(c);
        out += c->name() + "|" + c->typeName() + "|" + (sprite ? sprite->picture() : "") + "|" +
               std::to_string(rounded(c->position().x, 0.01f)) + "," +
               std::to_string(rounded(c->position().y, 0.01f)) + "|" +
               std::to_string(rounded(c->scaleX(), 0.001f)) + "," +
               std::to_string(rounded(c->scaleY(), 0.001f)) + "|" +
               std::to_string(rounded(c->rotation(), 0.1f)) + "|" + (c->isVisible() ? "v" : "h") +
               std::to_string(c->opacity()) + (button && !button->isEnabled() ? "|off" : "") + "{";
        describeTree(*c, out);
        out += "}";
    }
}

// The scene being shown (or entered), as it looks.
size_t sceneHash(GameSession& session) {
    std::string text;
    if (const engine::Scene* scene = session.app().currentScene()) describeTree(*scene, text);
    return std::hash<std::string>{}(text);
}

// How the game stands once the taps are over.
struct Outcome {
    size_t scene = 0;
    size_t screenChanges = 0;
    // The nodes the second tap found freshly under the finger, as it came down or was lifted.
    std::vector<std::string> fresh;
};

std::string encode(const Outcome& o) {
    std::string line = std::to_string(o.scene) + "\t" + std::to_string(o.screenChanges);
    for (const std::string& name : o.fresh)
        line += "\t" + name;
    return line;
}

bool decode(const std::string& line, Outcome* o) {
    std::istringstream in(line);
    std::string scene, changes, name;
    if (!std::getline(in, scene, '\t') || !std::getline(in, changes, '\t')) return false;
    o->scene = std::stoull(scene);
    o->screenChanges = std::stoull(changes);
    while (std::getline(in, name, '\t'))
        o->fresh.push_back(name);
    return true;
}

// Runs `body` in a child of this process and reads back the outcome it writes.
std::optional<Outcome> branch(const std::function<Outcome()>& body, unsigned timeoutSeconds) {
    auto child = testing_support::Child::start(
        [&](testing_support::LineWriter& out) {
            out.write(encode(body()));
            return 0;
        },
        true, timeoutSeconds);
    if (!child) return std::nullopt;
    testing_support::ChildEnd end = child->finish();
    Outcome o;
    if (!end.exited || end.status != 0 || end.lines.size() != 1 || !decode(end.lines[0], &o))
        return std::nullopt;
    return o;
}

// Nodes kept out of the finger's way for a touch: moved far off, and back where they were
// unless an action of theirs has placed them since.
class OutOfTheWay {
  public:
    void park(const Under& nodes) {
        for (const auto& entry : nodes) {
            engine::Node* node = entry.second;
            auto it = std::find_if(parked_.begin(), parked_.end(),
                                   [node](const Parked& k) { return k.node == node; });
            if (it == parked_.end()) it = parked_.insert(parked_.end(), {node, node->position()});
            if (node->position() != kAway) it->was = node->position();
            node->setPosition(kAway);
        }
    }
    void putBack() {
        for (const Parked& k : parked_)
            if (k.node->position() == kAway) k.node->setPosition(k.was);
    }

  private:
    static constexpr engine::Vec2 kAway{-5000.0f, -5000.0f};
    struct Parked {
        engine::Node* node;
        engine::Vec2 was;
    };
    std::vector<Parked> parked_;
};

// The second tap, `gap` frames after the first was lifted, and the rest of the time every branch
// is played for. With `parkFresh` the nodes freshly under the finger are kept out of its way.
Outcome secondTap(GameSession& session, engine::Vec2 p, const Under& first, int gap,
                  const Options& options, bool parkFresh) {
    Outcome o;
    OutOfTheWay parked;
    Under fresh = freshIn(underFinger(session, p), first);
    if (parkFresh) parked.park(fresh);
    session.down(p);
    const Under freshAtLift = freshIn(underFinger(session, p), first);
    fresh.insert(freshAtLift.begin(), freshAtLift.end());
    if (parkFresh) parked.park(fresh);
    session.up(p);
    parked.putBack();
    session.frames(options.lastGap - gap + kSettleFrames);
    o.scene = sceneHash(session);
    o.screenChanges = screenChanges(session);
    for (const auto& entry : fresh)
        o.fresh.push_back(entry.first);
    return o;
}

// "homeButton", or "restartButton on the next screen" for a node of a screen the first tap did
// not touch.
std::string nodeText(const std::string& tagged, const std::string& firstScreenTag) {
    const std::string name = tagged.substr(tagged.rfind(' ') + 1);
    return tagged.compare(0, firstScreenTag.size(), firstScreenTag) == 0
               ? name
               : name + " on the next screen";
}

std::string namesOf(const std::vector<std::string>& tagged, const std::string& firstScreenTag) {
    std::string text;
    for (const std::string& name : tagged)
        text += (text.empty() ? "" : ", ") + nodeText(name, firstScreenTag);
    return text;
}

// After the first tap: for each frame of the double tap's reach, whether something stands under
// the finger that did not when the first tap came down (one line, the frames that have).
std::vector<bool> framesWithFresh(GameSession& session, engine::Vec2 p, const Under& first,
                                  const Options& options, bool* ok) {
    std::vector<bool> fresh(static_cast<size_t>(options.lastGap) + 1, false);
    auto probe = testing_support::Child::start(
        [&](testing_support::LineWriter& out) {
            std::string line;
            for (int waited = 0; waited <= options.lastGap; ++waited) {
                line += freshIn(underFinger(session, p), first).empty() ? '-' : '+';
                session.frames(1);
            }
            out.write(line);
            return 0;
        },
        true, options.timeoutSeconds);
    testing_support::ChildEnd end = probe->finish();
    *ok = end.exited && end.status == 0 && end.lines.size() == 1 &&
          end.lines[0].size() == fresh.size();
    for (size_t i = 0; *ok && i < fresh.size(); ++i)
        fresh[i] = end.lines[0][i] == '+';
    return fresh;
}

// In the spot's child: the first tap, a twin that never taps again, and a branch that taps the
// second time for each gap at which the second tap, as it comes down or is lifted, finds
// something under the finger that was not there at the first (at the others it can only repeat
// what the first did). A branch that ends elsewhere than the twin is played once more with those
// nodes out of the way: if that changes the outcome, they took the tap. Writes one line a trap
// ("gap<TAB>what"), then "done".
int sweepSpot(GameSession& session, engine::Vec2 p, const Options& options,
              testing_support::LineWriter& out) {
    const Under first = underFinger(session, p);
    const std::string firstTag = std::to_string(screenChanges(session)) + " ";
    session.down(p);
    session.up(p);
    bool scanned = false;
    const std::vector<bool> fresh = framesWithFresh(session, p, first, options, &scanned);
    if (!scanned) return 1;
    std::optional<Outcome> once = branch(
        [&] {
            session.frames(options.lastGap + 1 + kSettleFrames);
            return Outcome{sceneHash(session), screenChanges(session), {}};
        },
        options.timeoutSeconds);
    if (!once) return 1;
    int waited = 0;
    for (int gap = options.firstGap; gap <= options.lastGap; ++gap) {
        const size_t down = static_cast<size_t>(gap - 1);
        if (!fresh[down] && !fresh[down + 1]) continue;
        for (; waited < gap - 1; ++waited)
            session.frames(1);
        auto tapAgain = [&](bool parkFresh) {
            return branch([&] { return secondTap(session, p, first, gap, options, parkFresh); },
                          options.timeoutSeconds);
        };
        std::optional<Outcome> twice = tapAgain(false);
        if (!twice) return 1;
        const std::string names = namesOf(twice->fresh, firstTag);
        if (twice->screenChanges > once->screenChanges) {
            out.write(std::to_string(gap) + "\tchanges the screen" +
                      (names.empty() ? "" : " (" + names + " under the finger)"));
            continue;
        }
        if (twice->scene == once->scene || twice->fresh.empty()) continue;
        std::optional<Outcome> withoutFresh = tapAgain(true);
        if (!withoutFresh) return 1;
        if (withoutFresh->scene != twice->scene)
            out.write(std::to_string(gap) + "\tfires " + names);
    }
    out.write("done");
    return 0;
}

}  // namespace

std::vector<RestPoint> restPoints(const player::Script& script) {
    std::vector<RestPoint> points;
    for (size_t i = 1; i < script.size(); ++i)
        if (script[i - 1].kind == CommandKind::Wait && isTouch(script[i].kind))
            points.push_back({i, script[i].line});
    if (!script.empty() && script.back().kind == CommandKind::Wait)
        points.push_back({script.size(), 0});
    return points;
}

StateReport sweep(const player::Script& script, size_t played, const Options& options) {
    StateReport report;
    GameSession session;
    if (!session.launch()) {
        report.error = "the game did not launch";
        return report;
    }
    testing_support::play(
        session, player::Script(script.begin(), script.begin() + static_cast<long>(played)));
    const game::Screen* screen = session.screen();
    if (!screen) {
        report.error = "no screen is shown";
        return report;
    }
    report.screen = screen->screenName();
    const std::vector<Spot> spots = spotsOf(*screen);
    report.spots = spots.size();
    std::fflush(nullptr);
    testing_support::runChildren(
        spots.size(), options.jobs,
        [&](size_t i) {
            return testing_support::Child::start(
                [&, i](testing_support::LineWriter& out) {
                    return sweepSpot(session, spots[i].at, options, out);
                },
                true, options.timeoutSeconds);
        },
        [&](size_t i, testing_support::ChildEnd end) {
            bool done = false;
            for (const std::string& line : end.lines) {
                if (line == "done") {
                    done = true;
                    continue;
                }
                const size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                report.traps.push_back(
                    {spots[i], std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
            }
            if (!done || !end.exited || end.status != 0)
                report.error += (report.error.empty() ? "" : "; ") + std::string("the spot of ") +
                                spots[i].nodes.front() + " did not finish";
        });
    return report;
}

std::string describe(const Trap& trap) {
    std::string names;
    for (const std::string& n : trap.spot.nodes)
        names += (names.empty() ? "" : ", ") + n;
    char at[64];
    std::snprintf(at, sizeof at, " (%g, %g)", static_cast<double>(trap.spot.at.x),
                  static_cast<double>(trap.spot.at.y));
    return names + at + ", gap " + std::to_string(trap.gap) + ": " + trap.what;
}

}  // namespace double_taps
