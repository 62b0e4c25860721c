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

// Names one running action of one node; stopping an action that is over (or a handle that names
// none) does nothing.
struct ActionHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // What exists right now across the app: nodes, pending one-shot callbacks, listeners.
    static size_t liveCount();
    static size_t pendingCallCount();
    static size_t listenerCount();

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
    // Detaches this node; it is destroyed once the current frame is over. From now on it hears
    // no touches and keys, and its actions and callbacks no longer run.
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
    // The same rectangle in the space of `space` (any node of the same tree; nullptr: the world),
    // axis-aligned there. For a child of `space` it is boundingBox() itself.
    Rect boundingBoxIn(const Node* space) const;
    // Whether `ancestor` is this node or lies above it.
    bool isInside(const Node* ancestor) const;

    // --- Actions ---------------------------------------------------------------------------
    // Starts an action on this node; the node owns it until it is done or stopped.
    ActionHandle runAction(std::unique_ptr<Action> action, int tag = kNoTag);
    void stopAction(ActionHandle handle);
    // Stops every running action started with this tag.
    void stopActionsByTag(int tag);
    void stopAllActions();
    bool isRunning(ActionHandle handle) const;
    size_t runningActionCount() const;
    static constexpr int kNoTag = -1;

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

    // --- Leaving ---------------------------------------------------------------------------
    // Told once, for every node of a subtree, when it stops being part of the scene the player
    // plays: a change to another scene starts (or the app ends), or it is taken out of the
    // playing scene. A screen stops here what it started that must not outlive it (a looped
    // sound).
    virtual void onExit() {}
    // Tells this node and everything under it.
    void exitSubtree();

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

  protected:
    // Told when a child leaves this node, so a node that keeps track of its children (a menu and
    // its buttons) lets go of it.
    virtual void childRemoved(Node* /*child*/) {}

  private:
    struct RunningAction {
        std::unique_ptr<Action> action;
        uint64_t id;
        int tag;
    };
    struct PendingCall {
        std::string key;
        float delay;
        float elapsed;
        std::function<void(float)> fn;
    };

    // Puts a child into the drawing order: after every sibling of lower or equal z.
    void placeInOrder(Node* child);
    void takeOutOfOrder(Node* child);
    void retireAction(RunningAction& running);
    void dropStoppedActions();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    // The children in drawing order, kept sorted as they come and go.
    std::vector<Node*> ordered_;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    int opacity_ = 255;
    int z_ = 0;
    Size size_;

    std::vector<RunningAction> actions_;
    std::vector<std::unique_ptr<Action>> retired_;
    bool steppingActions_ = false;
    std::vector<PendingCall> pending_;

    std::unique_ptr<TouchListener> touch_;
    std::vector<KeyListener> keys_;
    bool listenersPaused_ = false;
};

// Hit tests in the space of `space` (nullptr: the world): the node's bounding box there holds
// the point, and the two nodes' bounding boxes there meet (edges count).
bool boxHolds(const Node& node, Vec2 point, const Node* space);
bool boxesMeet(const Node& a, const Node& b, const Node* space);

}  // namespace engine
