/*
 * Delayed callbacks on a node of the running scene are tested by stepping the app a counted number
 * of frames and looking at what has fired. The steps are sixtieths of a second, so a delay of 0.5
 * is due on the 30th frame, and the tests check just before and on that frame.
 */
#include <gtest/gtest.h>

#include "backends/headless/session.h"
#include "support/running_scene.h"

using namespace engine;

namespace {

using ScheduleTest = testing_support::RunningSceneTest;

TEST_F(ScheduleTest, FiresOnceAfterItsDelayWithTheElapsedTime) {
    std::vector<float> calls;
    node->scheduleOnce("arrive", 0.5f, [&](float e) { calls.push_back(e); });
    session.frames(29);
    EXPECT_TRUE(calls.empty());
    session.frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5f, 1e-4f);
    session.frames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(node->isScheduled("arrive"));
}

TEST_F(ScheduleTest, SchedulingAPendingCallAgainRestartsItsDelay) {
    int calls = 0;
    node->scheduleOnce("arrive", 0.5f, [&](float) { ++calls; });
    session.frames(20);
    // The first call would be due on frame 30. Asking again after 20 frames moves it to frame 50,
    // so 40 frames show nothing and 50 show one call.
    node->scheduleOnce("arrive", 0.5f, [&](float) { ++calls; });
    session.frames(20);
    EXPECT_EQ(calls, 0);
    session.frames(10);
    EXPECT_EQ(calls, 1);
    session.frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScheduleTest, DifferentKeysAreIndependentAndACallbackMayRescheduleItself) {
    int a = 0, b = 0;
    std::function<void(float)> again = [&](float) {
        // The callback schedules its own key while it is firing, and stops once the count reaches
        // 3.
        if (++a < 3) node->scheduleOnce("a", 0.1f, again);
    };
    node->scheduleOnce("a", 0.1f, again);
    node->scheduleOnce("b", 0.2f, [&](float) { ++b; });
    session.frames(60);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

TEST_F(ScheduleTest, NothingRunsInTheBackgroundAndThatTimeDoesNotCount) {
    int calls = 0;
    node->scheduleOnce("late", 0.5f, [&](float) { ++calls; });
    session.frames(15);
    session.app().stopLoop();
    session.frames(100);
    EXPECT_EQ(calls, 0);
    session.app().startLoop();
    // A backend may hand over the whole pause as one long frame; it counts as one frame.
    session.app().frame(30.0f);
    EXPECT_EQ(calls, 0);
    // 15 frames before the pause, the long one and these 14 make the 30 that the delay needs.
    session.frames(14);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScheduleTest, ReleasingTheSceneReleasesItsPendingCallbacks) {
    int calls = 0;
    node->scheduleOnce("gone", 0.1f, [&](float) { ++calls; });
    session.app().runWithScene(Scene::create());
    session.frames(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
