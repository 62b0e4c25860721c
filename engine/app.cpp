/*
 * Runs the game frame by frame: one process-wide object owns the view, the scenes and the queued
 * input, and frame() moves them on in a fixed order. A requested scene waits in pending_, becomes
 * incoming_ when its change starts, and running_ once its fade time is over; replaced scenes pass
 * to retired_ and are destroyed after the frame is drawn. Touches and keys wait in input_ until a
 * frame hands them to the running scene, topmost node first. The view maps between a scene's units
 * (y up) and the frame's pixels (y down), and drawing and touches share that mapping.
 */
#include "engine/app.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/particles.h"

namespace engine {
namespace {

// Nodes in drawing order: the children under it (z < 0), the node, then the rest.
template <class Fn>
void forEachInDrawingOrder(Node* node, const Fn& fn) {
    // The first loop stops at the first child with z >= 0, so the split relies on children being
    // sorted by z. The callback must not change the tree during the walk; the callers here only
    // gather nodes and act afterwards.
    const std::vector<Node*>& kids = node->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i)
        forEachInDrawingOrder(kids[i], fn);
    fn(node);
    for (; i < kids.size(); ++i)
        forEachInDrawingOrder(kids[i], fn);
}

void collectTree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* c : node->children())
        collectTree(c, out);
}

}  // namespace

// --- View ----------------------------------------------------------------------------------

View::View(std::string title, Size framePixels) : title_(std::move(title)), frame_(framePixels) {}

// Scenes keep the layout size they were given, so after a change here the running one no longer
// matches frame_ and goes through fitInFrame().
void View::setFrameSize(Size pixels) {
    frame_ = pixels;
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
}

Size View::visibleSizeFor(Size layout) const {
    // Without a design size, one drawing unit is one layout pixel.
    if (design_.width <= 0.0f || design_.height <= 0.0f || layout.height <= 0.0f) return layout;
    switch (policy_) {
        case ResolutionPolicy::FixedHeight: {
            // Rounded up to a whole unit: design height 768 on 1920 x 1080 gives 1365.33, so 1366.
            // The small subtraction keeps a result that is whole but for rounding error from going
            // up by one.
            double w = std::ceil(
                static_cast<double>(design_.height) * layout.width / layout.height - 1e-9);
            return {static_cast<float>(w), design_.height};
        }
    }
    return layout;
}

// The layout's pixels in the frame's: whole, as large as the frame allows, in its middle.
Affine View::fitInFrame(Size layout) const {
    if (layout == frame_ || layout.width <= 0.0f || layout.height <= 0.0f) return {};
    // The smaller ratio lets both sides fit. A 1024 x 768 layout in a 1920 x 1080 frame gets k =
    // min(1.875, 1.40625), is drawn 1440 x 1080, and leaves bars of 240 pixels left and right.
    float k = std::min(frame_.width / layout.width, frame_.height / layout.height);
    return {k,
            0.0f,
            0.0f,
            k,
            (frame_.width - layout.width * k) / 2.0f,
            (frame_.height - layout.height * k) / 2.0f};
}

Affine View::drawingToPixels(Size layout) const {
    Size visible = visibleSizeFor(layout);
    if (visible.width <= 0.0f || visible.height <= 0.0f) return {};
    float sx = layout.width / visible.width;
    float sy = layout.height / visible.height;
    // The negative scale with the offset of layout.height turns y over: drawing y 0 lands on the
    // bottom pixel edge. The two scales can differ slightly because the visible width was rounded
    // up.
    Affine laidOut{sx, 0.0f, 0.0f, -sy, 0.0f, layout.height};
    return layout == frame_ ? laidOut : fitInFrame(layout) * laidOut;
}

