// The sponge and the broom: patches fade by 3 on every move that rubs them, with the looped
// scrubbing sound while the tool works and a bell and stars just before a patch is gone. One
// mechanism, tried on both.
#include <gtest/gtest.h>

#include <ostream>

#include "app/sound_switch.h"
#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

using game::PoolCleaningState;

struct ScrubCase {
    const char* task;
    Vec2 icon;
    int tool;
    const char* iconName;
    const char* toolName;
    Vec2 toolOffset;  // of the tool in hand, from the finger
    const char* patch;
    const char* hand;
    int count;
    const Vec2* homes;
    Vec2 workingPoint;  // from the finger: the sponge's own middle, the broom's bristles
    int (*done)(const PoolCleaningState&, int k);
    std::vector<Vec2> bursts;
    bool firstMetOnly;
};

void PrintTo(const ScrubCase& c, std::ostream* os) {
    *os << c.task;
}

const ScrubCase kScrubCases[] = {
    {"sponge",
     kUpperSlot,
     8,
     "spongeThumb",
     "sponge",
     {0, 0},
     "algae",
     "algaeHands",
     4,
     kAlgaeHomes,
     {0, 0},
     [](const PoolCleaningState& s, int k) { return s.algaeDone[k]; },
     {{215, 393}, {636, 413}, {892, 347}, {406, 160}},
     true},
    {"broom",
     kLowerSlot,
     9,
     "broomThumb",
     "broom",
     {1, 1},
     "dirtPatches",
     "dirtHands",
     3,
     kDirtHomes,
     kBristles,
     [](const PoolCleaningState& s, int k) { return s.dirtDone[k]; },
     {{240, 454}, {332, 528}, {595, 500}},
     false},
};

// Where neither tool meets a patch.
constexpr Vec2 kBareGround{700, 700};

class ScrubTest : public GardenTest, public ::testing::WithParamInterface<ScrubCase> {
  protected:
    void SetUp() override {
        GardenTest::SetUp();
        playUpTo(task().tool == 8 ? Task::Algae : Task::Dirt);
        session.clearRecords();
    }
    const ScrubCase& task() const { return GetParam(); }
    engine::Sprite* patch(int k) const {
        return sprite(std::string(task().patch) + "[" + std::to_string(k) + "]");
    }
    engine::Sprite* hand(int k) const {
        return sprite(std::string(task().hand) + "[" + std::to_string(k) + "]");
    }
    int done(int k) const { return task().done(level->state(), k); }
    // The touch that puts the tool's working point on patch k.
    Vec2 on(int k) const { return touchFor(task().homes[k - 1], task().workingPoint); }
    // Takes the tool and brings it onto patch k in one move: the first rubbing move.
    void takeOnto(int k) {
        session.down(task().icon);
        session.move(on(k));
    }
};

TEST_P(ScrubTest, APatchGoesWithThe85thMoveAndItsStarsComeWithThe84th) {
    const int k = 2;
    session.down(task().icon);
    EXPECT_EQ(level->state().activeTool, task().tool);
    for (int i = 1; i <= task().count; ++i)
        EXPECT_TRUE(hand(i)->isVisible()) << i;
    session.move(on(k));
    EXPECT_FALSE(hand(k)->isVisible());
    EXPECT_FALSE(sprite(task().iconName)->isVisible());
    engine::Sprite* tool = sprite(task().toolName);
    EXPECT_TRUE(tool->isVisible());
    expectAt(designPosition(tool), on(k) + task().toolOffset, "the tool in hand");

    rub(on(k), 82);
    EXPECT_EQ(patch(k)->opacity(), 6);
    session.clearRecords();
    const std::vector<engine::ParticleEmitter*> before = emitters();
    rub(on(k), 1);
    EXPECT_EQ(patch(k)->opacity(), 3);
    EXPECT_EQ(done(k), 0);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Bell.mp3"});
    const std::vector<engine::ParticleEmitter*> added = newEmitters(before);
    ASSERT_EQ(added.size(), 1u);
    engine::ParticleEmitter* stars = added[0];
    EXPECT_EQ(stars->file(), "Clean Stars.plist");
    EXPECT_EQ(stars->zOrder(), 250);
    expectAt(designPosition(stars), task().bursts[k - 1], "stars");
    EXPECT_FLOAT_EQ(stars->scaleX(), 1.0f) << "at their own scale";

    rub(on(k), 1);
    EXPECT_EQ(patch(k)->opacity(), 0);
    EXPECT_EQ(done(k), 1);
    rub(on(k), 3);
    EXPECT_EQ(done(k), 1);
    EXPECT_EQ(newEmitters(before).size(), 1u) << "no second burst";
    for (int i = 1; i <= task().count; ++i)
        if (i != k) {
            EXPECT_EQ(patch(i)->opacity(), 255) << i;
        }
}

