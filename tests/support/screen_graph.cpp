/*
 * Finds the ways between screens by tapping them in a live session, then answers questions from
 * the ways it stored. discover builds each installed screen once for its name, and discoverFrom
 * then enters a screen afresh for each probe, so that what one tap changed does not affect the
 * next. The target of a change is known by its name, which idOf turns back into an id; the names
 * must therefore be complete before the first tap. route and scriptOf need no session.
 */
#include "support/screen_graph.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "engine/menu.h"
#include "levels/frame/level_frame.h"
#include "support/script_lines.h"

namespace testing_support {
namespace {

using game::ScreenId;

game::Screen* screenOf(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<game::Screen*>(scene->children().front());
}

bool shownUnder(const engine::Node* node, const engine::Node* top) {
    // A hidden parent hides its visible children, so the whole chain is checked. It stops at
    // `top`, whose own visibility does not count.
    for (; node && node != top; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

void collect(const game::Screen& screen, const engine::Node* node, bool hiddenToo,
             std::vector<NodeTarget>& out) {
    for (const engine::Node* child : node->children()) {
        engine::Rect box = child->boundingBoxIn(&screen);
        bool drawn = hiddenToo || shownUnder(child, &screen);
        if (drawn && box.size.width > 0.0f && box.size.height > 0.0f &&
            std::isfinite(box.size.width) && std::isfinite(box.size.height)) {
            // Divides screen units by the design scale: a box 200 wide at scale 2 is 100 design
            // points wide.
            float sx = screen.designScaleX, sy = screen.designScaleY;
            out.push_back({child,
                           {box.origin.x / sx, box.origin.y / sy, box.size.width / sx,
                            box.size.height / sy}});
        }
        // Goes on below a node that was left out itself, since a container with an empty box may
        // hold nodes that can be touched.
        collect(screen, child, hiddenToo, out);
    }
}

// The names of the menu buttons that answer a touch now.
std::set<std::string> answeringButtons(const game::Screen& screen) {
    std::set<std::string> names;
    for (const NodeTarget& t : nodeTargets(screen, false)) {
        auto* button = dynamic_cast<const engine::ImageButton*>(t.node);
        if (button && button->isEnabled() && !button->name().empty()) names.insert(button->name());
    }
    return names;
}

engine::Vec2 centreOf(const game::Screen& screen, const std::string& name) {
    for (const NodeTarget& t : nodeTargets(screen, false))
        if (t.node->name() == name) return t.box.center();
    // A point off the canvas stands for a name that was not found.
    return {-1.0f, -1.0f};
}

bool onCanvas(engine::Vec2 p) {
    return p.x >= 0.0f && p.x <= game::kDesignWidth && p.y >= 0.0f && p.y <= game::kDesignHeight;
}

// A new instance of the screen, as long after its build as a change of screen takes.
game::Screen* enterAfresh(GameSession& session, ScreenId id, bool afterCompletion) {
    // Ends any change still under way before another scene is run.
    session.finishScreenChange();
    auto scene = game::buildScreen(id);
    if (!scene) return nullptr;
    session.app().runWithScene(std::move(scene));
    session.seconds(game::kScreenFadeSeconds);
    if (afterCompletion) completeLevel(session);
    return session.screen();
}

// The screen a tap at `p` changes to, if it changes screen.
std::optional<std::string> changeFromTap(GameSession& session, engine::Vec2 p) {
    session.tap(p);
    if (!session.app().isChangingScene()) return std::nullopt;
    // The target is read while its scene is still the incoming one, before the change is run to
    // its end. An empty name still tells the caller that the screen changed, unlike nullopt.
    game::Screen* target = screenOf(session.app().incomingScene());
    std::string name = target ? target->screenName() : "";
    session.finishScreenChange();
    return name;
}

struct Probe {
    std::string name;
    engine::Vec2 point;
    // Taken first: a button that answers, then the smaller box.
    bool answers;
    float area;
};

// The named nodes to tap, one tap for each point, so that a way is named after the button that
// takes it rather than a backdrop behind it or a disabled button under it.
std::vector<Probe> probesOf(const game::Screen& screen, bool buttonsOnly) {
    std::vector<Probe> probes;
    for (const NodeTarget& t : nodeTargets(screen, false)) {
        if (t.node->name().empty() || !onCanvas(t.box.center())) continue;
        auto* button = dynamic_cast<const engine::ImageButton*>(t.node);
        bool answers = button && button->isEnabled();
        if (buttonsOnly && !answers) continue;
        probes.push_back(
            {t.node->name(), t.box.center(), answers, t.box.size.width * t.box.size.height});
    }
    // The sort is stable, so probes that tie stay in tree order.
    std::stable_sort(probes.begin(), probes.end(), [](const Probe& a, const Probe& b) {
        return a.answers != b.answers ? a.answers : a.area < b.area;
    });
    std::vector<Probe> unique;
    std::set<std::pair<long, long>> seen;
    // Points are compared on a grid of quarter points: x = 100.0 and 100.1 both round to 400 and
    // count as one, while 100.2 gives 401. The first probe at a point wins, which is why the sort
    // comes before.
    for (const Probe& p : probes)
        if (seen.insert({std::lround(p.point.x * 4.0f), std::lround(p.point.y * 4.0f)}).second)
            unique.push_back(p);
    return unique;
}

}  // namespace

std::vector<NodeTarget> nodeTargets(const game::Screen& screen, bool hiddenToo) {
    std::vector<NodeTarget> out;
    // collect divides by both scales, so a screen without a positive scale has no targets.
    if (screen.designScaleX > 0.0f && screen.designScaleY > 0.0f)
        collect(screen, &screen, hiddenToo, out);
    return out;
}

void completeLevel(GameSession& session) {
    // On a screen that is not a level this only runs the frame.
    if (auto* level = dynamic_cast<game::LevelFrame*>(session.screen())) level->LevelCompleted(0);
    session.frames(1);
}

ScreenGraph ScreenGraph::discover(ScreenInstaller install) {
    GameSession session({1024.0f, 768.0f}, install);
    session.launch();
    ScreenGraph graph;
    for (ScreenId id : game::installedScreens()) {
        auto scene = game::buildScreen(id);
        // A scene that holds no game screen gets no name, and so no way leads from it or to it.
        if (game::Screen* s = screenOf(scene.get())) graph.names_[id] = s->screenName();
    }
    for (ScreenId id : game::installedScreens()) {
        if (!graph.names_.count(id)) continue;
        graph.discoverFrom(session, id, false);
        // The level is entered again just to read its frame settings; the second round, with the
        // popup shown, runs only for levels that have one.
        auto* level = dynamic_cast<game::LevelFrame*>(enterAfresh(session, id, false));
        if (level && level->frameSettings().completionPopup) graph.discoverFrom(session, id, true);
    }
    return graph;
}

void ScreenGraph::discoverFrom(GameSession& session, ScreenId from, bool afterCompletion) {
    game::Screen* first = enterAfresh(session, from, afterCompletion);
    if (!first) return;
    // The probes are copied out before the loop starts. The body must not use `first`, because
    // enterAfresh puts a new instance in its place.
    for (const Probe& probe : probesOf(*first, afterCompletion)) {
        // Noted before the tap, so that the buttons the tap opens can be told from those that
        // answered already.
        std::set<std::string> before =
            answeringButtons(*enterAfresh(session, from, afterCompletion));
        if (auto to = changeFromTap(session, probe.point)) {
            if (auto id = idOf(*to))
                addWay({from, *id, afterCompletion, {probe.name}, {probe.point}});
            // A tap that changed the screen is done with, even when the target has no id and no
            // way was added.
            continue;
        }
        if (afterCompletion) continue;
        // Lets a sliding column come to rest, so that its buttons are enabled and in their final
        // places.
        session.seconds(static_cast<float>(kSettleSeconds));
        for (const std::string& opened : answeringButtons(*session.screen())) {
            if (before.count(opened)) continue;
            // Each opened button gets a new screen and the first tap again, as the button tried
            // before it may have changed the screen.
            enterAfresh(session, from, false);
            session.tap(probe.point);
            session.seconds(static_cast<float>(kSettleSeconds));
            // Measured after the column has settled, so the stored point suits a script that waits
            // just as long between its taps.
            engine::Vec2 second = centreOf(*session.screen(), opened);
            if (auto to = changeFromTap(session, second))
                if (auto id = idOf(*to))
                    addWay({from, *id, false, {probe.name, opened}, {probe.point, second}});
        }
    }
}

void ScreenGraph::addWay(Way way) {
    // Keeps the first way found for the same two screens and popup state. As probes put answering
    // buttons first, a button's way is stored ahead of a backdrop's.
    for (const Way& w : ways_)
        if (w.from == way.from && w.to == way.to && w.afterCompletion == way.afterCompletion)
            return;
    ways_.push_back(std::move(way));
}

const std::string& ScreenGraph::nameOf(ScreenId id) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none = "(no such screen)";
    auto it = names_.find(id);
    return it == names_.end() ? none : it->second;
}

std::optional<ScreenId> ScreenGraph::idOf(const std::string& name) const {
    // Should two screens share a name, the one with the lower id is found, as the map is walked in
    // key order.
    for (const auto& [id, n] : names_)
        if (n == name) return id;
    return std::nullopt;
}

std::string ScreenGraph::describe(const Way& way) const {
    std::string text = nameOf(way.from) + (way.afterCompletion ? " completion popup" : "");
    for (size_t i = 0; i < way.nodes.size(); ++i)
        text += (i == 0 ? " " : ", ") + way.nodes[i];
    return text + " -> " + nameOf(way.to);
}

// A breadth-first search, so the first way to reach a screen lies on a shortest route. From a
// screen to itself the route is empty, not nullopt. The pointers lead into `ways_` and hold only
// as long as this graph lives unchanged.
std::optional<std::vector<const Way*>> ScreenGraph::route(ScreenId from, ScreenId to) const {
    std::map<ScreenId, const Way*> cameBy;
    std::deque<ScreenId> queue{from};
    std::set<ScreenId> reached{from};
    while (!queue.empty() && !reached.count(to)) {
        ScreenId at = queue.front();
        queue.pop_front();
        for (const Way& w : ways_) {
            if (w.from != at || w.afterCompletion || reached.count(w.to)) continue;
            // Marked when queued rather than when visited, so `cameBy` is set once for each screen
            // and keeps the shortest way.
            reached.insert(w.to);
            cameBy[w.to] = &w;
            queue.push_back(w.to);
        }
    }
    if (!reached.count(to)) return std::nullopt;
    std::vector<const Way*> path;
    // Walks back from the goal, putting each way in front: for A to B to C it adds B to C first,
    // then A to B before it.
    for (ScreenId at = to; at != from; at = cameBy[at]->from)
        path.insert(path.begin(), cameBy[at]);
    return path;
}

player::Script scriptOf(const Way& way) {
    player::Script script;
    // A way of two taps becomes tap, wait, tap, wait; the last wait covers the change of screen,
    // so scripts of successive ways can be joined.
    for (engine::Vec2 p : way.taps) {
        script.push_back(touchCommand(player::CommandKind::Tap, p));
        script.push_back(waitCommand(kSettleSeconds));
    }
    return script;
}

}  // namespace testing_support
