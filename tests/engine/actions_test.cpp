/*
 * Runs actions on a node of a live headless scene and reads the node back after an exact number of
 * frames. Each test sets the starting state, hands actions to runAction, then calls
 * session.frames(n), which moves time on by n/60 s. The expected values are plain arithmetic on
 * those counts, so changing a duration means changing the counts with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/session.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "support/running_scene.h"

using namespace engine;

namespace {

// A running scene with one bare node in it, stepped at 60 frames a second.
using ActionsTest = testing_support::RunningSceneTest;

// fmod keeps the sign of its first argument, so -25 stays -25 and needs a full turn added to
// become 335. A tiny negative angle can round up to 360 itself.
float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Half a second is 30 frames, so 15 frames give x = 100 + 100/2 and y = 100 + 200/2. The end is
// compared without a tolerance.
TEST_F(ActionsTest, MoveToIsPartWayAtHalfTimeAndExactAtTheEnd) {
    node->setPosition(100, 100);
    node->runAction(act::moveTo(0.5f, {200, 300}));
    session.frames(15);
    EXPECT_NEAR(node->position().x, 150.0f, 0.01f);
    EXPECT_NEAR(node->position().y, 200.0f, 0.01f);
    session.frames(15);
    EXPECT_EQ(node->position(), Vec2(200, 300));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, SequenceStartsEachStepFromWhereThePreviousEnded) {
    node->setScale(1.0f);
    // The second scale must take its start when its turn comes, not when it is built: halfway from
    // 2 it gives 1.5 and 2.5, whereas from the original 1 it would give 1 and 2.
    node->runAction(act::sequence(act::scaleTo(0.5f, 2.0f), act::scaleTo(0.5f, 1.0f, 3.0f)));
    session.frames(30);
    EXPECT_NEAR(node->scaleX(), 2.0f, 1e-4f);
    session.frames(15);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-3f);
    EXPECT_NEAR(node->scaleY(), 2.5f, 1e-3f);
    session.frames(15);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->scaleY(), 3.0f);
}

TEST_F(ActionsTest, RepeatForeverPulseKeepsItsRhythmOverManyPeriods) {
    node->setScale(1.0f);
    node->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.7f, 0.9f), act::scaleTo(0.7f, 1.0f))));
    // 10 periods of 1.4 s: back at the start; half a period more: at the bottom of the pulse.
    session.frames(840);
    // A leg of 0.7 s is 42 frames and a period 84. Time lost or gained at each turn would add up
    // over the ten periods and show here.
    EXPECT_NEAR(node->scaleX(), 1.0f, 1e-3f);
    session.frames(42);
    EXPECT_NEAR(node->scaleX(), 0.9f, 1e-3f);
    session.frames(21);
    EXPECT_NEAR(node->scaleX(), 0.95f, 2e-3f);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionsTest, RotateToTakesTheShorterWayRound) {
    node->runAction(act::sequence(act::rotateTo(1.0f, 310.0f), act::rotateTo(1.0f, 360.0f)));
    session.frames(30);
    // 0 -> 310 is 50 degrees anticlockwise, not 310 clockwise.
    EXPECT_NEAR(wrapDegrees(node->rotation()), 335.0f, 0.1f);
    session.frames(30);
    EXPECT_NEAR(wrapDegrees(node->rotation()), 310.0f, 0.01f);
    session.frames(30);
    // 310 -> 360 is 50 degrees clockwise.
    EXPECT_NEAR(wrapDegrees(node->rotation()), 335.0f, 0.1f);
    session.frames(30);
    // The small push before wrapping keeps a result just short of a full turn from reading as
    // nearly 360: 359.9995 becomes 360.0005 and wraps to 0.0005.
    EXPECT_NEAR(wrapDegrees(node->rotation() + 0.001f), 0.001f, 0.01f);
}

TEST_F(ActionsTest, RotateByAndFadesReachTheirValues) {
    node->setOpacity(0);
    // Both parts start together and the shorter ends first: at 15 frames the fade is complete and
    // the rotation is at 360. A relative turn is not shortened, so 720 stays two whole turns.
    node->runAction(act::spawn(act::rotateBy(0.5f, 720.0f), act::fadeIn(0.25f)));
    session.frames(15);
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_NEAR(node->rotation(), 360.0f, 0.1f);
    session.frames(15);
    EXPECT_FLOAT_EQ(node->rotation(), 720.0f);
    node->runAction(act::fadeOut(0.1f));
    session.frames(6);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, BounceOutOvershootsNothingAndLandsExactlyOnTarget) {
    node->setPosition(487, 1100);
    node->runAction(act::bounceOut(act::moveTo(2.0f, {487, 525})));
    float lowest = 1100.0f;
    // Looks after each of the 120 frames, because an overshoot in the middle would be gone by the
    // end.
    for (int i = 0; i < 120; ++i) {
        session.frames(1);
        lowest = std::min(lowest, node->position().y);
    }
    EXPECT_GE(lowest, 525.0f - 0.01f);
    EXPECT_EQ(node->position(), Vec2(487, 525));
    // It bounces: the curve comes back up between touches of the ground.
    EXPECT_LT(act::bounceOutCurve(0.8f), act::bounceOutCurve(0.727f));
}

TEST_F(ActionsTest, LaterMoveToWinsOverAnEarlierOneStillRunning) {
    node->setPosition(0, 0);
    node->runAction(act::moveTo(1.0f, {120, 0}));
    session.frames(30);
    node->runAction(act::moveTo(0.25f, {0, 200}));
    session.frames(15);
    // Both run; the later one applies after the earlier one every frame.
    EXPECT_EQ(node->position(), Vec2(0, 200));
    // Once it is done the earlier one, still running, takes over again.
    session.frames(1);
    // Frame 46 of 60 on the way from 0 to 120 is x = 92, and y returns to 0, because a move places
    // the node from its own start and target instead of adding to where it stands.
    EXPECT_NEAR(node->position().x, 92.0f, 0.01f);
    EXPECT_NEAR(node->position().y, 0.0f, 0.01f);
}

TEST_F(ActionsTest, ZeroDurationAndRepeatCountComplete) {
    int calls = 0;
    node->runAction(act::repeat(act::sequence(act::delay(0.1f), act::call([&] { ++calls; })), 3));
    node->runAction(act::scaleTo(0.0f, 4.0f));
    session.frames(1);
    EXPECT_FLOAT_EQ(node->scaleX(), 4.0f);
    session.frames(30);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, StopAllActionsFromInsideAnActionIsSafe) {
    node->runAction(act::repeatForever(act::scaleTo(0.1f, 2.0f)));
    // Empties the node's actions, this one included, while they are being stepped; the second
    // frame then steps whatever is left.
    node->runAction(act::call([&] { node->stopAllActions(); }));
    session.frames(2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, StoppingOneActionByItsHandleLeavesTheOthersRunning) {
    ActionHandle pulse = node->runAction(act::repeatForever(act::scaleTo(0.1f, 2.0f)));
    ActionHandle move = node->runAction(act::moveTo(1.0f, {100, 0}));
    session.frames(6);
    EXPECT_TRUE(node->isRunning(pulse));
    node->stopAction(pulse);
    const float scale = node->scaleX();
    session.frames(6);
    EXPECT_FALSE(node->isRunning(pulse));
    EXPECT_EQ(node->scaleX(), scale);
    EXPECT_TRUE(node->isRunning(move));
    EXPECT_NEAR(node->position().x, 20.0f, 0.01f);

    // A handle whose action is over stops nothing, even once a new action has taken its place.
    session.frames(60);
    EXPECT_FALSE(node->isRunning(move));
    ActionHandle next = node->runAction(act::moveTo(1.0f, {0, 0}));
    node->stopAction(move);
    node->stopAction(ActionHandle{});
    EXPECT_TRUE(node->isRunning(next));
}

TEST_F(ActionsTest, StoppingByTagStopsEveryActionOfThatTagOnly) {
    constexpr int kBob = 7;
    node->runAction(act::moveTo(1.0f, {100, 0}), kBob);
    node->runAction(act::rotateBy(1.0f, 90.0f), kBob);
    node->runAction(act::scaleTo(1.0f, 3.0f));
    session.frames(30);
    node->stopActionsByTag(kBob);
    session.frames(30);
    // The tagged actions stopped at half time, at 50 of 100 and 45 of 90, while the untagged scale
    // went on to its end.
    EXPECT_NEAR(node->position().x, 50.0f, 0.01f);
    EXPECT_NEAR(node->rotation(), 45.0f, 0.01f);
    EXPECT_FLOAT_EQ(node->scaleX(), 3.0f);
    node->stopActionsByTag(Node::kNoTag);  // untagged actions are not a tag
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, AnActionMayStopItselfOrAnotherWhileTheyAreStepped) {
    ActionHandle self;
    ActionHandle other = node->runAction(act::moveTo(1.0f, {100, 0}));
    // The lambda reads self by reference, and self is filled in when runAction returns. That works
    // because the call runs in the next frame, not inside runAction.
    self = node->runAction(act::sequence(act::call([&] {
                                             node->stopAction(self);
                                             node->stopAction(other);
                                         }),
                                         act::scaleTo(1.0f, 5.0f)));
    session.frames(1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // The step in progress ends (the rest of the frame went to the scale); nothing after it.
    const float scale = node->scaleX(), x = node->position().x;
    session.frames(10);
    EXPECT_EQ(node->scaleX(), scale);
    EXPECT_EQ(node->position().x, x);
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureThenStaysOnTheLast) {
    auto* sprite = node->add(Sprite::create("a.png"));
    sprite->runAction(act::animate({{"a.png", "b.png", "c.png"}, 0.1f, 2}));
    // Three pictures of 0.1 s, twice over, last 36 frames. Frame 7 is just past the first change
    // at frame 6, clear of rounding at the boundary, and frame 37 is after the end.
    session.frames(7);
    EXPECT_EQ(sprite->picture(), "b.png");
    session.frames(30);
    EXPECT_EQ(sprite->picture(), "c.png");
}

}  // namespace
