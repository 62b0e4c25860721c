// The scene graph: every visible thing is a Node; a parent owns its children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"

namespace engine {

class Action;
class Renderer;

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // What the scene dump calls this kind of node.
    virtual const char* typeName() const { return "node"; }

    // --- Tree ------------------------------------------------------------------------------
    // Adds a child (drawn in z order, ties in arrival order) and returns it, still owned here.
    Node* addChild(std::unique_ptr<Node> child, int z = 0);
    template <class T>
    T* add(std::unique_ptr<T> child, int z = 0) {
        return static_cast<T*>(addChild(std::unique_ptr<Node>(std::move(child)), z));
    }
    template <class T>
    T* add(std::unique_ptr<T> child, int z, const std::string& name) {
        T* raw = add(std::move(child), z);
        raw->setName(name);
        return raw;
    }
    // Detaches this node; it is destroyed once the current frame is over.
    void removeFromParent();
    void reorderChild(Node* child, int z);
    Node* parent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Node*>& children() const;
    size_t childCount() const { return children_.size(); }
    // Depth-first search of the subtree (this node included) for a node called `name`.
    Node* findByName(const std::string& name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Placement -------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // 0 (transparent) to 255 (opaque); it does not pass on to children.
    int opacity() const { return opacity_; }
    void setOpacity(int o);
    int zOrder() const { return z_; }
    Size contentSize() const { return size_; }
    void setContentSize(Size s) { size_ = s; }

    // Local space -> parent space: position, rotation, scale, anchor.
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space, axis-aligned, whatever the visibility.
    Rect boundingBox() const;

    // --- Actions ---------------------------------------------------------------------------
    // Starts an action on this node; the node owns it until it is done or stopped.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    size_t runningActionCount() const;

    // --- One-shot callbacks ----------------------------------------------------------------
    // Calls `fn(elapsed)` once, `delay` seconds from now. Scheduling a key that is still pending
    // restarts its delay; it never adds a second call.
    void scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // --- Input -----------------------------------------------------------------------------
    void setTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    TouchListener* touchListener() { return touch_.get(); }
    const std::vector<KeyListener>& keyListeners() const { return keys_; }
    // Pauses or resumes this node's own listeners (not its children's).
    void setListenersPaused(bool paused) { listenersPaused_ = paused; }
    bool listenersPaused() const { return listenersPaused_; }
    // Registration order of listeners across the app, for serving equal priorities.
    uint64_t touchListenerOrder() const { return touchOrder_; }

    // --- Per frame -------------------------------------------------------------------------
    // Nodes that simulate something themselves (emitters) override these.
    virtual bool needsUpdate() const { return false; }
    virtual void update(float /*dt*/) {}

    // Steps actions (in start order) and then the due one-shot callbacks of this node.
    void stepActions(float dt);
    void fireDueCallbacks(float dt);
    bool hasTimedWork() const;

    // Draws this node's own content with the given node-to-pixels transform.
    virtual void draw(Renderer& /*renderer*/, const Affine& /*toPixels*/) {}
    void visit(Renderer& renderer, const Affine& parentToPixels);

  private:
    struct Child {
        std::unique_ptr<Node> node;
        int z;
        uint64_t arrival;
    };
    struct PendingCall {
        std::string key;
        float delay;
        float elapsed;
        std::function<void(float)> fn;
    };

    void sortChildren() const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Child> children_;
    mutable std::vector<Node*> ordered_;
    mutable bool orderDirty_ = false;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    int opacity_ = 255;
    int z_ = 0;
    Size size_;

    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<std::unique_ptr<Action>> retired_;
    bool steppingActions_ = false;
    std::vector<PendingCall> pending_;

    std::unique_ptr<TouchListener> touch_;
    uint64_t touchOrder_ = 0;
    std::vector<KeyListener> keys_;
    bool listenersPaused_ = false;
};

}  // namespace engine
