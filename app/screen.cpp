/*
 * Places sprites and reads touches for a screen through one pair of scale factors, the visible
 * size divided by the 1024 x 768 design canvas. storeDesignScale has to run before any sprite is
 * placed: both factors start at 0 and would put it at the origin with no size. Each touch phase
 * stores the converted touch point before it calls the screen's handler, so a hit test made there
 * works on the touch in hand.
 */
#include "app/screen.h"

#include <cstdlib>

#include "app/sound_switch.h"

namespace game {

using engine::Vec2;

// Reads the visible size on each call, where designPoint uses the stored factors. On a 2048 x 1536
// view the design point (675, 400) becomes (1350, 800).
engine::Vec2 designToView(Vec2 design) {
    engine::Size visible = engine::App::get().visibleSize();
    return {visible.width / kDesignWidth * design.x, visible.height / kDesignHeight * design.y};
}

Vec2 viewCentre() {
    engine::Size visible = engine::App::get().visibleSize();
    return {visible.width / 2.0f, visible.height / 2.0f};
}

void Screen::clickedSound() {
    playEffectIfSoundOn(kTapSound);
}

void Screen::storeDesignScale() {
    engine::Size visible = engine::App::get().visibleSize();
    designScaleX = visible.width / kDesignWidth;
    designScaleY = visible.height / kDesignHeight;
}

void Screen::listenForTouches() {
    engine::TouchListener l;
    l.swallowTouches = false;
    // The four callbacks hold a bare pointer to the screen, so the listener must not outlive it.
    l.onBegan = [this](const engine::Touch& t) {
        takeTouch(t);
        onTouchBegan();
        return true;
    };
    l.onMoved = [this](const engine::Touch& t) {
        takeTouch(t);
        onTouchMoved();
    };
    l.onEnded = [this](const engine::Touch& t) {
        takeTouch(t);
        engine::log("x==>%f,y==>%f", t.location.x, t.location.y);
        onTouchEnded();
    };
    l.onCancelled = [this](const engine::Touch& t) {
        takeTouch(t);
        engine::log("touch cancelled");
        onTouchCancelled();
    };
    setTouchListener(std::move(l));
}

void Screen::takeTouch(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
}

// In the screen's own layout, the one its design scale was taken for: a point asked for after the
// window has changed size lands among the screen's sprites, not where a new screen's would.
Vec2 Screen::designPoint(float x, float y) const {
    return {designScaleX * x, designScaleY * y};
}

// The axes scale separately, so a picture stretches when the view is not 4:3: a 1280 x 768 view
// gives factors of 1.25 and 1.
void Screen::applyDesignScale(engine::Node* node, float k) const {
    node->setScale(k * designScaleX, k * designScaleY);
}

engine::Sprite* Screen::addSprite(const std::string& name, const std::string& image, Vec2 point,
                                  int z, float k) {
    engine::Sprite* s = add(engine::Sprite::create(image), z, name);
    s->setPosition(designPoint(point));
    applyDesignScale(s, k);
    return s;
}

engine::Sprite* Screen::addBackground(const std::string& image) {
    background = add(engine::Sprite::create(image), 0, "background");
    background->setPosition(designPoint(kViewCentre));
    applyDesignScale(background);
    return background;
}

void reportUnbuiltRow(const Screen& screen, size_t row) {
    engine::log("screen: %s: touch check %zu is on a sprite the build step never made",
                screen.screenName(), row);
    std::abort();
}

bool Screen::touchOn(const engine::Node* node) const {
    return node && engine::boxHolds(*node, touchPoint, this) &&
           !engine::App::get().cameUnderFingerLately(*node);
}

bool Screen::boxesMeet(const engine::Node* a, const engine::Node* b) const {
    return a && b && engine::boxesMeet(*a, *b, this);
}

// Both targets are absolute scales built from the design scale, so the node ends at exactly that
// scale, whatever k it was placed with.
void Screen::runPressAnimation(engine::Node* node) const {
    node->runAction(
        engine::act::sequence(engine::act::scaleTo(0.1f, 0.9f * designScaleX, 0.9f * designScaleY),
                              engine::act::scaleTo(0.1f, designScaleX, designScaleY)));
}

}  // namespace game