// Undoes drawingToPixels() step by step: first out of the bars, then from layout pixels to units.
// Nothing is clamped, so a point in a bar comes out beyond the visible area.
Vec2 View::toDrawing(Vec2 px, Size layout) const {
    if (layout.width <= 0.0f || layout.height <= 0.0f) return {};
    if (layout != frame_) px = fitInFrame(layout).inverse().apply(px);
    Size visible = visibleSizeFor(layout);
    return {px.x * visible.width / layout.width,
            (layout.height - px.y) * visible.height / layout.height};
}

// --- App -----------------------------------------------------------------------------------

App& App::get() {
    static App app;
    return app;
}

App::App() {
    setSceneHost(this);
    traceChannel().setClock([this] { return time_; });
}

// The trace clock captures this object, so it has to be unhooked before the object is gone.
App::~App() {
    setSceneHost(nullptr);
    traceChannel().setClock(nullptr);
}

void App::reset() {
    // Leaving comes first, while the audio, caches and host bridge are still in place. During a
    // fade playingScene() is null, as the running scene was already told to leave when the fade
    // began.
    if (Scene* playing = playingScene()) playing->exitSubtree();
    pending_.reset();
    incoming_.reset();
    running_.reset();
    retired_.clear();
    input_.clear();
    claimed_.clear();
    touchActive_ = false;
    finger_.forget();
    delegate_ = nullptr;
    surface_ = {};
    view_.reset();
    viewFactory_ = nullptr;
    defaultFrame_ = {1024.0f, 768.0f};
    fadeLength_ = fadeElapsed_ = 0.0f;
    pendingFade_ = 0.5f;
    loopRunning_ = false;
    freshStart_ = true;
    inBackground_ = false;
    time_ = 0.0;
    frames_ = 0;
    renderer_ = nullptr;
    resetParticles();
    engine::assets().clear();
    memoryBudget().startAgain();
    audio_.reset();
    host_.reset();
    traceChannel().setSink(nullptr);
    setLogStream(stderr);
}

bool App::launch() {
    if (!delegate_) return false;
    delegate_->initSurfaceAttributes();
    // Set ahead of the delegate's launch call, so that a stopLoop() made in there holds.
    loopRunning_ = true;
    freshStart_ = true;
    return delegate_->launchFinished();
}

// The loop is not stopped here: frame() goes on working in the background unless stopLoop() is
// called too.
void App::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    input_.clear();
    cancelTouchInProgress();
    if (delegate_) delegate_->enteredBackground();
}

void App::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (delegate_) delegate_->enteringForeground();
}

// The app owns the result; the pointer holds only until the view is replaced or reset.
View* App::createView(const std::string& title) {
    view_ = viewFactory_ ? viewFactory_(title) : std::make_unique<View>(title, defaultFrame_);
    return view_.get();
}

Size App::visibleSize() const {
    return view_ ? view_->visibleSize() : Size{};
}

Size App::layoutOf(const Scene* scene) const {
    if (!view_) return {};
    if (!scene || scene->layoutFrame().width <= 0.0f) return view_->frameSize();
    return scene->layoutFrame();
}

Size App::visibleSizeOf(const Scene* scene) const {
    return view_ ? view_->visibleSizeFor(layoutOf(scene)) : Size{};
}

Vec2 App::toDrawing(Vec2 viewPixels) const {
    return view_ ? view_->toDrawing(viewPixels, layoutOf(running_.get())) : Vec2{};
}

Vec2 App::toViewPixels(Vec2 drawing) const {
    return view_ ? view_->drawingToPixels(layoutOf(running_.get())).apply(drawing) : drawing;
}

void App::takeLayout(Scene& scene) const {
    if (view_) scene.setLayoutFrame(view_->frameSize());
}

void App::runWithScene(std::unique_ptr<Scene> scene) {
    // Done while running_ is still the screen that claimed the touch, since isServed() lets only
    // nodes of the running scene hear the cancel.
    cancelTouchInProgress();
    if (scene) takeLayout(*scene);
    if (running_) {
        running_->exitSubtree();
        // Retired instead of destroyed, because the call may come from one of the old scene's own
        // callbacks, which still has to return.
        retire(std::move(running_));
    }
    running_ = std::move(scene);
}

