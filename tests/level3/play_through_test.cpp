// The whole level as a child plays it, from the level map to the completion popup, with the tool
// panel after every task; a drag the system takes away; and a restart in the middle.
#include <gtest/gtest.h>

#include <algorithm>

#include "level3/garden_fixture.h"

namespace level3_test {
namespace {

// An icon in the panel pulses or stands still at its own size; one that has left it is not looked
// at more.
enum class Icon { Pulsing, Still, Away };

struct IconCase {
    const char* icon;
    Vec2 at;
    Icon state;
};

// Entered as a child enters it: the play button, then the third house.
class FromTheMap : public GardenTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        session.seconds(2.5f);
        session.tap({516, 199});
        session.finishScreenChange();
        session.seconds(0.5f);
        session.tap({450.1f, 464.9f});
        session.finishScreenChange();
        level = session.screenAs<game::LevelScreen_3>();
        ASSERT_NE(level, nullptr);
        session.clearRecords();
    }

    // The panel's icons once their moves have ended.
    void expectPanel(const std::vector<IconCase>& icons) {
        session.seconds(0.55f);
        for (const IconCase& c : icons) {
            SCOPED_TRACE(c.icon);
            engine::Sprite* icon = sprite(c.icon);
            expectAt(designPosition(icon), c.at, "its place");
            if (c.state != Icon::Away) {
                EXPECT_EQ(icon->runningActionCount() > 0, c.state == Icon::Pulsing);
            }
            // An icon whose pulse has ended stands at its own size, not shrunk part-way.
            if (c.state == Icon::Still) {
                EXPECT_FLOAT_EQ(relativeScale(icon), 1.0f);
            }
        }
    }
};

TEST_F(FromTheMap, EveryTaskInTurnAndThenTheCompletionPopup) {
    std::vector<std::string> effects;
    const auto keepEffects = [&] {
        const std::vector<std::string> played = effectsPlayed();
        effects.insert(effects.end(), played.begin(), played.end());
        session.clearRecords();
    };

    expectPanel(
        {{"laundryThumb", {70, 474}, Icon::Pulsing}, {"garbageThumb", {70, 254}, Icon::Still}});
    clearTowels();
    expectPanel(
        {{"laundryThumb", {70, 474}, Icon::Still}, {"garbageThumb", {70, 254}, Icon::Pulsing}});
    clearTrash();
    expectPanel({{"laundryThumb", {-70, 474}, Icon::Away},
                 {"garbageThumb", {-70, 254}, Icon::Away},
                 {"netThumb", {70, 474}, Icon::Pulsing},
                 {"trimmerThumb", {70, 254}, Icon::Still}});
    scoopLeaves();
    expectPanel({{"netThumb", {70, 474}, Icon::Still}, {"trimmerThumb", {70, 254}, Icon::Pulsing}});
    cutTwigs();
    expectPanel({{"netThumb", {-70, 474}, Icon::Away},
                 {"trimmerThumb", {-70, 254}, Icon::Away},
                 {"spongeThumb", {70, 474}, Icon::Pulsing},
                 {"broomThumb", {70, 254}, Icon::Still}});
    scrubAlgae();
    expectPanel(
        {{"spongeThumb", {70, 474}, Icon::Still}, {"broomThumb", {70, 254}, Icon::Pulsing}});
    keepEffects();

    sweepDirt();
    EXPECT_FALSE(level->state().broomEnabled);
    expectAt(designPosition(level->state().toolPanel), {-71.72554f, 365.031525f},
             "the panel is away");
    EXPECT_EQ(level->popupMenu, nullptr);
    keepEffects();
    session.seconds(0.5f);
    expectPanel(
        {{"spongeThumb", {-70, 490}, Icon::Still}, {"broomThumb", {-70, 266}, Icon::Still}});
    ASSERT_NE(level->popupMenu, nullptr);
    EXPECT_FALSE(level->settingsButton->isEnabled());
    keepEffects();

    // Every step was heard: the leaves', algae's and dirt's bells, one scrubbing loop for each
    // of the last two tasks, and the fanfare last.
    const auto count = [&](const std::string& file) {
        return std::count(effects.begin(), effects.end(), file);
    };
    EXPECT_EQ(count("Bell.mp3"), 4 + 4 + 3);
    EXPECT_EQ(count("Mask.mp3"), 2);
    EXPECT_GE(count("towel touch.mp3"), 6);
    EXPECT_EQ(count("Level_Finish.mp3"), 1);
    EXPECT_EQ(effects.back(), "Level_Finish.mp3");

    // The garden hears no more touches; the popup's buttons answer, next leading to the lounge.
    session.tap(kLowerSlot);
    EXPECT_EQ(level->state().activeTool, 0);
    EXPECT_TRUE(effectsPlayed().empty());
    session.tap({380, 270});
    session.finishScreenChange();
    ASSERT_NE(session.screen(), nullptr);
    EXPECT_STREQ(session.screen()->screenName(), "LevelScreen_4");
}

