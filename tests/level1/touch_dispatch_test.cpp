// Where level 1's touches go: every check of the table on every touch, guarded by the step
// flags; moves and ends to the tool in hand; a cancel stops the rubbing and keeps the tool.
#include <gtest/gtest.h>

#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using S = game::PoolRepairState;
using Names = std::vector<std::string>;

TEST_F(PoolRepairTest, ATouchOutsideEveryBoxIsClaimedAndChangesNothing) {
    session.down(kNowhere);
    session.move({800, 120});
    session.up({800, 120});
    EXPECT_EQ(session.logLines(), Names{"x==>800.000000,y==>120.000000"});
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_TRUE(level->state().chairTapEnabled);
    EXPECT_FALSE(level->state().sawEnabled);
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_TRUE(shown("chairHand"));
}

// The flags of the poolside are cleared while a popup is open: the broken chair under the popup,
// or the pool wall before its turn, answer nothing.
TEST_F(PoolRepairTest, OnlyTheArmedStepAnswers) {
    session.tap({525, 240});  // the pool wall, not armed yet
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_FALSE(shown("popupBackground"));

    openChairPopup();
    session.clearRecords();
    session.tap(kBrokenChair);
    session.tap(kHammerAtRest);  // the hammer, hidden and not armed
    EXPECT_TRUE(session.events("effect").empty());
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
}

// The end of every touch writes where it ended, whatever the touch drove.
TEST_F(PoolRepairTest, EveryTouchEndWritesWhereItEnded) {
    openChairPopup();
    session.down(kSawAtRest);
    sawStrokes(2);
    session.up({521.5f, 440.25f});
    EXPECT_EQ(session.logLines(),
              (Names{"x==>227.000000,y==>533.000000", "x==>521.500000,y==>440.250000"}));
}

// A cancelled touch stops the rubbing loop (and the saw's dust) but keeps the tool in hand: the
// next touch drives the same tool wherever it begins, its first rubbing move starts the loop
// again, and the work counted before the cancel stays counted.
struct CancelCase {
    const char* name;
    int32_t tool;
    Vec2 grab;
    Vec2 rubAt;
    int (*rubbed)(const S&);  // how far the rubbing has come
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

const CancelCase kCancelCases[] = {
    {"Saw", S::kSawTool, kSawAtRest, kSawingPoint,
     [](const S& s) { return s.cutMarker->opacity(); }},
    {"CementTool", S::kCementTool, kPoolToolAtRest, kWipePoints[2],
     [](const S& s) { return 255 - s.damagedPatches[4]->opacity(); }},
};

class CancelTest : public PoolRepairTest, public ::testing::WithParamInterface<CancelCase> {
  protected:
    // Up to the tool waiting to be taken.
    void bringOutTheTool() {
        if (GetParam().tool == S::kSawTool) {
            openChairPopup();
            return;
        }
        repairChair();
        openPoolPopup();
        drillAllTiles();
    }
    void rub(int moves) {
        for (int i = 0; i < moves; ++i)
            session.move(GetParam().rubAt);
    }
    bool dustShown() const { return level->state().sawdust->isVisible(); }
};

TEST_P(CancelTest, ACancelStopsTheRubbingAndKeepsTheToolInHand) {
    const CancelCase& c = GetParam();
    bringOutTheTool();
    session.down(c.grab);
    rub(10);
    ASSERT_EQ(level->rubbingSound().scrubSoundOn(), 1);
    const long long loop = level->rubbingSound().scrubSoundId();
    EXPECT_EQ(dustShown(), c.tool == S::kSawTool);
    session.clearRecords();

    session.cancel(c.rubAt);
    EXPECT_EQ(session.logLines(), Names{"touch cancelled"});
    const std::vector<engine::TraceEvent> stopped = session.events("effect");
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].text("op"), "stop");
    EXPECT_EQ(std::get<long long>(*stopped[0].field("id")), loop);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_FALSE(dustShown());
    EXPECT_EQ(level->state().activeTool, c.tool);
    EXPECT_EQ(c.rubbed(level->state()), 30);

    session.clearRecords();
    session.down(kNowhere);
    rub(5);
    EXPECT_EQ(effectsPlayed(), Names{"Mask.mp3"}) << "the rubbing starts again";
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 1);
    EXPECT_EQ(dustShown(), c.tool == S::kSawTool);
    EXPECT_EQ(c.rubbed(level->state()), 45);
    session.up(c.rubAt);
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_EQ(session.events("effect").back().text("op"), "stop");
}

INSTANTIATE_TEST_SUITE_P(RubbingTools, CancelTest, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level1_test