TEST_P(ScrubTest, MovesThatRubNoPatchChangeNothingAndStartNoSound) {
    session.down(task().icon);
    session.move(kBareGround);
    rub(kBareGround, 20);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_TRUE(loopsStarted().empty());
    for (int i = 1; i <= task().count; ++i)
        EXPECT_EQ(patch(i)->opacity(), 255) << i;
    session.up(kBareGround);
    EXPECT_TRUE(effectsStopped().empty());
}

// One looped sound from the first rubbing move of a drag until the drag ends, rubbing or not.
TEST_P(ScrubTest, TheScrubbingSoundLoopsOncePerDragAndStopsByItsIdAtRelease) {
    for (int drag = 1; drag <= 2; ++drag) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        session.clearRecords();
        session.down(task().icon);
        session.move(kBareGround);
        EXPECT_TRUE(loopsStarted().empty());
        session.move(on(1));
        rub(on(1), 10);
        moveAlong(on(1), kBareGround, 5);
        ASSERT_EQ(loopsStarted().size(), 1u);
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button Tap.wav", "Mask.mp3"}));
        const headless::AudioCall& played = session.audioCalls().back();
        EXPECT_EQ(played.op, "playEffect");
        EXPECT_TRUE(played.loop);
        EXPECT_EQ(played.pitch, 1.0f);
        EXPECT_EQ(played.pan, 0.0f);
        EXPECT_EQ(played.gain, 1.0f);
        EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 1);
        EXPECT_EQ(static_cast<long long>(level->rubbingSound().scrubSoundId()), loopsStarted()[0]);
        EXPECT_TRUE(effectsStopped().empty()) << "still playing off the patch";

        session.up(kBareGround);
        EXPECT_EQ(effectsStopped(), loopsStarted());
        EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    }
}

TEST_P(ScrubTest, WithTheSoundOffNothingLoopsAndNothingIsStopped) {
    turnSoundOff();
    takeOnto(1);
    rub(on(1), 90);
    EXPECT_EQ(done(1), 1) << "the work goes on silently";
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    session.up(on(1));
    EXPECT_TRUE(session.events("effect").empty());
}

