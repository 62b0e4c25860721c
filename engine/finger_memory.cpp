#include "engine/finger_memory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/menu.h"
#include "engine/node.h"

namespace engine {
namespace {

constexpr double kAllAlong = -std::numeric_limits<double>::infinity();

bool near(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= FingerMemory::kSameSpot;
}

// A disabled button takes no touch (and a hidden node and all under it are never visited).
bool mayTakeTouches(const Node& node) {
    auto* button = dynamic_cast<const ImageButton*>(&node);
    return !button || button->isEnabled();
}

template <class Visit>
void forEachShown(const Node& node, const Visit& visit) {
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        visit(*child);
        forEachShown(*child, visit);
    }
}

}  // namespace

void FingerMemory::forget() {
    hasSpot_ = false;
    wandered_ = false;
    scene_ = nullptr;
    under_.clear();
}

void FingerMemory::touchBegan(const Node* scene, Vec2 location, double now) {
    if (!hasSpot_ || !near(location, spot_)) startSpot(scene, location);
    lastContact_ = now;
}

// What the finger drags along comes with it, so what lies where it has gone is taken once the
// frame's handlers and actions have run, all of it as there all along.
void FingerMemory::touchWentOn(Vec2 location, double now) {
    if (!near(location, spot_)) {
        spot_ = location;
        under_.clear();
        wandered_ = true;
    }
    lastContact_ = now;
}

void FingerMemory::startSpot(const Node* scene, Vec2 location) {
    hasSpot_ = true;
    wandered_ = false;
    spot_ = location;
    scene_ = scene;
    under_.clear();
    under_ = underSpot(scene, kAllAlong);
}

void FingerMemory::follow(const Node* scene, double now) {
    if (!hasSpot_) return;
    const bool inReach = now - lastContact_ <= kReachSeconds;
    if (!inReach && !anyArrivedLately(now)) {
        // Nothing the last touch did can reach a touch now: the next one starts afresh.
        forget();
        return;
    }
    if (scene != scene_) {
        scene_ = scene;
        under_.clear();
    }
    under_ = underSpot(scene, inReach && !wandered_ ? now : kAllAlong);
    wandered_ = false;
}

bool FingerMemory::cameUnderLately(const Node& node, double now) const {
    for (const Under& u : under_)
        if (u.node == &node) return now - u.since < kSettleSeconds;
    return false;
}

std::vector<FingerMemory::Under> FingerMemory::underSpot(const Node* scene, double arrived) const {
    std::vector<Under> found;
    if (!scene) return found;
    forEachShown(*scene, [&](const Node& n) {
        if (!mayTakeTouches(n) || !boxHolds(n, spot_, nullptr)) return;
        auto was = std::find_if(under_.begin(), under_.end(),
                                [&](const Under& u) { return u.node == &n; });
        found.push_back({&n, was == under_.end() ? arrived : was->since});
    });
    return found;
}

bool FingerMemory::anyArrivedLately(double now) const {
    return std::any_of(under_.begin(), under_.end(),
                       [&](const Under& u) { return now - u.since < kSettleSeconds; });
}

}  // namespace engine
