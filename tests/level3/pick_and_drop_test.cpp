// The pickers: the laundry picker carries towels into the basket, the garbage picker trash into
// the can; one mechanism, tried on both.
#include <gtest/gtest.h>

#include <ostream>

#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

using game::PoolCleaningState;

struct ContainerCase {
    const char* name;
    Vec2 in;
    Vec2 out;
};

struct PickCase {
    const char* task;
    Vec2 icon;
    int tool;
    const char* iconName;
    const char* pickerName;
    const char* item;  // the items' member name
    const char* hand;
    int count;
    const Vec2* homes;
    int (*done)(const PoolCleaningState&, int k);
    std::vector<ContainerCase> containers;
    // The jaws just short of the target, then just on it: a piece carried from the first to the
    // second counts there and nowhere before.
    Vec2 approachTouch;
    Vec2 dropTouch;
    // The jaws off the target: on the can but beside its marker, or short of the basket.
    Vec2 offTargetTouch;
    // Two pieces with no other between them: the later in the order carried onto the earlier.
    int later;
    int earlier;
    const char* closedFrame;
    const char* openFrame;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.task;
}

const PickCase kPickCases[] = {
    {"laundry",
     kUpperSlot,
     1,
     "laundryThumb",
     "laundryPicker",
     "towels",
     "towelHands",
     4,
     kTowelHomes,
     [](const PoolCleaningState& s, int k) { return s.towelDone[k]; },
     {{"laundryBasket", {910, 490}, {1500, 490}}},
     {905, 570},
     {915, 570},
     {700, 570},
     4,
     1,
     "laundryPicker_closed.png",
     "laundryPicker_open.png"},
    {"garbage",
     kLowerSlot,
     2,
     "garbageThumb",
     "garbagePicker",
     "trashItems",
     "trashHands",
     5,
     kTrashHomes,
     [](const PoolCleaningState& s, int k) { return s.trashDone[k]; },
     {{"garbageCan", {910, 490}, {1500, 490}}, {"garbageCanDot", {926, 526}, {1500, 526}}},
     {996, 606},
     {1006, 606},
     {960, 540},
     3,
     2,
     "garbagePicker_closed.png",
     "garbagePicker_open.png"},
};

class PickTest : public GardenTest, public ::testing::WithParamInterface<PickCase> {
  protected:
    void SetUp() override {
        GardenTest::SetUp();
        if (GetParam().tool == 2) playUpTo(Task::Trash);
        session.clearRecords();
    }

    const PickCase& task() const { return GetParam(); }
    // Item k (from 1) and its hand.
    engine::Sprite* item(int k) const {
        return sprite(std::string(task().item) + "[" + std::to_string(k) + "]");
    }
    engine::Sprite* hand(int k) const {
        return sprite(std::string(task().hand) + "[" + std::to_string(k) + "]");
    }
    Vec2 home(int k) const { return task().homes[k - 1]; }
    int done(int k) const { return task().done(level->state(), k); }
    engine::Sprite* jaws() const { return sprite(task().tool == 1 ? "laundryDot" : "garbageDot"); }

    void takeItem(int k) {
        session.down(task().icon);
        session.move(touchFor(home(k), kJaws));
    }
    // Carries what the jaws hold to just short of the target, then onto it in one move.
    void bringToTarget(Vec2 from, Vec2 drop) {
        moveAlong(from, task().approachTouch, 30);
        session.move(drop);
    }
};

