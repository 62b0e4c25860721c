/*
 * Keeps the tree of nodes, their placement and their timed work. A node owns its children in
 * arrival order and lists them again in drawing order, and the two lists must change together.
 * Transforms are worked out afresh from the fields on each call, up through the parents.
 * stepActions() and fireDueCallbacks() move time on, and their loops allow the code they call to
 * start, stop or schedule more. Counters shared by all nodes follow what is alive or pending.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/scene_host.h"

namespace engine {
namespace {

uint64_t nextActionId() {
    // Counted across all nodes from 1, so 0 can mean no action and a handle does not match another
    // node's action.
    static uint64_t counter = 0;
    return ++counter;
}

size_t nodesAlive = 0;
size_t callsPending = 0;
size_t listenersAlive = 0;

}  // namespace

Node::Node() {
    ++nodesAlive;
}

Node::~Node() {
    --nodesAlive;
    callsPending -= pending_.size();
    listenersAlive -= (touch_ ? 1 : 0) + keys_.size();
}

size_t Node::liveCount() {
    return nodesAlive;
}
size_t Node::pendingCallCount() {
    return callsPending;
}
size_t Node::listenerCount() {
    return listenersAlive;
}

Node* Node::addChild(std::unique_ptr<Node> child, int z) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    children_.push_back(std::move(child));
    placeInOrder(raw);
    return raw;
}

void Node::placeInOrder(Node* child) {
    // Finds the first sibling with a higher z: among 0, 1, 1, 2 a new 1 goes in just before the 2.
    auto at = std::upper_bound(ordered_.begin(), ordered_.end(), child->z_,
                               [](int z, const Node* n) { return z < n->z_; });
    ordered_.insert(at, child);
}

void Node::takeOutOfOrder(Node* child) {
    ordered_.erase(std::find(ordered_.begin(), ordered_.end(), child));
}

void Node::removeFromParent() {
    if (!parent_) return;
    Node* p = parent_;
    SceneHost* host = sceneHost();
    const Node* playing = host ? host->playingScene() : nullptr;
    // Told while still attached, so onExit() can still look up the tree.
    if (playing && p->isInside(playing)) exitSubtree();
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // An onExit() above may already have taken this node out; then there is nothing left to do.
    if (it == p->children_.end()) return;
    // Keeps the node alive through childRemoved(). Without a host it is destroyed as this function
    // returns.
    std::unique_ptr<Node> self = std::move(*it);
    p->children_.erase(it);
    p->takeOutOfOrder(this);
    parent_ = nullptr;
    p->childRemoved(this);
    if (host) host->retire(std::move(self));
}

void Node::exitSubtree() {
    // A node told may take others out; the list is fixed first.
    std::vector<Node*> nodes{this};
    // The list grows while it is read, parents before children, so it goes by index: push_back may
    // move the elements.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i]->children_)
            nodes.push_back(child.get());
    for (Node* n : nodes)
        n->onExit();
}

// A reordered child goes after the siblings already at its new z, as if it had just arrived.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // Out first, changed after: placeInOrder() does a binary search and needs the rest of the list
    // sorted.
    takeOutOfOrder(child);
    child->z_ = z;
    placeInOrder(child);
}

const std::vector<Node*>& Node::children() const {
    return ordered_;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* c : children())
        if (Node* found = c->findByName(name)) return found;
    return nullptr;
}

void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

Affine Node::nodeToParent() const {
    float rad = degreesToRadians(rotation_);
    float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise rotation with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
    Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, position_.x, position_.y};
    // The anchor point is moved to the origin first, so turning and scaling happen around it and
    // it lands on position_. Size 100 by 40, anchor 0.5, scale 2 and position (200, 100) put the
    // corner (0, 0) at (200 - 100, 100 - 40) = (100, 60).
    Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    Affine shift{1, 0, 0, 1, -pivot.x, -pivot.y};
    return m * shift;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->nodeToParent() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorld().inverse().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorld().apply(local);
}

Rect Node::boundingBox() const {
    return nodeToParent().applyToRect({0.0f, 0.0f, size_.width, size_.height});
}

Rect Node::boundingBoxIn(const Node* space) const {
    if (space && parent_ == space) return boundingBox();
    Affine toSpace = nodeToWorld();
    if (space) toSpace = space->nodeToWorld().inverse() * toSpace;
    return toSpace.applyToRect({0.0f, 0.0f, size_.width, size_.height});
}

bool Node::isInside(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

ActionHandle Node::runAction(std::unique_ptr<Action> action, int tag) {
    if (!action) return {};
    Action* raw = action.get();
    uint64_t id = nextActionId();
    actions_.push_back({std::move(action), id, tag});
    // Started only once it is in the list, so that whatever start() asks of this node already
    // finds it.
    raw->start(this);
    return {id};
}

// While the actions are being stepped, a stopped one is kept alive until the loop is over (its
// own step may be the one stopping it).
void Node::retireAction(RunningAction& running) {
    if (steppingActions_) retired_.push_back(std::move(running.action));
    running.action.reset();
}

void Node::dropStoppedActions() {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const RunningAction& r) { return !r.action; }),
                   actions_.end());
}

void Node::stopAction(ActionHandle handle) {
    for (RunningAction& running : actions_)
        if (running.id == handle.id && running.action) retireAction(running);
    // During a step the emptied entry stays in the list, so the loop's index still points at the
    // right action; stepActions() sweeps it out afterwards.
    if (!steppingActions_) dropStoppedActions();
}

void Node::stopActionsByTag(int tag) {
    // Untagged actions all carry kNoTag; without this line the call would stop every one of them.
    if (tag == kNoTag) return;
    for (RunningAction& running : actions_)
        if (running.tag == tag && running.action) retireAction(running);
    if (!steppingActions_) dropStoppedActions();
}

void Node::stopAllActions() {
    for (RunningAction& running : actions_)
        if (running.action) retireAction(running);
    actions_.clear();
}

bool Node::isRunning(ActionHandle handle) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const RunningAction& r) {
        // A finished action not yet swept out counts as over here, though runningActionCount()
        // still counts it.
        return r.id == handle.id && r.action && !r.action->isDone();
    });
}

size_t Node::runningActionCount() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RunningAction& r) { return !!r.action; }));
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    steppingActions_ = true;
    // Actions started during this loop (by a callback) join it.
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (Action* a = actions_[i].action.get()) a->step(dt);
    }
    actions_.erase(
        std::remove_if(actions_.begin(), actions_.end(),
                       [](const RunningAction& r) { return !r.action || r.action->isDone(); }),
        actions_.end());
    steppingActions_ = false;
    // Only now have the steps returned, so the stopped actions can be destroyed.
    retired_.clear();
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn) {
    for (PendingCall& p : pending_) {
        if (p.key != key) continue;
        p.delay = delay;
        p.elapsed = 0.0f;
        p.fn = std::move(fn);
        return;
    }
    pending_.push_back({key, delay, 0.0f, std::move(fn)});
    ++callsPending;
}

void Node::unschedule(const std::string& key) {
    const size_t before = pending_.size();
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const PendingCall& p) { return p.key == key; }),
                   pending_.end());
    callsPending -= before - pending_.size();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const PendingCall& p) { return p.key == key; });
}

void Node::fireDueCallbacks(float dt) {
    if (pending_.empty()) return;
    // Take the due calls out first: a callback may schedule others, or itself again, and those
    // wait for a later frame.
    std::vector<PendingCall> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->elapsed += dt;
        // The small allowance catches sums of frame times that end just short: with a delay of
        // 0.5, an elapsed 0.499995 is due.
        if (it->elapsed >= it->delay - 1e-5f) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
            --callsPending;
        } else {
            ++it;
        }
    }
    // Run in the order their keys were first scheduled, with the time really passed: a delay of
    // 0.5 at 0.2 a frame gets about 0.6.
    for (PendingCall& call : due)
        if (call.fn) call.fn(call.elapsed);
}

bool Node::hasTimedWork() const {
    return !actions_.empty() || !pending_.empty();
}

void Node::setTouchListener(TouchListener listener) {
    if (!touch_) ++listenersAlive;
    touch_ = std::make_unique<TouchListener>(std::move(listener));
}

void Node::addKeyListener(KeyListener listener) {
    keys_.push_back(std::move(listener));
    ++listenersAlive;
}

void Node::visit(Renderer& renderer, const Affine& parentToPixels) {
    if (!visible_) return;
    Affine toPixels = parentToPixels * nodeToParent();
    const std::vector<Node*>& kids = children();
    size_t i = 0;
    // The list is sorted by z, so one index splits it: with -1, 0 and 2, the -1 is drawn behind
    // this node's own content and the others over it.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i)
        kids[i]->visit(renderer, toPixels);
    draw(renderer, toPixels);
    for (; i < kids.size(); ++i)
        kids[i]->visit(renderer, toPixels);
}

bool boxHolds(const Node& node, Vec2 point, const Node* space) {
    return node.boundingBoxIn(space).containsPoint(point);
}

bool boxesMeet(const Node& a, const Node& b, const Node* space) {
    // Both boxes are upright in the same space, so turned nodes can meet by their boxes where
    // their pictures do not.
    return a.boundingBoxIn(space).intersectsRect(b.boundingBoxIn(space));
}

}  // namespace engine
