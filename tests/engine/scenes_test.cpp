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

}  // namespace
