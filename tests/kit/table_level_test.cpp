// The one base of a level written from tables: touches answered from the level's touch table,
// callbacks keyed by the member they run, numbered steps keyed by their names, and the rubbing
// sound that no level can leave playing.
#include <gtest/gtest.h>

#include "app/screen_factory.h"
#include "app/screen_table.h"
#include "levels/kit/numbered.h"
#include "levels/kit/table_level.h"
#include "support/game_session.h"

namespace {

// Plays touches and waits on a one-tool level and compares the log of callbacks that ran. The
// state base holds the sprites, the arming flag, the held tool's number and the log; the touch
// table points at those members, and the tests read them through state(). Once armed, a touch on
// the tool puts 7 in activeTool, moves then log a rub and start the loop, and lifting stops it and
// puts the number back to 0. The fixture must launch the session and run the scene before level
// can be used.
struct ToolLevelState {
    engine::Sprite* tool = nullptr;
    game::kit::Numbered<engine::Sprite*, 2> marks;
    bool toolEnabled = false;
    int32_t activeTool = 0;
    std::vector<std::string> said;
};

// A level with one tool that rubs while it is held, and callbacks it schedules on itself.
class ToolLevel final : public game::kit::TableLevel<ToolLevel, game::Screen>,
                        private ToolLevelState {
  public:
    const char* screenName() const override { return "ToolLevel"; }
    // The state is a private base, so the conversion to it has to happen inside the class; tests
    // get a view they can read but not change.
    const ToolLevelState& state() const { return *this; }

    // What a test asks of the level as its tasks would.
    void scheduleTwice(float first, float second) {
        schedule(&ToolLevel::Ring, first);
        schedule(&ToolLevel::Ring, second);
    }
    void scheduleBoth() {
        schedule(&ToolLevel::Ring, 0.5f);
        schedule(&ToolLevel::Chime, 0.5f);
    }
    // k counts from 1 and the array from 0, so k must be 1 or 2; nothing checks it here.
    void scheduleStep(int k, float delay) { schedule(kMarkSteps[k - 1], delay); }
    void arm() { toolEnabled = true; }

  private:
    // touchTable() and the callbacks are private, and the base template needs this to reach them.
    friend class game::kit::TableLevel<ToolLevel, game::Screen>;
    static constexpr int kRubber = 7;
    static const game::NumberedStep<ToolLevel> kMarkSteps[2];

    bool init() override {
        if (!initLayer()) return false;
        storeDesignScale();
        listenForTouches();
        static constexpr game::SpriteRow<ToolLevel> kRows[] = {
            {slot<&ToolLevel::tool>, "tool", "Left_Hand.png", {300, 300}, 5},
            {slot<&ToolLevel::marks, 1>, "marks[1]", "Dot.png", {100, 100}, 1},
            {slot<&ToolLevel::marks, 2>, "marks[2]", "Dot.png", {900, 100}, 1},
        };
        build(kRows);
        return true;
    }

    static const game::TouchTable<ToolLevel>& touchTable() {
        // Built on the first call and shared by all instances, which works because it holds member
        // pointers and no object. The flag and sprite really belong to the private base, so these
        // conversions compile only with access to it.
        static const game::TouchTable<ToolLevel> table = {
            {{&ToolLevel::toolEnabled, &ToolLevel::tool, &ToolLevel::takeTool}},
            &ToolLevel::activeTool,
            {{kRubber, &ToolLevel::rub, &ToolLevel::release}},
            nullptr,
            &ToolLevel::cancelled,
        };
        return table;
    }

    void takeTool() {
        said.push_back("take");
        // The branch row for 7 answers moves and the lift only while this number is held.
        activeTool = kRubber;
    }
    void rub() {
        said.push_back("rub");
        rubbing().start();
    }
    // Putting the number back to 0 is what keeps later moves from matching the rubbing branch.
    void release() {
        said.push_back("release");
        rubbing().stop();
        activeTool = 0;
    }
    // Leaves activeTool alone, so after a cancel it still reads 7.
    void cancelled() { said.push_back("cancelled"); }
    void Ring(float) { said.push_back("ring"); }
    void Chime(float) { said.push_back("chime"); }
    void showMark(int k) { said.push_back(game::kit::itemName("marks", k)); }
};

// Both rows run showMark, so the name is what keeps their schedules apart; the last value is the k
// it receives.
const game::NumberedStep<ToolLevel> ToolLevel::kMarkSteps[2] = {
    {"ShowMark1", &ToolLevel::showMark, 1},
    {"ShowMark2", &ToolLevel::showMark, 2},
};

using Said = std::vector<std::string>;

class TableLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session.launch());
        // The scene owns the level and the fixture only borrows a pointer, which must be fetched
        // again whenever another scene is run.
        session.app().runWithScene(game::createScreenScene<ToolLevel>());
        level = session.screenAs<ToolLevel>();
        ASSERT_NE(level, nullptr);
        session.frames(1);
    }

    int loopsPlaying() { return static_cast<int>(session.app().liveCounts().loopingEffects); }

    testing_support::GameSession session;
    ToolLevel* level = nullptr;
};