void App::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    takeLayout(*scene);
    // With nothing on the screen there is nothing to fade from, so the scene runs at once. During
    // a fade, a new request waits in pending_ until that fade is over.
    if (!running_ && !incoming_) {
        running_ = std::move(scene);
        return;
    }
    // A request made before the fade starts replaces the one waiting.
    if (pending_) retire(std::move(pending_));
    pending_ = std::move(scene);
    pendingFade_ = fadeSeconds;
}

// Differs from currentScene() when a request waits behind a running fade: this gives the scene
// fading in, currentScene() the one waiting.
Scene* App::incomingScene() const {
    return incoming_ ? incoming_.get() : pending_.get();
}

Scene* App::currentScene() const {
    if (pending_) return pending_.get();
    if (incoming_) return incoming_.get();
    return running_.get();
}

void App::startLoop() {
    if (!loopRunning_) freshStart_ = true;
    loopRunning_ = true;
}

void App::stopLoop() {
    loopRunning_ = false;
}

// The order counts. A change starts before input is delivered, so the scene being left gets none
// of this frame's input, and retired nodes are destroyed only after drawing, so node pointers
// gathered during the frame stay valid.
void App::frame(float dt) {
    if (!loopRunning_) return;
    // The first frame after a (re)start must not count the time the loop stood still.
    if (freshStart_) {
        // After a pause of 5 seconds the first step counts as 1/60 second; a shorter step is kept
        // as it is.
        dt = std::min(dt, kFrameSeconds);
        freshStart_ = false;
    }
    if (dt < 0.0f) dt = 0.0f;
    time_ += dt;
    ++frames_;
    startParticleFrame();
    startPendingChange();
    deliverInput();
    if (running_) updateScene(running_.get(), dt, incoming_ ? Callbacks::Held : Callbacks::Fire);
    if (incoming_) updateScene(incoming_.get(), dt, Callbacks::Fire);
    advanceFade(dt);
    finger_.follow(playingScene(), time_);
    draw();
    flushRetired();
    // Effects are got ready between frames, once the first is on the screen.
    audio_.loadAhead();
}

// From the moment a change starts, the outgoing scene is only drawn as it fades: it is told it
// has left (a screen stops its looped sounds there), and its one-shot callbacks no longer fire, so
// nothing the player left behind plays on over the next screen.
void App::startPendingChange() {
    if (!pending_ || incoming_) return;
    cancelTouchInProgress();
    if (running_) running_->exitSubtree();
    // Moved only after the cancel and exit calls above: they run game code that may ask for
    // another scene, and the latest request is then the one that fades in.
    incoming_ = std::move(pending_);
    fadeLength_ = pendingFade_;
    fadeElapsed_ = 0.0f;
}

// The screen that held the touch hears that it is over, as when the system takes a touch away.
void App::cancelTouchInProgress() {
    if (!touchActive_) return;
    // The claims are taken out and the touch ended before any handler runs, so a handler that
    // leads back here finds nothing left to cancel.
    std::vector<Node*> claimers;
    claimers.swap(claimed_);
    touchActive_ = false;
    for (Node* n : claimers) {
        TouchListener* l = n->touchListener();
        if (l && l->onCancelled && isServed(n)) l->onCancelled(lastTouch_);
    }
}

// Asked again right before each listener call, since an earlier listener may have detached or
// paused the node.
bool App::isServed(const Node* node) const {
    return running_ && node->isInside(running_.get()) && !node->listenersPaused();
}

void App::advanceFade(float dt) {
    if (!incoming_) return;
    fadeElapsed_ += dt;
    // The slack absorbs rounding: thirty steps of 1/60 may add up to just under 0.5 and would
    // otherwise cost one more frame. A fade of 0 seconds ends in the frame it starts, before
    // drawing.
    if (fadeElapsed_ < fadeLength_ - 1e-5f) return;
    if (running_) retire(std::move(running_));
    running_ = std::move(incoming_);
}

