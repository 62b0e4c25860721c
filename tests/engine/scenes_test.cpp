#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "engine/actions.h"

using namespace engine;

namespace {

// A scene that says when it is released and counts the touches and frames it sees.
struct Probe {
    bool released = false;
    int touches = 0;
    int ticks = 0;
};

class ProbeLayer : public Layer {
  public:
    explicit ProbeLayer(Probe* p) : probe_(p) {
        init();
        TouchListener l;
        l.onBegan = [p](const Touch&) { return ++p->touches > 0; };
        setTouchListener(l);
        runAction(act::repeatForever(act::call([p] { ++p->ticks; })));
    }
    ~ProbeLayer() override { probe_->released = true; }

  private:
    Probe* probe_;
};

std::unique_ptr<Scene> probeScene(Probe* p) {
    auto scene = Scene::create();
    scene->add(std::make_unique<ProbeLayer>(p));
    return scene;
}

class ScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.app().createView("test");
        session.app().runWithScene(probeScene(&first));
        session.app().startLoop();
        session.frames(1);
    }
    headless::Session session;
    Probe first, second, third;
};

TEST_F(ScenesTest, FadeKeepsTheOldSceneAliveUntilItEndsAndUpdatesBoth) {
    Scene* old = session.app().runningScene();
    session.app().replaceScene(probeScene(&second), 0.5f);
    session.frames(29);
    EXPECT_FALSE(first.released);
    EXPECT_EQ(session.app().runningScene(), old);
    EXPECT_GT(second.ticks, 20);
    int oldTicks = first.ticks;
    session.frames(1);
    EXPECT_TRUE(first.released);
    EXPECT_NE(session.app().runningScene(), old);
    EXPECT_GE(oldTicks, 29);
    EXPECT_FALSE(session.app().isChangingScene());
}

TEST_F(ScenesTest, TouchesAreIgnoredDuringTheFadeAndReachTheNewSceneAfter) {
    session.app().replaceScene(probeScene(&second), 0.5f);
    session.frames(1);
    session.tap({500, 500});
    EXPECT_EQ(first.touches + second.touches, 0);
    session.frames(30);
    session.tap({500, 500});
    EXPECT_EQ(first.touches, 0);
    EXPECT_EQ(second.touches, 1);
}

// A node that counts the times it hears it has left.
struct ExitCounter : Node {
    explicit ExitCounter(int* exits) : exits(exits) {}
    void onExit() override { ++*exits; }
    int* exits;
};

// From the first frame of a change the old scene is only drawn: it hears once that it has left,
// its callbacks no longer fire, and its actions run on while it fades.
TEST_F(ScenesTest, TheOldSceneLeavesWhenTheChangeStartsAndOnlyFadesAfter) {
    int exits = 0, calls = 0;
    Scene* old = session.app().runningScene();
    old->add(std::make_unique<ExitCounter>(&exits));
    old->scheduleOnce("late", 0.2f, [&](float) { ++calls; });
    session.app().replaceScene(probeScene(&second), 0.5f);
    EXPECT_EQ(exits, 0) << "nothing leaves before the change starts";
    session.frames(1);
    EXPECT_EQ(exits, 1);
    const int ticks = first.ticks;
    session.frames(20);
    EXPECT_EQ(calls, 0) << "its callback came due during the fade";
    EXPECT_GT(first.ticks, ticks);
    session.seconds(1.0f);
    EXPECT_TRUE(first.released);
    EXPECT_EQ(exits, 1);
}

// A node taken out of the scene being played hears it has left; the app's end is a leaving too.
TEST_F(ScenesTest, ANodeTakenOutOfThePlayedSceneHearsItHasLeft) {
    int exits = 0;
    Node* holder = session.app().runningScene()->add(Node::create());
    holder->add(std::make_unique<ExitCounter>(&exits));
    holder->add(std::make_unique<ExitCounter>(&exits));
    holder->removeFromParent();
    EXPECT_EQ(exits, 2);
    session.app().runningScene()->add(std::make_unique<ExitCounter>(&exits));
    session.app().reset();
    EXPECT_EQ(exits, 3);
}

