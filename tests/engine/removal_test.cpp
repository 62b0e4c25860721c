// Removing a node is safe whatever it is doing: a button the menu holds, a node whose listener
// claimed the touch in progress, a key listener, a node with running actions and pending
// callbacks, a node removing itself; and a change of scene ends the touch in progress. The
// sanitizer build runs these against freed memory.
#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "engine/actions.h"
#include "engine/menu.h"
#include "support/png_fixture.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// A layer that claims every touch without swallowing, a menu over it, and a record of what each
// listener heard. Touch points are drawing coordinates at 1024 x 768.
class RemovalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pictures.write("btn.png", 100, 100);
        session.app().assets().setRoot(pictures.path());
        session.app().createView("test");
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<Layer>());
        layer->init();
        layer->setTouchListener(recorder("layer", true));
        menu = layer->add(Menu::create(), 10);
        session.app().runWithScene(std::move(scene));
        session.app().startLoop();
    }

    // A listener that writes "<who> began" and so on, claiming what it is asked to.
    TouchListener recorder(const std::string& who, bool claims) {
        TouchListener l;
        l.onBegan = [this, who, claims](const Touch&) {
            events.push_back(who + " began");
            return claims;
        };
        l.onMoved = [this, who](const Touch&) { events.push_back(who + " moved"); };
        l.onEnded = [this, who](const Touch&) { events.push_back(who + " ended"); };
        l.onCancelled = [this, who](const Touch&) { events.push_back(who + " cancelled"); };
        return l;
    }

    ImageButton* button(const std::string& name, Vec2 at) {
        auto* b = menu->addButton(
            ImageButton::create("btn.png", "btn.png",
                                [this, name](ImageButton*) { events.push_back(name + " tapped"); }),
            0, name);
        b->setPosition(at);
        return b;
    }

    // A 100 x 100 node over the layer, under the menu, with its own touch listener.
    Node* listeningNode(const std::string& who, Vec2 at, int z = 5) {
        auto n = Node::create();
        n->setContentSize({100, 100});
        n->setPosition(at);
        n->setTouchListener(recorder(who, true));
        return layer->add(std::move(n), z, who);
    }

    testing_support::PngFolder pictures;
    headless::Session session;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    Events events;
};

TEST_F(RemovalTest, AButtonRemovedWhilePressedNeitherActsNorIsHitAgain) {
    ImageButton* b = button("home", {200, 200});
    session.down({200, 200});
    ASSERT_TRUE(b->isPressed());
    b->removeFromParent();
    session.move({205, 200});
    session.up({200, 200});
    EXPECT_TRUE(menu->buttons().empty());
    EXPECT_EQ(events, Events{}) << "the menu kept the touch, and the button did not act";

    session.tap({200, 200});
    EXPECT_EQ(events, (Events{"layer began", "layer ended"})) << "no button is left to be hit";
}

TEST_F(RemovalTest, AButtonRemovedBetweenTouchesLeavesTheOthersWorking) {
    button("home", {200, 200})->removeFromParent();
    button("next", {400, 200});
    session.frames(1);
    session.tap({400, 200});
    EXPECT_EQ(events, Events{"next tapped"});
    ASSERT_EQ(menu->buttons().size(), 1u);
    EXPECT_EQ(menu->buttons().front()->name(), "next");
}

TEST_F(RemovalTest, AListenerRemovedDuringItsTouchHearsNothingMore) {
    Node* piece = listeningNode("piece", {500, 400});
    session.down({500, 400});
    piece->removeFromParent();
    session.move({510, 400});
    session.up({510, 400});
    EXPECT_EQ(events, (Events{"piece began", "layer began", "layer moved", "layer ended"}));
}

TEST_F(RemovalTest, AListenerDetachedByAnEarlierOneOfTheSameTouchIsNotAsked) {
    Node* under = listeningNode("under", {500, 400}, 5);
    auto over = Node::create();
    over->setContentSize({100, 100});
    over->setPosition({500, 400});
    TouchListener l = recorder("over", true);
    l.onBegan = [this, under](const Touch&) {
        events.push_back("over began");
        under->removeFromParent();
        return true;
    };
    over->setTouchListener(l);
    layer->add(std::move(over), 6);

    session.tap({500, 400});
    EXPECT_EQ(events, (Events{"over began", "layer began", "over ended", "layer ended"}));
}

TEST_F(RemovalTest, AKeyListenerOfARemovedNodeHearsNothing) {
    auto node = Node::create();
    node->addKeyListener({[this](Key) { events.push_back("key"); }});
    Node* listener = layer->add(std::move(node));
    session.keyBack();
    listener->removeFromParent();
    session.keyBack();
    EXPECT_EQ(events, Events{"key"});
}

TEST_F(RemovalTest, ANodeRemovedByAnotherNodesActionRunsNothingMoreThatFrame) {
    Node* first = layer->add(Node::create(), 0, "first");
    Node* second = layer->add(Node::create(), 0, "second");
    second->runAction(act::moveTo(1.0f, {600, 0}));
    second->scheduleOnce("late", 0.0f, [this](float) { events.push_back("second's callback"); });
    first->runAction(act::call([second] { second->removeFromParent(); }));
    session.frames(1);
    EXPECT_EQ(layer->findByName("second"), nullptr);
    EXPECT_EQ(events, Events{});
    session.frames(3);
    EXPECT_EQ(events, Events{});
}

TEST_F(RemovalTest, ANodeMayRemoveItselfFromItsOwnActionOrCallback) {
    Node* byAction = layer->add(Node::create(), 0, "byAction");
    byAction->runAction(act::sequence(act::call([byAction] { byAction->removeFromParent(); }),
                                      act::moveTo(0.5f, {300, 300})));
    byAction->runAction(act::moveTo(0.5f, {100, 100}));
    Node* byCallback = layer->add(Node::create(), 0, "byCallback");
    byCallback->scheduleOnce("leave", 0.1f, [this, byCallback](float) {
        byCallback->removeFromParent();
        events.push_back("left");
    });
    byCallback->scheduleOnce("after", 0.1f, [this](float) { events.push_back("after"); });
    session.seconds(1.0f);
    EXPECT_EQ(layer->findByName("byAction"), nullptr);
    EXPECT_EQ(layer->findByName("byCallback"), nullptr);
    // Both callbacks were due in the same frame and had been taken out before the first ran.
    EXPECT_EQ(events, (Events{"left", "after"}));
}

TEST_F(RemovalTest, AChangeOfSceneCancelsTheTouchInProgressForItsClaimers) {
    ImageButton* b = button("home", {200, 200});
    session.down({200, 200});
    ASSERT_TRUE(b->isPressed());
    session.app().replaceScene(Scene::create(), 0.5f);
    session.frames(1);
    EXPECT_FALSE(b->isPressed()) << "the pressed button was let go";
    session.up({200, 200});
    session.seconds(1.0f);
    EXPECT_EQ(events, Events{}) << "the button did not act after the change";
}

TEST_F(RemovalTest, AChangeOfSceneTellsTheScreenThatHeldTheTouch) {
    session.down({700, 500});
    session.move({710, 500});
    session.app().replaceScene(Scene::create(), 0.5f);
    session.frames(1);
    session.up({710, 500});
    EXPECT_EQ(events, (Events{"layer began", "layer moved", "layer cancelled"}));
}

}  // namespace
