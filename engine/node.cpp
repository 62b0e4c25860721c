#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/app.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() = default;
Node::~Node() = default;

Node* Node::addChild(std::unique_ptr<Node> child, int z) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    children_.push_back({std::move(child), z, nextArrival()});
    orderDirty_ = true;
    return raw;
}

void Node::removeFromParent() {
    if (!parent_) return;
    Node* p = parent_;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const Child& c) { return c.node.get() == this; });
    if (it == p->children_.end()) return;
    std::unique_ptr<Node> self = std::move(it->node);
    p->children_.erase(it);
    p->orderDirty_ = true;
    parent_ = nullptr;
    App::get().retire(std::move(self));
}

void Node::reorderChild(Node* child, int z) {
    for (Child& c : children_) {
        if (c.node.get() != child) continue;
        c.z = z;
        c.node->z_ = z;
        c.arrival = nextArrival();
        orderDirty_ = true;
        return;
    }
}

void Node::sortChildren() const {
    if (!orderDirty_) return;
    std::vector<const Child*> sorted;
    sorted.reserve(children_.size());
    for (const Child& c : children_)
        sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](const Child* a, const Child* b) {
        return a->z != b->z ? a->z < b->z : a->arrival < b->arrival;
    });
    ordered_.clear();
    for (const Child* c : sorted)
        ordered_.push_back(c->node.get());
    orderDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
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

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    raw->start(this);
    actions_.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    if (steppingActions_) {
        for (auto& a : actions_)
            retired_.push_back(std::move(a));
    }
    actions_.clear();
}

size_t Node::runningActionCount() const {
    return actions_.size();
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    steppingActions_ = true;
    // Actions started during this loop (by a callback) join it; stopped ones are kept alive in
    // retired_ until the loop is over.
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]) actions_[i]->step(dt);
    }
    actions_.erase(
        std::remove_if(actions_.begin(), actions_.end(),
                       [](const std::unique_ptr<Action>& a) { return !a || a->isDone(); }),
        actions_.end());
    steppingActions_ = false;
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
}

void Node::unschedule(const std::string& key) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const PendingCall& p) { return p.key == key; }),
                   pending_.end());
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
        if (it->elapsed >= it->delay - 1e-5f) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingCall& call : due)
        if (call.fn) call.fn(call.elapsed);
}

bool Node::hasTimedWork() const {
    return !actions_.empty() || !pending_.empty();
}

void Node::setTouchListener(TouchListener listener) {
    touch_ = std::make_unique<TouchListener>(std::move(listener));
    touchOrder_ = App::get().nextListenerOrder();
}

void Node::addKeyListener(KeyListener listener) {
    keys_.push_back(std::move(listener));
}

void Node::visit(Renderer& renderer, const Affine& parentToPixels) {
    if (!visible_) return;
    Affine toPixels = parentToPixels * nodeToParent();
    const std::vector<Node*>& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i)
        kids[i]->visit(renderer, toPixels);
    draw(renderer, toPixels);
    for (; i < kids.size(); ++i)
        kids[i]->visit(renderer, toPixels);
}

}  // namespace engine
