// The finger's memory: what the last touch brought under the finger takes no touch there for
// half a second (a double tap's second tap is not its), whether a button was enabled there, slid
// there or a new scene put it there; what the finger finds anywhere else, what comes there later
// than a double tap reaches, and what a drag leaves behind answer at once.
#include <gtest/gtest.h>

#include <ostream>

#include "backends/headless/session.h"
#include "engine/actions.h"
#include "engine/menu.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

constexpr Vec2 kSpot{200, 200};
constexpr Vec2 kAway{1500, 200};

// A scene with a layer that hears every touch and a menu of 100 x 100 buttons over it: a button
// that is there from the start ("old") and one that the old one's tap brings to the spot.
class FingerMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pictures.write("btn.png", 100, 100);
        session.app().assets().setRoot(pictures.path());
        session.app().createView("test");
        session.app().runWithScene(sceneWithMenu());
        session.app().startLoop();
    }

    std::unique_ptr<Scene> sceneWithMenu() {
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<Layer>());
        layer->init();
        TouchListener l;
        l.onBegan = [this](const Touch&) {
            events.push_back("layer");
            return true;
        };
        layer->setTouchListener(l);
        menu = layer->add(Menu::create(), 10);
        return scene;
    }

    ImageButton* button(const std::string& name, Vec2 at, std::function<void()> then = {}) {
        auto* b = menu->addButton(
            ImageButton::create("btn.png", "btn.png", [this, name, then](ImageButton*) {
                events.push_back(name);
                if (then) then();
            }));
        b->setName(name);
        b->setPosition(at);
        return b;
    }

    // A double tap at the spot: the first tap, `gap` frames, the second; what each touch reached.
    Events doubleTap(int gap, Vec2 second = kSpot) {
        session.tap(kSpot);
        session.frames(gap - 1);
        events.clear();
        session.tap(second);
        return events;
    }

    testing_support::PngFolder pictures;
    headless::Session session;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    Events events;
};

// How the first tap brings the new button to the spot.
enum class Brought { EnabledThere, SlidIn, SlidInLate };

struct MemoryCase {
    const char* name;
    Brought brought;
    int gap;           // frames from the first tap's lift to the second's touch
    Vec2 secondTap;    // where the second tap lands
    const char* gets;  // what the second tap reaches
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class BroughtButtonTest : public FingerMemoryTest,
                          public ::testing::WithParamInterface<MemoryCase> {};

// The new button is added first, so that where both are enabled it wins, as a column's buttons
// win over the settings button they lie under.
TEST_P(BroughtButtonTest, TakesTheSecondTapOnlyOnceItHasStoodThereHalfASecond) {
    const MemoryCase& c = GetParam();
    ImageButton* fresh = button("new", c.brought == Brought::EnabledThere ? kSpot : kAway);
    fresh->setEnabled(c.brought != Brought::EnabledThere);
    // Sliding in, the new button takes the old one's place, which goes.
    ImageButton* old = nullptr;
    old = button("old", kSpot, [&] {
        if (c.brought == Brought::EnabledThere) {
            fresh->setEnabled(true);
            return;
        }
        fresh->runAction(c.brought == Brought::SlidIn
                             ? act::moveTo(0.2f, kSpot)
                             : act::sequence(act::delay(0.8f), act::moveTo(0.1f, kSpot)));
        old->runAction(act::moveTo(0.2f, kAway + Vec2{0, 300}));
    });
    EXPECT_EQ(doubleTap(c.gap, c.secondTap), Events{c.gets});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BroughtButtonTest,
    ::testing::Values(
        // Enabled by the tap's end: the old button, still there, takes the second tap.
        MemoryCase{"EnabledOneFrameLater", Brought::EnabledThere, 1, kSpot, "old"},
        MemoryCase{"EnabledNearlyHalfASecondLater", Brought::EnabledThere, 29, kSpot, "old"},
        MemoryCase{"EnabledHalfASecondLater", Brought::EnabledThere, 30, kSpot, "new"},
        MemoryCase{"EnabledASecondTapAFingertipOff", Brought::EnabledThere, 12,
                   kSpot + Vec2{20, 20}, "old"},
        MemoryCase{"EnabledATapElsewhere", Brought::EnabledThere, 12, kSpot + Vec2{40, 0}, "new"},
        // Slid in over 0.2 s (under the spot from its last frames): nothing there takes it.
        MemoryCase{"SlidInAndTappedAtOnce", Brought::SlidIn, 20, kSpot, "layer"},
        MemoryCase{"SlidInHalfASecondBefore", Brought::SlidIn, 45, kSpot, "new"},
        // Coming a second after the tap is not the tap's doing.
        MemoryCase{"SlidInASecondLater", Brought::SlidInLate, 60, kSpot, "new"}),
    [](const auto& info) { return std::string(info.param.name); });

// A third tap finds the button the first brought still waiting, as long as it has not stood
// there half a second: the old one under it, still there, takes the second and the third.
TEST_F(FingerMemoryTest, ATripleTapWaitsForTheButtonToSettleToo) {
    ImageButton* fresh = button("new", kAway);
    button("old", kSpot, [&] { fresh->runAction(act::moveTo(0.1f, kSpot)); });
    session.tap(kSpot);
    session.frames(10);
    session.tap(kSpot);
    session.frames(10);
    events.clear();
    session.tap(kSpot);
    EXPECT_EQ(events, Events{"old"});
    session.frames(30);
    events.clear();
    session.tap(kSpot);
    EXPECT_EQ(events, Events{"new"});
}

// The next screen shows under the finger that sent the game there: its button at that spot
// waits half a second after the fade, like any other the tap brought.
TEST_F(FingerMemoryTest, TheNextScenesButtonUnderTheFingerWaitsTooAfterTheFade) {
    Events next;
    button("old", kSpot, [&] {
        auto scene = Scene::create();
        auto* m = scene->add(Menu::create());
        auto* b = m->addButton(ImageButton::create("btn.png", "btn.png",
                                                   [&](ImageButton*) { next.push_back("new"); }));
        b->setPosition(kSpot);
        session.app().replaceScene(std::move(scene), 0.5f);
    });
    session.tap(kSpot);
    session.frames(30);
    ASSERT_FALSE(session.app().isChangingScene());
    session.tap(kSpot);
    EXPECT_TRUE(next.empty());
    session.frames(30);
    session.tap(kSpot);
    EXPECT_EQ(next, Events{"new"});
}

// A sprite the layer drags follows the finger away and goes back to its place when let go: it
// has not come under a finger there, and is taken again at once.
TEST_F(FingerMemoryTest, WhatADragLeavesBehindIsTakenAgainAtOnce) {
    auto* tool = layer->add(Sprite::create("btn.png"));
    tool->setPosition(kSpot);
    int taken = 0;
    TouchListener l;
    l.onBegan = [&](const Touch& t) {
        if (!boxHolds(*tool, t.location, nullptr) || session.app().cameUnderFingerLately(*tool))
            return false;
        ++taken;
        return true;
    };
    l.onMoved = [&](const Touch& t) { tool->setPosition(t.location); };
    l.onEnded = [&](const Touch&) { tool->setPosition(kSpot); };
    layer->setTouchListener(l);
    session.drag(kSpot, {600, 500}, 10);
    session.tap(kSpot);
    EXPECT_EQ(taken, 2);
}

}  // namespace
