/*
 * Serves one touch at a time for a group of picture buttons. began() picks a button and keeps it
 * in selected_, moved() switches its picture as the finger leaves and comes back, and ended() or
 * cancelled() lets go of it; ended() also runs the button's callback. buttons_ only points at
 * children the node owns, so childRemoved() must drop a button that leaves.
 */
#include "engine/menu.h"

#include <algorithm>

#include "engine/scene_host.h"

namespace engine {
namespace {

// A node's own flag is not enough: visit() draws nothing below an invisible parent, so a button
// there must not be hit.
bool visibleUpToRoot(const Node* node) {
    for (; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

bool touchIsOn(const ImageButton* b, Vec2 location) {
    // Measured in the button's own space, so a turned or scaled button is hit by its real shape,
    // not its bounding box.
    Vec2 local = b->convertToNodeSpace(location);
    Size s = b->contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

}  // namespace

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normal,
                                                 const std::string& pressed, Callback callback) {
    auto b = std::make_unique<ImageButton>();
    b->normal_ = normal;
    b->pressed_ = pressed;
    b->callback_ = std::move(callback);
    b->setPicture(normal);
    return b;
}

void ImageButton::setEnabled(bool e) {
    enabled_ = e;
    if (!e) release();
}

void ImageButton::setNormalPicture(const std::string& file) {
    normal_ = file;
    // While the button is pressed, the new picture waits in normal_ until release() shows it.
    if (!pressedNow_) setPicture(file);
}

void ImageButton::press() {
    pressedNow_ = true;
    if (!pressed_.empty()) setPicture(pressed_);
}

void ImageButton::release() {
    if (!pressedNow_) return;
    pressedNow_ = false;
    setPicture(normal_);
}

void ImageButton::activate() {
    if (enabled_ && callback_) callback_(this);
}

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

Menu::Menu() {
    setAnchor({0.0f, 0.0f});
    TouchListener l;
    l.swallowTouches = true;
    l.onBegan = [this](const Touch& t) { return began(t); };
    l.onMoved = [this](const Touch& t) { moved(t); };
    l.onEnded = [this](const Touch& t) { ended(t); };
    l.onCancelled = [this](const Touch&) { cancelled(); };
    setTouchListener(std::move(l));
}

ImageButton* Menu::addButton(std::unique_ptr<ImageButton> button, int z) {
    ImageButton* b = add(std::move(button), z);
    buttons_.push_back(b);
    return b;
}

ImageButton* Menu::addButton(std::unique_ptr<ImageButton> button, int z, const std::string& name) {
    ImageButton* b = addButton(std::move(button), z);
    b->setName(name);
    return b;
}

void Menu::childRemoved(Node* child) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), child), buttons_.end());
    if (selected_ == child) selected_ = nullptr;
}

// A button that has only just come under the finger (slid there, or enabled there) is passed
// over: the touch is the second tap of a double tap meant for what stood there before.
ImageButton* Menu::buttonAt(Vec2 location) const {
    const SceneHost* host = sceneHost();
    for (ImageButton* b : buttons_)
        if (b->isEnabled() && b->isVisible() && touchIsOn(b, location) &&
            !(host && host->cameUnderFingerLately(*b)))
            return b;
    return nullptr;
}

bool Menu::began(const Touch& touch) {
    // A second finger is turned away while the first still holds a button.
    if (selected_ || !visibleUpToRoot(this)) return false;
    selected_ = buttonAt(touch.location);
    if (!selected_) return false;
    selected_->press();
    return true;
}

void Menu::moved(const Touch& touch) {
    if (!selected_) return;
    if (touchIsOn(selected_, touch.location) && selected_->isEnabled())
        selected_->press();
    else
        selected_->release();
}

void Menu::ended(const Touch& touch) {
    ImageButton* b = selected_;
    // Forgotten and released before the callback runs, which may remove the button or set a new
    // normal picture, shown at once because the button is no longer pressed.
    selected_ = nullptr;
    if (!b) return;
    b->release();
    if (b->isEnabled() && b->isVisible() && touchIsOn(b, touch.location)) b->activate();
}

void Menu::cancelled() {
    if (selected_) selected_->release();
    selected_ = nullptr;
}

}  // namespace engine