TEST_P(PickTest, ThePickerBringsItsContainerInAndShowsTheHandsOverWhatIsLeft) {
    takeItem(1);
    bringToTarget(touchFor(home(1), kJaws), task().dropTouch);
    session.up(task().dropTouch);
    ASSERT_EQ(done(1), 1);
    session.seconds(0.6f);
    session.clearRecords();

    session.down(task().icon);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button Tap.wav"});
    EXPECT_EQ(level->state().activeTool, task().tool);
    EXPECT_FALSE(hand(1)->isVisible());
    for (int k = 2; k <= task().count; ++k)
        EXPECT_TRUE(hand(k)->isVisible()) << k;
    session.seconds(0.5f);
    for (const ContainerCase& c : task().containers)
        expectAt(designPosition(sprite(c.name)), c.in, c.name);

    session.up(task().icon);
    EXPECT_EQ(level->state().activeTool, 0);
    for (int k = 1; k <= task().count; ++k)
        EXPECT_FALSE(hand(k)->isVisible()) << k;
    session.seconds(0.5f);
    for (const ContainerCase& c : task().containers)
        expectAt(designPosition(sprite(c.name)), c.out, c.name);
}

TEST_P(PickTest, APieceOnTheTargetCountsAtOnceAndStaysCountedWhereverItIsLetGo) {
    const int k = 2;
    takeItem(k);
    EXPECT_FALSE(sprite(task().iconName)->isVisible());
    EXPECT_TRUE(sprite(task().pickerName)->isVisible());
    EXPECT_FALSE(hand(k)->isVisible());
    EXPECT_EQ(item(k)->zOrder(), 19);
    bringToTarget(touchFor(home(k), kJaws), task().dropTouch);
    EXPECT_EQ(done(k), 1) << "counted while the picker is still held";
    session.seconds(0.2f);
    EXPECT_FLOAT_EQ(item(k)->scaleX(), 0.0f);

    session.move({500, 300});
    session.up({500, 300});
    EXPECT_EQ(done(k), 1);
    EXPECT_NE(designPosition(item(k)), home(k)) << "a counted piece is not put back";
    EXPECT_TRUE(sprite(task().iconName)->isVisible());
    EXPECT_FALSE(sprite(task().pickerName)->isVisible());
}

// For the can: anywhere on the can but its small marker does not count.
TEST_P(PickTest, APieceLetGoOffTheTargetGoesBackToItsPlace) {
    const int k = 1;
    takeItem(k);
    moveAlong(touchFor(home(k), kJaws), task().offTargetTouch, 30);
    session.seconds(0.5f);
    const engine::Node* container = sprite(task().containers[0].name);
    if (task().tool == 2) {
        EXPECT_TRUE(level->boxesMeet(jaws(), container)) << "the jaws are over the can";
    }
    EXPECT_NE(designPosition(item(k)), home(k)) << "the piece was carried";
    session.up(task().offTargetTouch);

    EXPECT_EQ(done(k), 0);
    expectAt(designPosition(item(k)), home(k), "back at once");
    EXPECT_EQ(item(k)->zOrder(), 5);
    EXPECT_FLOAT_EQ(relativeScale(item(k)), 1.0f);
}

// Carried over an earlier piece of the order, a piece is dropped for that one, which follows
// the jaws from then on; let go, both go back.
TEST_P(PickTest, WhereTheJawsMeetTwoPiecesTheEarlierInTheOrderIsTaken) {
    const int later = task().later, earlier = task().earlier;
    takeItem(later);
    const Vec2 over = touchFor(home(earlier), kJaws);
    moveAlong(touchFor(home(later), kJaws), over, 12);
    const Vec2 away = over + Vec2{0.0f, -20.0f};
    moveAlong(over, away, 4);

    expectAt(designPosition(item(earlier)), designPosition(jaws()), "the earlier one follows");
    const Vec2 left = designPosition(item(later));
    EXPECT_NE(left, designPosition(jaws()));
    EXPECT_NE(left, home(later)) << "the later one stays where it was dropped";
    session.up(away);
    expectAt(designPosition(item(later)), home(later), "later");
    expectAt(designPosition(item(earlier)), home(earlier), "earlier");
}