TEST_F(TableLevelTest, TouchesAreAnsweredFromTheTouchTable) {
    session.tap({300, 300});
    EXPECT_EQ(level->state().said, Said{}) << "the check is not armed yet";
    level->arm();
    // Two move steps give two rubs between one take and one release.
    session.drag({300, 300}, {320, 300}, 2);
    EXPECT_EQ(level->state().said, (Said{"take", "rub", "rub", "release"}));
    EXPECT_EQ(level->state().activeTool, 0);
    session.down({300, 300});
    session.cancel({300, 300});
    EXPECT_EQ(level->state().said.back(), "cancelled");
    EXPECT_EQ(level->state().activeTool, 7) << "a cancel leaves the tool in hand";
}

TEST_F(TableLevelTest, SlotsReachThePrivateStateAndNumberedArraysCountFromOne) {
    EXPECT_EQ(session.find("tool"), level->state().tool);
    EXPECT_EQ(session.find("marks[1]"), level->state().marks[1]);
    EXPECT_EQ(session.designPointOf(level->state().marks[2]), (engine::Vec2{900, 100}));
}

TEST_F(TableLevelTest, ACallbackIsKeyedByItsMember) {
    level->scheduleTwice(0.5f, 1.0f);
    // At 0.75 s the first delay of 0.5 s has passed without a call; at 1.25 s the second, of 1.0
    // s, has run once.
    session.seconds(0.75f);
    EXPECT_EQ(level->state().said, Said{}) << "scheduling it again restarted its delay";
    session.seconds(0.5f);
    EXPECT_EQ(level->state().said, Said{"ring"}) << "and added no second call";

    level->scheduleBoth();
    session.seconds(0.6f);
    EXPECT_EQ(level->state().said, (Said{"ring", "ring", "chime"})) << "two members, two keys";
}

TEST_F(TableLevelTest, NumberedStepsRunTheirRowsOperationOnTheirNumberKeyedByTheirName) {
    // Step 2 is due at 0.2 s, then put off to 0.6 s by the third call, while step 1 stays at 0.4
    // s. So 0.5 s shows only marks[1], and 0.7 s shows both.
    level->scheduleStep(2, 0.2f);
    level->scheduleStep(1, 0.4f);
    level->scheduleStep(2, 0.6f);
    session.seconds(0.5f);
    EXPECT_EQ(level->state().said, Said{"marks[1]"});
    session.seconds(0.2f);
    EXPECT_EQ(level->state().said, (Said{"marks[1]", "marks[2]"}));
}

// However the level goes (a change of screen while the tool rubs, or the whole app going), its
// looped sound goes with it.
TEST_F(TableLevelTest, TheRubbingSoundStopsWhenTheLevelLeaves) {
    level->arm();
    session.down({300, 300});
    // The press only takes the tool; it is the move that starts the loop.
    session.move({310, 300});
    ASSERT_EQ(loopsPlaying(), 1);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 1);
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Home));
    session.finishScreenChange();
    EXPECT_EQ(loopsPlaying(), 0);

    session.app().runWithScene(game::createScreenScene<ToolLevel>());
    level = session.screenAs<ToolLevel>();
    level->arm();
    session.down({300, 300});
    session.move({310, 300});
    ASSERT_EQ(loopsPlaying(), 1);
    // From here level must not be used, so the count is asked of the app's audio.
    session.app().reset();
    EXPECT_EQ(session.app().audio().loopingEffectCount(), 0u);
}

}  // namespace
