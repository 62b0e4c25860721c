// The trimmer: its blades cut the twig they meet, which falls below the screen; the trees'
// hands follow each tree's second twig.
#include <gtest/gtest.h>

#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

class TrimmerTest : public GardenTest {
  protected:
    void SetUp() override {
        GardenTest::SetUp();
        playUpTo(Task::Twigs);
        session.clearRecords();
    }
    engine::Sprite* twig(int k) const { return sprite("treeCuts[" + std::to_string(k) + "]"); }
    engine::Sprite* treeHand(int t) const { return sprite("treeHands[" + std::to_string(t) + "]"); }
    // Takes the trimmer and brings its blades onto twig k (from 1) in one move.
    void bladesOn(int k) {
        session.down(kLowerSlot);
        session.move(touchFor(kTwigHomes[k - 1], kBlades));
    }
    int snips() const {
        int n = 0;
        for (const std::string& file : effectsPlayed())
            n += file == "towel touch.mp3";
        return n;
    }
};

TEST_F(TrimmerTest, ACutTwigFallsAsFarBelowTheEdgeAsItStoodAbove) {
    bladesOn(3);
    EXPECT_EQ(level->state().activeTool, 7);
    EXPECT_EQ(level->state().cutDone[3], 1);
    EXPECT_EQ(snips(), 1);
    EXPECT_FALSE(treeHand(2)->isVisible());
    EXPECT_FALSE(sprite("trimmerThumb")->isVisible());
    engine::Sprite* trimmer = sprite("trimmer");
    EXPECT_TRUE(trimmer->isVisible());
    expectAt(designPosition(trimmer), touchFor(kTwigHomes[2], kBlades) + Vec2{-60, 30},
             "the trimmer in hand");
    EXPECT_EQ(trimmer->picture(), "treeTrimmer_closed.png");
    session.seconds(0.15f);
    EXPECT_EQ(trimmer->picture(), "treeTrimmer_open.png");

    session.move({900, 50});
    session.seconds(1.5f);
    expectAt(designPosition(twig(3)), {455, -621}, "fallen");
    for (int k : {1, 2, 4, 5, 6})
        EXPECT_EQ(level->state().cutDone[k], 0) << k;
    session.up({900, 50});
    EXPECT_TRUE(sprite("trimmerThumb")->isVisible());
    EXPECT_FALSE(trimmer->isVisible());
    EXPECT_EQ(level->state().activeTool, 0);
}

// A falling twig the blades meet again falls afresh from where it is, with another snip.
TEST_F(TrimmerTest, AFallingTwigMetAgainFallsAfreshAndSnipsAgain) {
    bladesOn(1);
    session.seconds(0.1f);
    const Vec2 falling = designPosition(twig(1));
    ASSERT_LT(falling.y, 606.0f);
    session.move(touchFor(falling, kBlades));
    EXPECT_EQ(snips(), 2);
    session.move({900, 50});
    // When the first fall would have ended, the fresh one is still on its way; 1.5 s after the
    // second cut it has ended too.
    session.seconds(1.4f - 2.0f / 60.0f);
    EXPECT_GT(designPosition(twig(1)).y, -606.0f + 40.0f);
    session.seconds(0.15f);
    expectAt(designPosition(twig(1)), {281, -606}, "fallen");
}

struct HandCase {
    const char* cut;
    int twig;  // cut before the trimmer is taken again; 0: none
    bool shown[3];
};

// Each tree's hand shows exactly while its second twig is on, whatever became of the first.
TEST_F(TrimmerTest, TheTreesHandsFollowTheirSecondTwigs) {
    const HandCase cases[] = {
        {"nothing", 0, {true, true, true}},
        {"the first of tree 1", 1, {true, true, true}},
        {"the second of tree 2", 4, {true, false, true}},
        {"the first of tree 3", 5, {true, false, true}},
        {"the second of tree 3", 6, {true, false, false}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.cut);
        if (c.twig) {
            bladesOn(c.twig);
            session.up(touchFor(kTwigHomes[c.twig - 1], kBlades));
        }
        session.down(kLowerSlot);
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(treeHand(t)->isVisible(), c.shown[t - 1]) << "tree " << t;
        session.up(kLowerSlot);
        for (int t = 1; t <= 3; ++t)
            EXPECT_FALSE(treeHand(t)->isVisible()) << "tree " << t << " after release";
    }
}

TEST_F(TrimmerTest, WithEveryTwigCutTheSpongeAndTheBroomComeIn) {
    for (int k = 1; k <= 5; ++k) {
        bladesOn(k);
        session.up(touchFor(kTwigHomes[k - 1], kBlades));
    }
    EXPECT_TRUE(level->state().trimmerEnabled) << "twig 6 is still on";
    bladesOn(6);
    EXPECT_TRUE(level->state().trimmerEnabled) << "not before the trimmer is let go";
    session.up(touchFor(kTwigHomes[5], kBlades));
    EXPECT_FALSE(level->state().trimmerEnabled);

    session.seconds(0.95f);
    EXPECT_FALSE(level->state().spongeEnabled);
    session.seconds(0.1f);
    EXPECT_TRUE(level->state().spongeEnabled);
    session.seconds(0.5f);
    expectAt(designPosition(sprite("netThumb")), {-70, 474}, "net");
    expectAt(designPosition(sprite("trimmerThumb")), {-70, 254}, "trimmer");
    expectAt(designPosition(sprite("spongeThumb")), {70, 474}, "sponge");
    expectAt(designPosition(sprite("broomThumb")), {70, 254}, "broom");
    EXPECT_GT(sprite("spongeThumb")->runningActionCount(), 0u) << "the sponge icon pulses";
    EXPECT_EQ(sprite("broomThumb")->runningActionCount(), 0u);
}

}  // namespace
}  // namespace level3_test
