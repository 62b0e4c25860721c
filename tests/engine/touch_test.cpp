/*
 * Touches and the back key are fed to a headless app, and what the listeners heard is compared
 * with an expected list. The fixture's layer, its buttons and, in the input rules tests, the app
 * delegate append to one shared list, so it shows the order between them as well as who stayed
 * silent. Raw events put in with queueTouch wait for the next frame, while going to the background
 * acts at once.
 */
#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "engine/menu.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

// A scene with a screen-like layer that claims every touch without swallowing, and a menu of
// 100 x 100 buttons over it. Touch points are drawing coordinates at 1024 x 768.
class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pictures.write("btn.png", 100, 100);
        pictures.write("btn_on.png", 100, 100);
        session.app().assets().setRoot(pictures.path());
        session.app().createView("test");
        auto scene = Scene::create();
        // The scene owns the layer and the layer owns the menu. The raw pointers kept here stay
        // usable because the scene is handed to the app below.
        layer = scene->add(std::make_unique<Layer>());
        layer->init();
        TouchListener l;
        l.onBegan = [this](const Touch& t) {
            events.push_back("layer began");
            lastLocation = t.location;
            // Returning true claims the touch, which is what entitles the layer to hear its end or
            // its cancelling.
            return true;
        };
        l.onEnded = [this](const Touch&) { events.push_back("layer ended"); };
        l.onCancelled = [this](const Touch&) { events.push_back("layer cancelled"); };
        layer->setTouchListener(l);
        menu = layer->add(Menu::create(), 10);
        session.app().runWithScene(std::move(scene));
        session.app().startLoop();
    }

    ImageButton* button(const std::string& name, Vec2 at) {
        auto* b = menu->addButton(ImageButton::create(
            "btn.png", "btn_on.png",
            [this, name](ImageButton*) { events.push_back(name + " pressed"); }));
        b->setName(name);
        b->setPosition(at);
        return b;
    }

    testing_support::PngFolder pictures;
    headless::Session session;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    Vec2 lastLocation;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TouchTest, TouchOnAnEnabledButtonIsSwallowedByTheMenu) {
    ImageButton* b = button("home", {200, 200});
    // The point is off the button's position but inside its 100 x 100 area, which reaches 50
    // either way.
    session.down({210, 190});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->picture(), "btn_on.png");
    session.up({210, 190});
    EXPECT_EQ(events, Events{"home pressed"});
    EXPECT_EQ(b->picture(), "btn.png");
}

TEST_F(TouchTest, ButtonActsOnlyWhenTheTouchEndsOverIt) {
    button("home", {200, 200});
    session.down({200, 200});
    session.move({600, 600});
    session.up({600, 600});
    // An empty list shows two things: the button did not act, and the layer was not offered the
    // touch after it left the button.
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, OverlappingEnabledButtonsGoToTheFirstAdded) {
    button("first", {200, 200});
    button("second", {240, 200});
    // The buttons span x from 150 to 250 and from 190 to 290, so 230 lies in both and the order of
    // adding decides.
    session.tap({230, 200});
    EXPECT_EQ(events, Events{"first pressed"});
}

TEST_F(TouchTest, DisabledOrHiddenButtonsLetTheTouchThroughToTheLayer) {
    ImageButton* a = button("off", {200, 200});
    ImageButton* b = button("hidden", {600, 200});
    a->setEnabled(false);
    b->setVisible(false);
    session.tap({200, 200});
    session.tap({600, 200});
    EXPECT_EQ(events, (Events{"layer began", "layer ended", "layer began", "layer ended"}));
}

TEST_F(TouchTest, DisabledButtonUnderAnEnabledOneDoesNotStealIt) {
    ImageButton* top = button("under", {200, 200});
    button("over", {220, 200});
    // This button was added first and would win the shared point at 210, so disabling it has to
    // take it out of the search altogether.
    top->setEnabled(false);
    session.tap({210, 200});
    EXPECT_EQ(events, Events{"over pressed"});
}

TEST_F(TouchTest, PausedListenersHearNothingButTheirChildrenStillDo) {
    button("home", {200, 200});
    // The pause covers the layer's own listener and not the menu below it in the tree: the tap on
    // bare ground is lost, the one on the button still works.
    layer->setListenersPaused(true);
    session.tap({600, 600});
    session.tap({200, 200});
    EXPECT_EQ(events, Events{"home pressed"});
    layer->setListenersPaused(false);
    session.tap({600, 600});
    EXPECT_EQ(events, (Events{"home pressed", "layer began", "layer ended"}));
}