TEST_F(ScenesTest, TheLastChangeAskedForBeforeTheFadeStartsWins) {
    session.app().replaceScene(probeScene(&second), 0.5f);
    session.app().replaceScene(probeScene(&third), 0.5f);
    session.frames(31);
    EXPECT_TRUE(second.released);
    EXPECT_TRUE(first.released);
    EXPECT_FALSE(third.released);
    EXPECT_EQ(second.ticks, 0);
}

TEST_F(ScenesTest, ResettingTheAppReleasesEverything) {
    session.app().replaceScene(probeScene(&second), 0.5f);
    session.frames(5);
    session.app().reset();
    EXPECT_TRUE(first.released);
    EXPECT_TRUE(second.released);
}

// The engine's live counts follow a scene in and back out: nodes, actions, callbacks, listeners,
// and a looped effect until it is stopped.
TEST_F(ScenesTest, LiveCountsComeBackOnceASceneIsReleased) {
    const LiveCounts before = session.app().liveCounts();
    session.app().replaceScene(probeScene(&second), 0.5f);
    Node* extra = session.app().incomingScene()->add(Node::create());
    extra->scheduleOnce("later", 10.0f, [](float) {});
    extra->addKeyListener({[](Key) {}});
    session.frames(1);
    const LiveCounts during = session.app().liveCounts();
    EXPECT_EQ(during.nodes, before.nodes + 3);
    EXPECT_GT(during.actions, before.actions);
    EXPECT_EQ(during.callbacks, before.callbacks + 1);
    EXPECT_EQ(during.listeners, before.listeners + 2);

    session.app().replaceScene(probeScene(&third), 0.5f);
    session.seconds(1.5f);
    EXPECT_TRUE(second.released);
    EXPECT_EQ(session.app().liveCounts(), before);

    const int loop = session.app().audio().playEffect("Mask.mp3", true);
    session.app().audio().playEffect("Bell.mp3");
    EXPECT_EQ(session.app().liveCounts().loopingEffects, 1u);
    session.app().audio().stopEffect(loop);
    EXPECT_EQ(session.app().liveCounts(), before);
}

// The running scene keeps the layout it was made for when the frame changes under it, touches
// reach it where it is shown, and the next scene is laid out for the frame as it is then.
TEST_F(ScenesTest, AResizedFrameKeepsTheRunningLayoutAndTheNextSceneTakesTheNewOne) {
    App& app = session.app();
    Vec2 touched;
    TouchListener l;
    l.onBegan = [&](const Touch& t) {
        touched = t.location;
        return true;
    };
    app.runningScene()->setTouchListener(l);
    app.view()->setFrameSize({1280, 720});

    EXPECT_EQ(app.visibleSizeOf(app.runningScene()), (Size{1024, 768}));
    // The 1024 x 768 picture is shown 960 x 720 between bars of 160 pixels.
    app.queueTouch(TouchPhase::Began, {160 + 960 * 0.25f, 720 * 0.5f});
    session.frames(1);
    EXPECT_NEAR(touched.x, 256.0f, 1e-3f);
    EXPECT_NEAR(touched.y, 384.0f, 1e-3f);
    EXPECT_EQ(engine::designToPixels(app, {1024, 0}), (Vec2{1120, 720}));

    app.replaceScene(probeScene(&second), 0.5f);
    session.seconds(1.0f);
    EXPECT_EQ(app.visibleSizeOf(app.runningScene()), (Size{1280, 720}))
        << "no design resolution here: the visible size is the frame";
    EXPECT_EQ(engine::designToPixels(app, {1280, 0}), (Vec2{1280, 720}));
}

}  // namespace
