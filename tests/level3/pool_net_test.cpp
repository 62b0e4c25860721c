// The net, worked by taps: each tap scoops one leaf, and the icon answers again only when the net
// is back; after the fourth leaf the broom sweeps the leaves off and the trimmer is offered.
#include <gtest/gtest.h>

#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

constexpr Vec2 kScoopPoints[] = {{474, 122}, {737, 115}, {891, 196}, {649, 220}};
constexpr Vec2 kLeafHeap{950, 340};

// On a wide screen, so that the stars' scale (the design scale's height) shows.
class NetTest : public GardenTest {
  protected:
    NetTest() : GardenTest({1366.0f, 768.0f}) {}
    void SetUp() override {
        GardenTest::SetUp();
        playUpTo(Task::Leaves);
        session.clearRecords();
    }
    engine::Sprite* leaf(int k) const { return sprite("leaves[" + std::to_string(k) + "]"); }
};

// The times below are from the tap, each a few frames past the step it checks.
TEST_F(NetTest, EachTapScoopsOneLeafAndTheNetComesBack) {
    engine::Sprite* net = sprite("net");
    engine::Sprite* thumb = sprite("netThumb");
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("leaf " + std::to_string(k));
        session.clearRecords();
        const std::vector<engine::ParticleEmitter*> before = emitters();
        session.down(kUpperSlot);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
        EXPECT_FALSE(level->state().netStepEnabled[k]);
        EXPECT_FALSE(thumb->isVisible());
        EXPECT_TRUE(net->isVisible());
        EXPECT_FLOAT_EQ(net->rotation(), 370.0f) << "turned by 320 at once";
        EXPECT_EQ(level->state().activeTool, 0);
        session.up(kUpperSlot);
        session.seconds(0.2f);  // 0.23 s
        expectAt(designPosition(net), kScoopPoints[k - 1], "the net's corner at the leaf");
        EXPECT_EQ(net->picture(), "net_empty.png");

        // At 0.5 s it tips the leaf out onto the heap, with the bell and stars.
        session.seconds(0.4f);  // 0.63 s
        EXPECT_EQ(net->picture(), "net_trash.png");
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Bell.mp3"}));
        const std::vector<engine::ParticleEmitter*> added = newEmitters(before);
        ASSERT_EQ(added.size(), 1u);
        engine::ParticleEmitter* stars = added[0];
        EXPECT_EQ(stars->file(), "Clean Stars.plist");
        EXPECT_EQ(stars->zOrder(), 200);
        expectAt(designPosition(stars), kLeafHeap, "stars");
        EXPECT_FLOAT_EQ(stars->scaleX(), level->designScaleY);
        EXPECT_FLOAT_EQ(stars->scaleY(), level->designScaleY);
        expectAt(designPosition(leaf(k)), kLeafHeap, "the leaf on the heap");
        session.seconds(0.15f);  // 0.78 s
        EXPECT_NEAR(net->rotation(), 500.0f, 1e-3);

        // At 0.9 s it is back, hidden, and the icon answers for the next leaf.
        session.seconds(0.15f);  // 0.93 s
        EXPECT_FALSE(net->isVisible());
        EXPECT_TRUE(thumb->isVisible());
        EXPECT_FLOAT_EQ(net->rotation(), 50.0f);
        EXPECT_EQ(net->picture(), "net_empty.png");
        if (k < 4) {
            EXPECT_TRUE(level->state().netStepEnabled[k + 1]);
        }
        session.seconds(0.1f);  // 1.03 s
        expectAt(designPosition(net), kUpperSlot, "the net back at the panel");
    }
}

// A tap while the net is out does nothing, nor does a tap before the net is offered.
TEST_F(NetTest, TheIconDoesNothingWhileTheNetIsOut) {
    session.tap(kUpperSlot);
    session.seconds(0.3f);
    session.clearRecords();
    session.tap(kUpperSlot);
    session.seconds(0.6f);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"}) << "no tap sound";
    expectAt(designPosition(leaf(2)), {572, 239}, "leaf 2 still in the pool");
    EXPECT_TRUE(level->state().netStepEnabled[2]);
}

TEST_F(GardenTest, TheNetIconDoesNothingBeforeThePickersHaveMadeWay) {
    playUpTo(Task::Trash);
    dropTrash();
    session.clearRecords();
    session.seconds(0.5f);
    session.tap(kUpperSlot);  // the laundry icon is still there
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_FALSE(sprite("net")->isVisible());
}

// From the fourth tap until the trimmer is offered (0.9 s + 1 s + 1.5 s) no tool answers. The
// times are from the fourth tap.
TEST_F(NetTest, AfterTheLastLeafTheBroomSweepsAndThenTheTrimmerIsOffered) {
    for (int k = 1; k <= 3; ++k) {
        session.tap(kUpperSlot);
        session.seconds(0.95f);
    }
    session.tap(kUpperSlot);
    session.seconds(0.95f);  // 0.98 s
    EXPECT_EQ(sprite("netThumb")->runningActionCount(), 0u) << "its pulse has ended";
    session.seconds(0.3f);  // 1.28 s
    expectAt(designPosition(sprite("sweepingBroom")), {935, 427}, "the broom has come in");

    session.clearRecords();
    session.tap(kUpperSlot);
    session.tap(kLowerSlot);
    session.seconds(1.85f);  // 3.2 s
    EXPECT_FALSE(level->state().trimmerEnabled);
    session.tap(kLowerSlot);
    EXPECT_TRUE(effectsPlayed().empty());

    session.seconds(0.2f);  // 3.43 s
    EXPECT_TRUE(level->state().trimmerEnabled);
    EXPECT_GT(sprite("trimmerThumb")->runningActionCount(), 0u) << "the trimmer icon pulses";
    session.seconds(0.5f);  // 3.93 s
    expectAt(designPosition(sprite("sweepingBroom")), {1500, 427}, "the broom is gone");
    for (int k = 1; k <= 4; ++k)
        expectAt(designPosition(leaf(k)), {1500, 340}, "and the leaves with it");
    session.tap(kLowerSlot);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
}

}  // namespace
}  // namespace level3_test