TEST_F(TouchTest, CancelGoesToTheClaimersAndReleasesTheButton) {
    ImageButton* b = button("home", {200, 200});
    session.down({200, 200});
    session.cancel({200, 200});
    EXPECT_FALSE(b->isPressed());
    // The first touch belonged to the menu, so its cancelling left nothing in the list. This one
    // misses the button and goes to the layer, which hears both its start and its cancelling.
    session.down({500, 500});
    session.cancel({500, 500});
    EXPECT_EQ(events, (Events{"layer began", "layer cancelled"}));
}

TEST_F(TouchTest, ViewLocationsBecomeDrawingCoordinatesWithYUp) {
    session.app().queueTouch(TouchPhase::Began, {0, 0});
    session.frames(1);
    EXPECT_EQ(lastLocation, Vec2(0, 768));
    // The first touch has to end before the next begins, or the second Began would be ignored as
    // another finger.
    session.app().queueTouch(TouchPhase::Ended, {0, 0});
    // View y runs down from the top, so 768 is the bottom edge and becomes 768 - 768 = 0.
    session.app().queueTouch(TouchPhase::Began, {512, 768});
    session.frames(1);
    EXPECT_EQ(lastLocation, Vec2(512, 0));
}

// The rules every host relies on: it feeds raw events, the app decides what they mean.
class InputRulesTest : public TouchTest {
  protected:
    // Says what the app tells it, in the same list as the layer's events.
    struct Delegate : AppDelegate {
        explicit Delegate(Events* events) : events(events) {}
        bool launchFinished() override { return true; }
        void enteredBackground() override { events->push_back("background"); }
        void enteringForeground() override { events->push_back("foreground"); }
        Events* events;
    };

    void SetUp() override {
        TouchTest::SetUp();
        session.app().setDelegate(&delegate);
    }

    // Points at the list in the base fixture, which is constructed before this member.
    Delegate delegate{&events};
};

TEST_F(InputRulesTest, OneFingerAtATime) {
    // Nothing is down yet, so this move and the end after it belong to no touch and are dropped.
    session.app().queueTouch(TouchPhase::Moved, {10, 10});
    session.app().queueTouch(TouchPhase::Ended, {10, 10});
    session.app().queueTouch(TouchPhase::Began, {500, 300});
    session.app().queueTouch(TouchPhase::Began, {10, 10});
    session.app().queueTouch(TouchPhase::Ended, {500, 300});
    session.frames(1);
    EXPECT_EQ(events, (Events{"layer began", "layer ended"}));
    // Only a Began that reaches the layer sets the location. It holds 768 - 300 = 468 from the
    // first finger; the second would have left (10, 758).
    EXPECT_EQ(lastLocation, Vec2(500, 468)) << "the second finger moved nothing";
}

TEST_F(InputRulesTest, GoingAwayCancelsTheTouchAtOnceBeforeTheGameHearsOfIt) {
    session.down({500, 300});
    // Still queued when the app goes away. No frame is run before the check below, so the
    // cancelling cannot be waiting for one.
    session.app().queueTouch(TouchPhase::Moved, {520, 300});
    session.background();
    EXPECT_EQ(events, (Events{"layer began", "layer cancelled", "background"}));
    // What the host still sends while away, and a second word of going away, are nobody's.
    session.app().queueTouch(TouchPhase::Ended, {520, 300});
    session.app().queueKeyReleased(Key::Back);
    session.background();
    session.foreground();
    session.foreground();
    // A fresh touch is claimed as usual, so the cancelled one left nothing held. The repeated
    // background and foreground calls add no second entry.
    session.tap({100, 100});
    EXPECT_EQ(events, (Events{"layer began", "layer cancelled", "background", "foreground",
                              "layer began", "layer ended"}));
}

TEST(KeyListenerTest, BackKeyReachesKeyListenersUnlessPaused) {
    headless::Session session;
    session.app().createView("test");
    auto scene = Scene::create();
    std::vector<Key> keys;
    scene->addKeyListener({[&](Key k) { keys.push_back(k); }});
    // Taken before the scene is moved into the app, since the unique pointer is empty afterwards.
    Scene* s = scene.get();
    session.app().runWithScene(std::move(scene));
    session.app().startLoop();
    session.keyBack();
    // The listener stays attached while paused, so the second press adds nothing and the list
    // keeps its single key.
    s->setListenersPaused(true);
    session.keyBack();
    EXPECT_EQ(keys, std::vector<Key>{Key::Back});
}

}  // namespace