// The last patch gone mid-drag does not end the level; letting the broom go does.
TEST_F(FromTheMap, TheLevelEndsOnlyWhenTheBroomIsLetGo) {
    playUpTo(Task::Dirt);
    sweepDirt(false);
    EXPECT_TRUE(std::all_of(std::begin(level->state().dirtDone), std::end(level->state().dirtDone),
                            [](int d) { return d == 1; }));
    session.seconds(1.0f);
    EXPECT_TRUE(level->state().broomEnabled);
    EXPECT_EQ(level->popupMenu, nullptr);
    expectAt(designPosition(level->state().toolPanel), {71.72554f, 365.031525f}, "the panel stays");
    session.up({610, 604});
    session.seconds(0.45f);
    EXPECT_EQ(level->popupMenu, nullptr);
    session.seconds(0.1f);
    EXPECT_NE(level->popupMenu, nullptr);
}

// The picker too: a cancelled drag keeps the towel carried and the basket in.
TEST_F(GardenTest, ACancelledDragKeepsTheTowelCarried) {
    session.down(kUpperSlot);
    const Vec2 grip = touchFor(kTowelHomes[0], kJaws);
    session.move(grip);
    moveAlong(grip, {700, 560}, 10);
    session.cancel({700, 560});
    session.seconds(0.6f);
    expectAt(designPosition(sprite("towels[1]")), Vec2{700, 560} + kJaws, "still carried");
    expectAt(designPosition(sprite("laundryBasket")), {910, 490}, "the basket stays in");
    session.down({700, 560});
    moveAlong({700, 560}, kBasketTouch, 10);
    session.up(kBasketTouch);
    EXPECT_EQ(level->state().towelDone[1], 1);
}

class MidTask : public GardenTest {
  protected:
    void restart() {
        session.tap({940, 650});
        session.seconds(0.6f);
        session.tap({940, 250});
        session.finishScreenChange();
        auto* fresh = session.screenAs<game::LevelScreen_3>();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh, level);
        level = fresh;
    }
};

// Restart builds the level anew: the steps, the counts, the pictures, nothing left scheduled.
TEST_F(MidTask, RestartWithTheNetOutGivesAFreshLevel) {
    playUpTo(Task::Leaves);
    session.tap(kUpperSlot);
    session.seconds(1.0f);
    session.tap(kUpperSlot);  // the net goes for leaf 2
    restart();
    session.clearRecords();
    session.seconds(2.0f);
    EXPECT_TRUE(effectsPlayed().empty()) << "nothing of the old level fires";

    EXPECT_TRUE(level->state().laundryEnabled);
    EXPECT_FALSE(level->state().garbageEnabled);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(level->state().netStepEnabled[k]);
        EXPECT_EQ(level->state().towelDone[k], 0);
        expectAt(designPosition(sprite("towels[" + std::to_string(k) + "]")), kTowelHomes[k - 1],
                 "towel");
    }
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(level->state().trashDone[k], 0);
    expectAt(designPosition(sprite("leaves[1]")), {308, 242}, "leaf 1 back in the pool");
    expectAt(designPosition(sprite("netThumb")), {-70, 474}, "net icon");
    expectAt(designPosition(sprite("laundryThumb")), {70, 474}, "laundry icon");
    EXPECT_FALSE(sprite("net")->isVisible());
    EXPECT_FLOAT_EQ(sprite("net")->rotation(), 50.0f);
    clearTowels();
}

// Nothing of a scrub cut short by a touch the system took away outlives its level: its loop
// stopped with the touch, once, and the new level starts silent.
TEST_F(MidTask, RestartAfterACancelledScrubLeavesNothingLooping) {
    playUpTo(Task::Algae);
    session.clearRecords();
    session.down(kUpperSlot);
    session.move(kAlgaeHomes[1]);
    session.cancel(kAlgaeHomes[1]);
    ASSERT_EQ(loopsStarted().size(), 1u);
    const long long loop = loopsStarted()[0];
    EXPECT_EQ(effectsStopped(), std::vector<long long>{loop});

    restart();
    session.seconds(0.6f);
    EXPECT_EQ(effectsStopped(), std::vector<long long>{loop});
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_EQ(session.app().audio().loopingEffectCount(), 0u);
}

}  // namespace
}  // namespace level3_test