void App::updateScene(Scene* scene, float dt, Callbacks callbacks) {
    // Every node of the tree is kept in a list first: callbacks may add or detach nodes. Detached
    // ones stay alive until the frame is over, but nothing of theirs runs any more.
    std::vector<Node*> nodes;
    // Each pass covers the whole tree before the next begins, so update() sees the actions of all
    // nodes already applied. Nodes added by a callback are not in the list and wait for the next
    // frame.
    collectTree(scene, nodes);
    for (Node* n : nodes)
        if (n->isInside(scene)) n->stepActions(dt);
    for (Node* n : nodes)
        if (n->needsUpdate() && n->isInside(scene)) n->update(dt);
    if (callbacks == Callbacks::Held) return;
    for (Node* n : nodes)
        if (n->isInside(scene)) n->fireDueCallbacks(dt);
}

void App::queueTouch(TouchPhase phase, Vec2 viewPixels) {
    if (inBackground_) return;
    // Kept in pixels and converted on delivery, so the position is read with the layout of the
    // scene running then.
    input_.push_back({false, phase, viewPixels, Key::Other});
}

bool App::cameUnderFingerLately(const Node& node) const {
    return finger_.cameUnderLately(node, time_);
}

void App::queueKeyReleased(Key key) {
    if (inBackground_) return;
    input_.push_back({true, TouchPhase::Began, {}, key});
}

void App::deliverInput() {
    std::vector<QueuedInput> queue;
    // Input queued by a handler lands in the emptied input_ and waits for the next frame.
    queue.swap(input_);
    for (const QueuedInput& in : queue) {
        // Nothing reaches the screens while they change.
        if (incoming_ || !running_) {
            claimed_.clear();
            touchActive_ = false;
            continue;
        }
        if (in.isKey)
            deliverKey(in.key);
        else
            deliverTouch(in);
    }
}

void App::deliverTouch(const QueuedInput& in) {
    Touch touch{in.pixels, toDrawing(in.pixels)};
    if (in.phase == TouchPhase::Began) {
        // One touch at a time: a second begin ends nothing and starts nothing.
        if (touchActive_) return;
        // Set even if no listener claims the touch, so a second finger is still refused until this
        // one lifts.
        touchActive_ = true;
        lastTouch_ = touch;
        finger_.touchBegan(running_.get(), touch.location, time_);
        claimed_.clear();
        std::vector<Node*> order;
        forEachInDrawingOrder(running_.get(), [&](Node* n) {
            if (n->touchListener()) order.push_back(n);
        });
        // A listener may detach or pause the ones after it.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Node* n = *it;
            TouchListener* l = n->touchListener();
            if (!isServed(n) || !l->onBegan) continue;
            if (!l->onBegan(touch)) continue;
            // Only nodes that returned true hear the later phases. Without swallowTouches the
            // nodes below are asked too, so several can hold the same touch.
            claimed_.push_back(n);
            if (l->swallowTouches) break;
        }
        return;
    }
    if (!touchActive_) return;
    lastTouch_ = touch;
    finger_.touchWentOn(touch.location, time_);
    // A copy, because a handler may change scenes and thereby empty claimed_ during the loop.
    std::vector<Node*> claimers = claimed_;
    if (in.phase != TouchPhase::Moved) {
        // Cleared before the handlers run: an onEnded that calls runWithScene() would otherwise
        // hear its touch cancelled as well.
        touchActive_ = false;
        claimed_.clear();
    }
    for (Node* n : claimers) {
        TouchListener* l = n->touchListener();
        if (!l || !isServed(n)) continue;
        const auto& handler = in.phase == TouchPhase::Moved   ? l->onMoved
                              : in.phase == TouchPhase::Ended ? l->onEnded
                                                              : l->onCancelled;
        if (handler) handler(touch);
    }
}