// A counted piece lies unseen where the jaws last took it, and is not tried any more: every piece
// of the task brought to that very spot counts, and the ones there before stay where they lie.
TEST_P(PickTest, EveryPieceBroughtToTheSameSpotOnTheTargetCounts) {
    std::vector<Vec2> dropped;
    for (int k = 1; k <= task().count; ++k) {
        SCOPED_TRACE("piece " + std::to_string(k));
        takeItem(k);
        bringToTarget(touchFor(home(k), kJaws), task().dropTouch);
        EXPECT_EQ(done(k), 1) << "counted at once";
        for (int j = 1; j < k; ++j)
            expectAt(designPosition(item(j)), dropped[j - 1], "an earlier piece is not taken up");
        dropped.push_back(designPosition(item(k)));
        session.up(task().dropTouch);
        session.seconds(0.3f);
    }
    for (int k = 1; k <= task().count; ++k)
        EXPECT_EQ(item(k)->position(), (Vec2{2000.0f, 2000.0f})) << "the task is done: " << k;
}

// The picker closes and opens again on every move that carries a piece, and only then.
TEST_P(PickTest, EveryCarryingMoveGrabsAfresh) {
    engine::Sprite* picker = sprite(task().pickerName);
    session.down(task().icon);
    session.move({600, 700});
    EXPECT_EQ(picker->picture(), task().openFrame) << "nothing carried";
    session.move(touchFor(home(1), kJaws));
    EXPECT_EQ(picker->picture(), task().closedFrame);
    // A second carrying move 4 frames later: 0.15 s after the first, the picker is still closed.
    session.seconds(0.05f);
    session.move(touchFor(home(1), kJaws) + Vec2{2.0f, 0.0f});
    session.seconds(0.06f);
    EXPECT_EQ(picker->picture(), task().closedFrame) << "the second grab started over";
    session.seconds(0.05f);
    EXPECT_EQ(picker->picture(), task().openFrame);
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickTest, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.task); });

TEST_F(GardenTest, WithTheTowelsInTheBasketTheGarbagePickerIsOffered) {
    engine::Sprite* laundry = sprite("laundryThumb");
    engine::Sprite* garbage = sprite("garbageThumb");
    clearTowels();
    EXPECT_FALSE(level->state().laundryEnabled);
    EXPECT_TRUE(level->state().garbageEnabled);
    EXPECT_EQ(laundry->runningActionCount(), 0u) << "its pulse has ended";
    EXPECT_GT(garbage->runningActionCount(), 0u);
    session.seconds(0.4f);
    EXPECT_NEAR(relativeScale(garbage), 0.9f, 0.02f);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(sprite("towels[" + std::to_string(k) + "]")->position(),
                  (Vec2{2000.0f, 2000.0f}));
    // The laundry icon does nothing any more.
    session.clearRecords();
    session.tap(kUpperSlot);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(GardenTest, WithTheTrashInTheCanThePickersMakeWayForTheNetAndTheTrimmer) {
    playUpTo(Task::Trash);
    dropTrash();
    EXPECT_FALSE(level->state().laundryEnabled);
    EXPECT_FALSE(level->state().garbageEnabled);
    EXPECT_EQ(sprite("garbageThumb")->runningActionCount(), 0u);
    session.seconds(0.95f);
    EXPECT_FALSE(level->state().netStepEnabled[1]) << "a second passes first";
    session.seconds(0.1f);
    EXPECT_TRUE(level->state().netStepEnabled[1]);
    session.seconds(0.5f);
    expectAt(designPosition(sprite("laundryThumb")), {-70, 474}, "laundry");
    expectAt(designPosition(sprite("garbageThumb")), {-70, 254}, "garbage");
    expectAt(designPosition(sprite("netThumb")), {70, 474}, "net");
    expectAt(designPosition(sprite("trimmerThumb")), {70, 254}, "trimmer");
    EXPECT_GT(sprite("netThumb")->runningActionCount(), 0u) << "the net icon pulses";
}

}  // namespace
}  // namespace level3_test
