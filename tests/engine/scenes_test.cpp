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

}  // namespace
