/*
 * Measures touch targets, drags, hint hands and menu buttons by running the game on the pack and
 * reading node boxes. measureLayout walks the game's tables; each row goes to a helper that
 * measures it on both screen shapes, appends a record for each shape, and then reports findings
 * that name the shapes concerned. Each measurement on a shape builds its own GameRun, so a node
 * moved for one does not stay moved for the next. Sizes are in the screen's own units, not in
 * frame pixels.
 */
#include "assets_check/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "assets_check/game_run.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/screen_list.h"

namespace assets_check {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// The sizes match the names: 1024 / 768 is 4 / 3, and 1664 / 768 is 19.5 / 9. The order matters,
// because judgeTarget names the first entry as the shape on which the game's own figures hold.
const Aspect kAspects[2] = {{"4:3", 1024, 768}, {"19.5:9", 1664, 768}};

namespace {

// Rounding of the pictures' scales: a reach this close to a fingertip or to the game's own
// figure is the same.
constexpr float kSlack = 0.5f;

std::string units(Size s) {
    char text[64];
    // Four significant digits with trailing zeros dropped, so a size of 47.25 by 96 reads "47.25 x
    // 96".
    std::snprintf(text, sizeof text, "%.4g x %.4g", static_cast<double>(s.width),
                  static_cast<double>(s.height));
    return text;
}

engine::Size frameOf(const Aspect& aspect) {
    return {static_cast<float>(aspect.width), static_cast<float>(aspect.height)};
}

// The carried box against the target's, where a finger anywhere on the screen may put it: the
// carried box follows the finger, so the boxes can meet when some finger place in the visible
// area brings them together. Two boxes with no width (or no height) between them meet only where
// the finger lands on one exact line, which no finger does.
bool fingerCanBringTogether(Rect carried, Vec2 finger, Rect target, Size visible) {
    // It is the sum of the two sizes that must be above zero: a carried node without a size can
    // still be dropped on a target that has one.
    if (carried.size.width + target.size.width <= 0 ||
        carried.size.height + target.size.height <= 0)
        return false;
    // The carried box keeps its distance from the finger, so these are the first and last finger
    // places where the boxes touch, cut to the visible area. With the finger at 500, a carried box
    // from 480 to 540, a target from 700 to 760 and a width of 1024, the finger may be from 660 to
    // 780. With the target at 1100 to 1160 it would need 1060, which is off the screen.
    const float fromX = std::max(0.0f, target.minX() - (carried.maxX() - finger.x));
    const float toX = std::min(visible.width, target.maxX() - (carried.minX() - finger.x));
    const float fromY = std::max(0.0f, target.minY() - (carried.maxY() - finger.y));
    const float toY = std::min(visible.height, target.maxY() - (carried.minY() - finger.y));
    // The finger moves freely in x and y, so the two ranges can be judged apart. Boxes that only
    // touch at an edge count as meeting.
    return fromX <= toX && fromY <= toY;
}

// One finding for a target whose reach on some screen is under a fingertip, unless the game's
// own pictures lay it out that small too and this pack makes it no smaller (then a note).
void judgeTarget(const std::vector<const TargetRecord*>& aspects, Report& report) {
    std::string shortOn;
    bool smallerThanLaidOut = false;
    // `aspects` must not be empty and must hold the records of one node, one for each shape. The
    // name, the carried node and the game's own figure are taken from the first, as they do not
    // depend on the shape.
    const TargetRecord& first = *aspects.front();
    for (const TargetRecord* t : aspects) {
        // A target that was not found has no reach to judge.
        if (!t->found) continue;
        // Both sides must be long enough. With a 48-unit fingertip, 47.5 still passes and 47.4
        // does not.
        if (t->reach.width >= game::kFingertip - kSlack &&
            t->reach.height >= game::kFingertip - kSlack)
            continue;
        // The word "units" is given once, so two short shapes read "40 x 40 units on 4:3 and 40 x
        // 44 on 19.5:9".
        shortOn += (shortOn.empty() ? units(t->reach) + " units" : " and " + units(t->reach)) +
                   " on " + t->aspect;
        const bool laidOut = t->laidOut.width > 0;
        // Decides between a finding and a note. If the game's own width is 40, a reach of 39.6 is
        // taken as the same and stays a note, while 39.4 means the pack made it smaller. With no
        // figure to compare with, a short reach counts as a finding, and one such shape is enough
        // for the whole target.
        if (!laidOut || t->reach.width < t->laidOut.width - kSlack ||
            t->reach.height < t->laidOut.height - kSlack)
            smallerThanLaidOut = true;
    }
    if (shortOn.empty()) return;
    const std::string what =
        first.carried.empty() ? "its box is " : "its box and " + first.carried + "'s reach ";
    char fingertip[32];
    std::snprintf(fingertip, sizeof fingertip, "%g", static_cast<double>(game::kFingertip));
    std::string text = what + shortOn + ", under a " + fingertip + "-unit fingertip";
    if (first.laidOut.width > 0)
        text += " (the game's own pictures give " + units(first.laidOut) + " on " +
                kAspects[0].name + ")";
    report.find(Area::Targets, smallerThanLaidOut ? Weight::ReachesPlayer : Weight::Note,
                first.node, first.what + ": " + text);
}

void measureRow(const std::string& assets, const game::TouchTarget& row, Report& report) {
    const std::string screen = screenName(row.screen);
    for (const std::string& node : game::targetNodes(row)) {
        // Holds indices and not pointers, because each push_back on report.targets may move the
        // records. The pointers are taken after the last push for this node, and judgeTarget adds
        // only to the findings, so they stay valid while it runs.
        std::vector<size_t> added;
        for (const Aspect& aspect : kAspects) {
            TargetMeasure m = measureTarget(assets, aspect, row, node);
            TargetRecord t;
            t.screen = screen;
            t.what = row.what;
            t.node = node;
            t.carried = row.carried ? row.carried : "";
            t.aspect = aspect.name;
            t.reach = m.reach;
            // Doubled so that it can be compared with a reach, which spans the full width and
            // height: 24 by 20 in the table stands for 48 by 40 here.
            t.laidOut = {row.forgives.width * 2, row.forgives.height * 2};
            t.found = m.found;
            // A missing node is noted for each shape it is missing on, and its record is kept with
            // found as false.
            if (!m.found)
                report.find(Area::Targets, Weight::Note, node,
                            row.what + std::string(": not found on ") + screen);
            report.targets.push_back(t);
            added.push_back(report.targets.size() - 1);
        }
        std::vector<const TargetRecord*> both;
        for (size_t i : added)
            both.push_back(&report.targets[i]);
        judgeTarget(both, report);
    }
}

// The screen shapes a finding holds on, as words: " on 4:3 and 19.5:9".
class OnShapes {
  public:
    void add(const std::string& shape) { text_ += (text_.empty() ? " on " : " and ") + shape; }
    explicit operator bool() const { return !text_.empty(); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Measures a row's drag on both shapes and sorts each shape into at most one of three groups, so
// that one finding can name both shapes. The row must name a carried node and a target, since both
// go into the record and the messages.
void measureDragRow(const std::string& assets, const game::TouchTarget& row, Report& report) {
    OnShapes missing, atOnce, never;
    for (const Aspect& aspect : kAspects) {
        const DragMeasure m = measureDrag(assets, aspect, row);
        DragRecord d;
        d.screen = screenName(row.screen);
        d.what = row.what;
        d.carried = row.carried;
        d.target = row.target;
        d.aspect = aspect.name;
        d.found = m.found;
        d.meetAtOnce = m.meetAtOnce;
        d.canMeet = m.canMeet;
        report.drags.push_back(d);
        // The order of the tests matters: a missing node has no other result worth reading, and
        // boxes that meet at once are reported as that before canMeet is asked.
        if (!m.found)
            missing.add(aspect.name);
        else if (m.meetAtOnce)
            atOnce.add(aspect.name);
        else if (!m.canMeet)
            never.add(aspect.name);
    }
    const std::string what = row.what + std::string(": ");
    if (missing)
        report.find(Area::Drags, Weight::Note, row.target, what + "not found" + missing.text());
    if (atOnce)
        report.find(Area::Drags, Weight::ReachesPlayer, row.target,
                    what + row.carried + " meets " + row.target + " as the finger picks it up" +
                        atOnce.text() + ", before the child drags at all");
    if (never)
        report.find(Area::Drags, Weight::ReachesPlayer, row.target,
                    what + "no place of the finger on the screen brings " + row.carried + " onto " +
                        row.target + never.text());
}

void measureHandRow(const std::string& assets, const game::HintHand& row, Report& report) {
    OnShapes missing, strays;
    // A plain flag and not a list of shapes, because the fingertip is looked for in the hand's
    // picture, which does not depend on the screen's shape.
    bool noTip = false;
    for (const Aspect& aspect : kAspects) {
        const HandMeasure m = measureHand(assets, aspect, row);
        HandRecord h;
        h.screen = screenName(row.screen);
        h.hand = row.hand;
        h.target = row.target;
        h.aspect = aspect.name;
        h.found = m.found;
        h.tipFound = m.tipFound;
        h.worstOut = m.worstOut;
        h.worstAt = m.worstAt;
        report.hands.push_back(h);
        char out[96];
        // Made afresh for each shape and joined to the shape's name below, so each shape carries
        // its own distance, as in "19.5:9 (up to 12.5 units outside, at 640, 300)".
        std::snprintf(out, sizeof out, " (up to %.3g units outside, at %.0f, %.0f)",
                      static_cast<double>(m.worstOut), static_cast<double>(m.worstAt.x),
                      static_cast<double>(m.worstAt.y));
        if (!m.found)
            missing.add(aspect.name);
        else if (!m.tipFound)
            noTip = true;
        else if (m.worstOut > 0)
            strays.add(aspect.name + std::string(out));
    }
    if (missing) report.find(Area::Hands, Weight::Note, row.hand, "not found" + missing.text());
    if (noTip)
        report.find(Area::Hands, Weight::ReachesPlayer, row.hand,
                    "no fingertip on its picture (it has no opaque pixel)");
    if (strays)
        report.find(
            Area::Hands, Weight::ReachesPlayer, row.hand,
            std::string("its fingertip strays from ") + row.target + "'s box" + strays.text());
}

// The buttons of menus: a touch that begins on one belongs to the menu, by the button's box.
void measureButtons(const std::string& assets, game::ScreenId id, Report& report) {
    // One entry for each button, holding the indices of its records on both shapes. A button is
    // known by its place in the forEachNode walk, so this counts on the screen having the same
    // buttons in the same order on either shape.
    std::vector<std::vector<size_t>> byButton;
    for (const Aspect& aspect : kAspects) {
        GameRun run(frameOf(aspect), assets);
        if (!run.start(id)) return;
        game::Screen* screen = run.screen();
        std::vector<engine::ImageButton*> buttons;
        forEachNode(screen, [&](engine::Node* n) {
            if (auto* b = dynamic_cast<engine::ImageButton*>(n)) buttons.push_back(b);
        });
        // Starts from a size larger than any real box, so the first frame's measurement replaces
        // it.
        std::vector<Size> least(buttons.size(), Size{1e9f, 1e9f});
        for (int frame = 0; frame < kTargetFrames; ++frame) {
            run.frames(1);
            for (size_t i = 0; i < buttons.size(); ++i) {
                const Size s = buttons[i]->boundingBoxIn(screen).size;
                least[i] = {std::min(least[i].width, s.width), std::min(least[i].height, s.height)};
            }
        }
        byButton.resize(buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            // No laidOut is filled in, as there is no table row behind a menu button to take the
            // game's own figure from.
            TargetRecord t;
            t.screen = screen->screenName();
            t.what = "the menu button " + buttons[i]->name() + " of " + t.screen;
            t.node = buttons[i]->name();
            t.aspect = aspect.name;
            t.reach = least[i];
            report.targets.push_back(t);
            byButton[i].push_back(report.targets.size() - 1);
        }
    }
    for (const std::vector<size_t>& rows : byButton) {
        std::vector<const TargetRecord*> both;
        for (size_t i : rows)
            both.push_back(&report.targets[i]);
        judgeTarget(both, report);
    }
}

}  // namespace

// Finds the smallest reach a target has over kTargetFrames frames, since a node that pulses or
// grows is hardest to hit at its smallest. If the screen cannot be reached or a node is missing,
// it returns early, before found is set.
TargetMeasure measureTarget(const std::string& assets, const Aspect& aspect,
                            const game::TouchTarget& row, const std::string& node) {
    TargetMeasure m;
    GameRun run(frameOf(aspect), assets);
    if (!run.start(row.screen)) return m;
    game::Screen* screen = run.screen();
    engine::Node* target = run.find(node);
    engine::Node* carried = row.carried ? run.find(row.carried) : nullptr;
    if (!target || (row.carried && !carried)) return m;
    // Has to come before the frames below, so that they measure the target where the row puts it.
    if (row.at) run.place(target, *row.at);
    m.found = true;
    m.reach = {1e9f, 1e9f};
    for (int frame = 0; frame < kTargetFrames; ++frame) {
        run.frames(1);
        // The two boxes overlap for as long as the carried one moves across the sum of both sizes:
        // a target 60 wide and a carried node 40 wide give 100. Without a carried node the
        // target's own size is the reach. Width and height keep separate minimums, which may come
        // from different frames.
        const Size box = target->boundingBoxIn(screen).size;
        const Size held = carried ? carried->boundingBoxIn(screen).size : Size{};
        m.reach = {std::min(m.reach.width, box.width + held.width),
                   std::min(m.reach.height, box.height + held.height)};
    }
    // This is the box as it stands after the last frame, not the smallest one.
    m.box = target->boundingBoxIn(screen);
    return m;
}

// Follows the hand's fingertip for kHandFrames frames and keeps the farthest it gets from the
// target's box. found and tipFound are set one after the other, so the caller can tell a missing
// node from a picture without a fingertip.
HandMeasure measureHand(const std::string& assets, const Aspect& aspect,
                        const game::HintHand& row) {
    HandMeasure m;
    GameRun run(frameOf(aspect), assets);
    if (!run.start(row.screen)) return m;
    game::Screen* screen = run.screen();
    auto* hand = run.find<engine::Sprite>(row.hand);
    engine::Node* target = run.find(row.target);
    if (!hand || !target) return m;
    m.found = true;
    if (row.targetAt) run.place(target, *row.targetAt);
    const std::optional<Vec2> tip =
        hand->image() ? game::fingertipOf(*hand->image(), row.points) : std::nullopt;
    if (!tip) return m;
    m.tipFound = true;
    for (int frame = 0; frame < kHandFrames; ++frame) {
        run.frames(1);
        // The tip is a fixed point in the hand's own space, and is converted again after each
        // frame because the hand and the target may both have moved.
        const Vec2 at = screen->convertToNodeSpace(hand->convertToWorldSpace(*tip));
        const Rect box = target->boundingBoxIn(screen);
        // How far the tip lies past the box's edges, taking the larger axis and not the diagonal.
        // For a box from x 100 to 200 and y 50 to 90, a tip at 212, 95 is 12 past in x and 5 in y,
        // which gives 12. Inside the box the four differences are zero or less, so the result is
        // 0.
        const float out = std::max(
            {box.minX() - at.x, at.x - box.maxX(), box.minY() - at.y, at.y - box.maxY(), 0.0f});
        if (out > m.worstOut) {
            m.worstOut = out;
            m.worstAt = at;
        }
    }
    return m;
}

// Sets up the moment the finger picks the node up, then asks whether the boxes meet already and
// whether any finger place could make them meet. No frames are run after the nodes are placed, so
// an animation cannot shift them before the boxes are read.
DragMeasure measureDrag(const std::string& assets, const Aspect& aspect,
                        const game::TouchTarget& row) {
    DragMeasure m;
    // A row with nothing to drag is turned away before a game is started for it.
    if (!row.carried || !row.drag) return m;
    GameRun run(frameOf(aspect), assets);
    if (!run.start(row.screen)) return m;
    game::Screen* screen = run.screen();
    engine::Node* target = run.find(row.target);
    engine::Node* carried = run.find(row.carried);
    if (!target || !carried) return m;
    m.found = true;
    if (row.at) run.place(target, *row.at);
    const Vec2 finger = screen->designPoint(row.drag->finger);
    carried->setPosition(finger + screen->designOffset(row.drag->offset.x, row.drag->offset.y));
    const Rect carriedBox = carried->boundingBoxIn(screen);
    const Rect targetBox = target->boundingBoxIn(screen);
    // The 1024 by 768 design area scaled to this screen, so that the finger's limits are in the
    // same units as the boxes.
    const Size visible{screen->designScaleX * 1024.0f, screen->designScaleY * 768.0f};
    m.meetAtOnce = carriedBox.intersectsRect(targetBox);
    m.canMeet = fingerCanBringTogether(carriedBox, finger, targetBox, visible);
    return m;
}

void measureLayout(const std::string& assets, Report& report) {
    // The list of installed screens is read below, so the screens are installed here and not left
    // to the first GameRun.
    game::installScreens();
    for (const game::TouchTarget& row : game::touchTargets()) {
        measureRow(assets, row, report);
        // A row with a drag is measured twice over: for its size by measureRow, and for the way to
        // it here.
        if (row.drag) measureDragRow(assets, row, report);
    }
    for (const game::HintHand& row : game::hintHands())
        measureHandRow(assets, row, report);
    // Menu buttons are looked up in the running screens themselves, so a new screen is covered
    // once it is installed, without a row in the tables.
    for (game::ScreenId id : game::installedScreens())
        measureButtons(assets, id, report);
}

}  // namespace assets_check