// Unlike a touch, a key is not claimed or swallowed: every served listener hears it, topmost node
// first.
void App::deliverKey(Key key) {
    std::vector<Node*> order;
    forEachInDrawingOrder(running_.get(), [&](Node* n) {
        if (!n->keyListeners().empty()) order.push_back(n);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!isServed(*it)) continue;
        for (const KeyListener& l : (*it)->keyListeners())
            if (l.onReleased) l.onReleased(key);
    }
}

void App::draw() {
    if (!renderer_ || !view_) return;
    drawList_.beginFrame();
    float black = 0.0f;
    Scene* shown = running_.get();
    if (incoming_ && fadeLength_ > 0.0f) {
        // The first half darkens the old scene, the second lights up the new one. In a 0.5 second
        // fade, 0.125 s gives p = 0.25 and half black over the old scene, 0.25 s full black, and
        // 0.375 s half black over the new one.
        float p = std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
        if (p < 0.5f) {
            black = p * 2.0f;
        } else {
            shown = incoming_.get();
            black = (1.0f - p) * 2.0f;
        }
    }
    if (shown) shown->visit(drawList_, view_->drawingToPixels(layoutOf(shown)));
    if (black > 0.0f) {
        // Laid out in frame pixels, not scene units, so the black covers the bars as well.
        Size f = view_->frameSize();
        Color4F c{0.0f, 0.0f, 0.0f, black};
        Vertex v[4] = {{{0, 0}, {0, 0}, c},
                       {{f.width, 0}, {1, 0}, c},
                       {{0, f.height}, {0, 1}, c},
                       {{f.width, f.height}, {1, 1}, c}};
        int idx[6];
        quadIndices(0, idx);
        drawList_.drawTriangles(nullptr, v, 4, idx, 6, kBlendNormal);
    }
    drawList_.drawVisible(*renderer_, view_->frameSize());
}

// Made on first use, so a bridge set earlier is kept and one is made anew after reset().
HostBridge& App::host() {
    if (!host_) host_ = std::make_unique<TraceHostBridge>();
    return *host_;
}

// A field added to LiveCounts must be added here too, or a difference in it goes unnoticed.
bool LiveCounts::operator==(const LiveCounts& o) const {
    return nodes == o.nodes && actions == o.actions && callbacks == o.callbacks &&
           listeners == o.listeners && textures == o.textures && pictures == o.pictures &&
           decodedPictures == o.decodedPictures && cachedPictures == o.cachedPictures &&
           pictureBytes == o.pictureBytes && loopingEffects == o.loopingEffects;
}

LiveCounts App::liveCounts() const {
    LiveCounts c;
    c.nodes = Node::liveCount();
    c.actions = Action::liveCount();
    c.callbacks = Node::pendingCallCount();
    c.listeners = Node::listenerCount();
    c.textures = renderer_ ? renderer_->textureCount() : 0;
    c.pictures = Image::liveCount();
    c.decodedPictures = Image::decodedCount();
    c.cachedPictures = engine::assets().pictureCount();
    c.pictureBytes = engine::assets().pictureBytes();
    c.loopingEffects = audio_.loopingEffectCount();
    return c;
}

// Takes ownership until the end of the frame. While the loop is stopped, frame() returns early and
// retired nodes stay alive.
void App::retire(std::unique_ptr<Node> node) {
    if (!node) return;
    retired_.push_back(std::move(node));
}

void App::flushRetired() {
    if (retired_.empty()) return;
    for (const auto& gone : retired_) {
        // claimed_ holds plain pointers, so those into a retired subtree must go before the nodes
        // do.
        claimed_.erase(std::remove_if(claimed_.begin(), claimed_.end(),
                                      [&](Node* n) { return n->isInside(gone.get()); }),
                       claimed_.end());
    }
    // Releasing a scene can retire more nodes; take them in turns.
    while (!retired_.empty()) {
        // The swap leaves retired_ free to take new nodes while this batch is destroyed at the
        // closing brace; the loop then takes those in turn.
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(retired_);
    }
}

}  // namespace engine