// A touch the system takes away leaves the tool in hand where it was, for the next touch's moves
// to go on with; only the loop stops with it, and the next scrubbing move starts it again.
TEST_P(ScrubTest, ACancelledTouchStopsTheLoopAndKeepsTheToolInHandForTheNextTouch) {
    takeOnto(1);
    rub(on(1), 9);
    ASSERT_EQ(loopsStarted().size(), 1u);
    const long long first = loopsStarted()[0];
    session.cancel(on(1));
    EXPECT_EQ(session.logLines(), std::vector<std::string>{"touch cancelled"});
    EXPECT_EQ(effectsStopped(), std::vector<long long>{first}) << "no loop with no finger down";
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_EQ(level->state().activeTool, task().tool);
    engine::Sprite* tool = sprite(task().toolName);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(sprite(task().iconName)->isVisible());
    session.seconds(1.0f);
    expectAt(designPosition(tool), on(1) + Vec2{-4, 0} + task().toolOffset, "where it was left");

    // Not on the icon: the touch only goes on with the drag, and the loop with its first rub.
    session.clearRecords();
    session.down(kBareGround);
    EXPECT_TRUE(effectsPlayed().empty()) << "no second tap sound";
    session.move(on(1));
    rub(on(1), 4);
    EXPECT_EQ(patch(1)->opacity(), 255 - 3 * 15);
    ASSERT_EQ(loopsStarted().size(), 1u);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Mask.mp3"});
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 1);
    session.up(on(1));
    EXPECT_EQ(effectsStopped(), loopsStarted());
    EXPECT_EQ(level->state().activeTool, 0);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(sprite(task().iconName)->isVisible());
}

// The sound turned off in the middle of a scrub (the tool left in hand by a touch the system took
// away) ends the loop for good: turned on again, the next scrubbing move of the same drag starts
// a new one.
TEST_P(ScrubTest, SoundTurnedOffMidScrubIsHeardAgainWhenTurnedOnForTheRestOfTheDrag) {
    takeOnto(1);
    rub(on(1), 5);
    session.cancel(on(1));
    turnSoundOff();
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0) << "nothing plays";
    turnSoundOn();
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);

    session.clearRecords();
    session.down(on(1));
    rub(on(1), 3);
    ASSERT_EQ(loopsStarted().size(), 1u) << "the rest of the drag is heard";
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 1);
    EXPECT_EQ(static_cast<long long>(level->rubbingSound().scrubSoundId()), loopsStarted()[0]);
    session.up(on(1));
    EXPECT_EQ(effectsStopped(), loopsStarted());
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
}

TEST_P(ScrubTest, APatchLeftHalfRubbedKeepsItsOpacity) {
    takeOnto(1);
    rub(on(1), 39);
    session.up(on(1));
    EXPECT_EQ(patch(1)->opacity(), 255 - 3 * 40);
    EXPECT_FALSE(hand(1)->isVisible());
    session.down(task().icon);
    EXPECT_TRUE(hand(1)->isVisible()) << "not yet done";
    session.move(on(1));
    EXPECT_EQ(patch(1)->opacity(), 255 - 3 * 41);
}

// Laid over each other, two patches fade together under the broom; the sponge rubs only the
// first of the order, even once that one is gone.
TEST_P(ScrubTest, PatchesLaidOverEachOther) {
    patch(2)->setPosition(patch(1)->position());
    takeOnto(1);
    rub(on(1), 95);
    EXPECT_EQ(done(1), 1);
    if (task().firstMetOnly) {
        EXPECT_EQ(patch(2)->opacity(), 255);
        EXPECT_EQ(done(2), 0);
    } else {
        EXPECT_EQ(patch(2)->opacity(), 0);
        EXPECT_EQ(done(2), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scrubbers, ScrubTest, ::testing::ValuesIn(kScrubCases),
                         [](const auto& info) { return std::string(info.param.task); });

// With the algae gone, the sponge is let go and the broom is offered.
TEST_F(GardenTest, WithTheAlgaeGoneTheBroomIsOffered) {
    playUpTo(Task::Algae);
    session.down(kUpperSlot);
    for (const Vec2& patch : kAlgaeHomes) {
        session.move(patch);
        rub(patch, 84);
    }
    EXPECT_FALSE(level->state().broomEnabled) << "not while the sponge is held";
    session.up(kAlgaeHomes[3]);
    EXPECT_FALSE(level->state().spongeEnabled);
    EXPECT_TRUE(level->state().broomEnabled);
    EXPECT_EQ(sprite("spongeThumb")->runningActionCount(), 0u);
    EXPECT_GT(sprite("broomThumb")->runningActionCount(), 0u);
}

}  // namespace
}  // namespace level3_test
