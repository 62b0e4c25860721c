// The lifeguard chair: the saw's strokes, the new leg, the nail, the hammer's three strikes and
// the close button, played by touches at the design points a child touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sound_switch.h"
#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using L = game::LevelScreen_1;
using S = game::PoolRepairState;
using Names = std::vector<std::string>;

constexpr const char* kTap = "Button Tap.wav";

bool anyChairFlag(const S& l) {
    return l.chairTapEnabled || l.sawEnabled || l.legEnabled || l.nailEnabled || l.hammerEnabled ||
           l.strikesEnabled || l.chairCloseEnabled;
}

int emittersOf(const L& l, const std::string& file) {
    int n = 0;
    for (const engine::Node* child : l.children())
        if (auto* e = dynamic_cast<const engine::ParticleEmitter*>(child))
            n += e->file() == file ? 1 : 0;
    return n;
}

TEST_F(PoolRepairTest, TheChairIsRepairedFromTheFirstTouchToTheClose) {
    openChairPopup();
    for (const char* name :
         {"popupBackground", "popupFrame", "popupChair", "brokenLeg", "saw", "chairToolHand"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("chairHand"));
    EXPECT_TRUE(level->state().sawEnabled);
    EXPECT_FALSE(level->state().chairTapEnabled);

    cutLeg();
    EXPECT_EQ(level->state().legCut, 1);
    EXPECT_TRUE(shown("newLeg"));
    EXPECT_TRUE(shown("chairToolHand"));
    EXPECT_TRUE(level->state().legEnabled);

    fitLeg();
    EXPECT_EQ(level->state().legFitted, 1);
    EXPECT_TRUE(shown("fittedLeg"));
    EXPECT_AT(designPosition("newLeg"), 459, 386);
    EXPECT_AT(designPosition("brokenLeg"), 460, -500);
    EXPECT_TRUE(shown("nails[0]"));
    EXPECT_TRUE(level->state().nailEnabled);
    EXPECT_FALSE(level->state().legEnabled);

    setNail();
    EXPECT_EQ(level->state().nailPlaced, 1);
    EXPECT_AT(designPosition("nails[0]"), 422, 496);
    EXPECT_TRUE(shown("hammer"));
    EXPECT_TRUE(level->state().hammerEnabled);

    bringHammer();
    EXPECT_AT(designPosition("hammer"), 525, 465);
    EXPECT_TRUE(level->state().strikesEnabled);
    EXPECT_EQ(level->state().strikeCount, 1);
    EXPECT_TRUE(shown("hammerHand"));

    // Each strike drives the nail one picture deeper.
    for (int strike = 1; strike <= 3; ++strike) {
        strikeNail();
        EXPECT_FALSE(shown("nails[" + std::to_string(strike - 1) + "]")) << strike;
        EXPECT_TRUE(shown("nails[" + std::to_string(strike) + "]")) << strike;
        EXPECT_EQ(level->state().strikeCount, strike < 3 ? strike + 1 : 0);
    }
    EXPECT_FALSE(level->state().strikesEnabled);

    closeChair();
    EXPECT_TRUE(shown("fixedChair"));
    EXPECT_FALSE(shown("brokenChair"));
    EXPECT_TRUE(shown("poolHand"));
    EXPECT_TRUE(level->state().poolTapEnabled);
    EXPECT_FALSE(anyChairFlag(level->state()));
    for (const char* name :
         {"popupBackground", "popupFrame", "chairCloseButton", "popupChair", "brokenLeg", "newLeg",
          "fittedLeg", "nails[3]", "saw", "chairToolHand", "hammerHand"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(enabledColumnButtons(), Names{"settingsButton"});

    // Taps to open, take the saw, the leg, the nail and the hammer and to close; the bell of
    // the 82nd stroke, of the fitted leg and of the driven nail; a knock for each strike.
    EXPECT_EQ(effectsPlayed(),
              (Names{kTap, kTap, "Mask.mp3", "Bell.mp3", kTap, "Bell.mp3", kTap, kTap, "Hapodo.mp3",
                     "Hapodo.mp3", "Hapodo.mp3", "Bell.mp3", kTap}));
    const std::vector<engine::TraceEvent> effects = session.events("effect");
    auto rubbing = std::find_if(effects.begin(), effects.end(), [](const engine::TraceEvent& e) {
        return e.text("file") == "Mask.mp3";
    });
    ASSERT_NE(rubbing, effects.end());
    EXPECT_EQ(std::get<bool>(*rubbing->field("loop")), true);
    auto stop = std::find_if(effects.begin(), effects.end(),
                             [](const engine::TraceEvent& e) { return e.text("op") == "stop"; });
    ASSERT_NE(stop, effects.end());
    EXPECT_EQ(std::get<long long>(*stop->field("id")), std::get<long long>(*rubbing->field("id")));
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
}

// The strokes are counted in cutMarker's opacity, 3 a stroke.
TEST_F(PoolRepairTest, TheBellComesWithThe82ndStrokeAndTheCutWithThe86th) {
    openChairPopup();
    session.down(kSawAtRest);
    sawStrokes(kStrokesToBell - 1);
    EXPECT_EQ(level->state().cutMarker->opacity(), 243);
    EXPECT_TRUE(level->state().sawdust->isVisible());
    EXPECT_EQ(emittersOf(*level, "Clean Stars.plist"), 0);
    session.clearRecords();

    sawStrokes(1);
    EXPECT_EQ(level->state().cutMarker->opacity(), 246);
    EXPECT_EQ(effectsPlayed(), Names{"Bell.mp3"});
    EXPECT_EQ(emittersOf(*level, "Clean Stars.plist"), 1);

    sawStrokes(3);
    EXPECT_EQ(level->state().cutMarker->opacity(), 255);
    EXPECT_EQ(level->state().legCut, 0);
    EXPECT_TRUE(level->state().sawEnabled);

    sawStrokes(1);
    EXPECT_EQ(level->state().legCut, 1);
    EXPECT_FALSE(level->state().sawEnabled);
    EXPECT_FALSE(level->state().sawdust->isVisible());

    session.up(kSawingPoint);
    session.seconds(0.9f);
    EXPECT_FALSE(shown("newLeg"));
    session.seconds(0.15f);
    EXPECT_TRUE(shown("newLeg"));
    EXPECT_TRUE(level->state().legEnabled);
}

TEST_F(PoolRepairTest, ALiftedSawGoesBackAndTakenAgainContinuesTheCount) {
    openChairPopup();
    session.down(kSawAtRest);
    sawStrokes(40);
    session.up(kSawingPoint);
    EXPECT_EQ(picture("saw"), "woodSaw_tool.png");
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_TRUE(shown("chairToolHand"));
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    session.seconds(0.35f);
    EXPECT_AT(designPosition("saw"), 675, 400);
    EXPECT_EQ(level->state().cutMarker->opacity(), 120);

    session.down(kSawAtRest);
    sawStrokes(kStrokesToCut - 40 - 1);
    EXPECT_EQ(level->state().legCut, 0);
    sawStrokes(1);
    EXPECT_EQ(level->state().legCut, 1);
}

// Moves off the cut count nothing and stop the dust; the rubbing sound starts once however many
// strokes follow.
TEST_F(PoolRepairTest, StrokesBesideTheCutCountNothingAndTheRubbingSoundPlaysOnce) {
    openChairPopup();
    session.down(kSawAtRest);
    session.clearRecords();
    for (int i = 0; i < 5; ++i)
        session.move(kBesideTheCut);
    EXPECT_EQ(picture("saw"), "woodSaw_tool1.png");
    EXPECT_AT(designPosition("saw"), kBesideTheCut.x - 70.0f * 1024.0f / 768.0f,
              kBesideTheCut.y + 10.0f * 768.0f / 1024.0f);
    EXPECT_EQ(level->state().cutMarker->opacity(), 0);
    EXPECT_FALSE(level->state().sawdust->isVisible());
    EXPECT_TRUE(effectsPlayed().empty());

    sawStrokes(11);
    EXPECT_TRUE(level->state().sawdust->isVisible());
    session.move(kBesideTheCut);
    EXPECT_FALSE(level->state().sawdust->isVisible());
    EXPECT_EQ(level->state().cutMarker->opacity(), 33);
    EXPECT_EQ(effectsPlayed(), Names{"Mask.mp3"});
}

TEST_F(PoolRepairTest, WithTheSoundOffTheSawIsSilent) {
    openColumn();
    session.tap({70, 450});
    ASSERT_EQ(MUSIC, 0);
    openChairPopup();
    session.clearRecords();
    session.down(kSawAtRest);
    sawStrokes(20);
    session.up(kSawingPoint);
    EXPECT_EQ(level->state().cutMarker->opacity(), 60);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    EXPECT_TRUE(session.events("effect").empty());
}

// Every stroke after the cut completes it again and restarts the delay of the new leg; a saw
// still held then follows the finger again and goes back to its place, never to be taken again.
TEST_F(PoolRepairTest, StrokesAfterTheCutPutTheNewLegOffAndTheHeldSawStaysInHand) {
    openChairPopup();
    session.down(kSawAtRest);
    sawStrokes(kStrokesToCut + 30);
    session.seconds(0.9f);
    EXPECT_FALSE(shown("newLeg"));
    session.seconds(0.15f);
    EXPECT_TRUE(shown("newLeg"));

    session.seconds(0.5f);  // the saw's move below the screen is over
    session.move(kBesideTheCut);
    EXPECT_AT(designPosition("saw"), kBesideTheCut.x - 70.0f * 1024.0f / 768.0f,
              kBesideTheCut.y + 7.5f);
    session.up(kBesideTheCut);
    session.seconds(0.35f);
    EXPECT_AT(designPosition("saw"), 675, 400);
    EXPECT_FALSE(shown("chairToolHand")) << "the cut is done";

    session.clearRecords();
    session.down({620, 400});  // on the saw, left of the new leg
    session.move(kSawingPoint);
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_TRUE(effectsPlayed().empty());
}

// A window resized in the middle of the popup leaves the level laid out as it was: the saw keeps
// its offset from the finger and still cuts with its 86th stroke.
TEST_F(PoolRepairTest, AfterTheWindowIsResizedTheSawStandsAndCutsAsBefore) {
    openChairPopup();
    session.app().view()->setFrameSize({1280.0f, 720.0f});
    session.down(kSawAtRest);
    sawStrokes(kStrokesToCut - 1);
    EXPECT_AT(designPosition("saw"), kSawingPoint.x - 70.0f * 1024.0f / 768.0f,
              kSawingPoint.y + 7.5f);
    EXPECT_EQ(level->state().legCut, 0);
    sawStrokes(1);
    EXPECT_EQ(level->state().legCut, 1);
}

// A leg or a nail let go anywhere but on its target jumps back at once, and the hint hand comes
// back; taken again, it can still be set.
struct DropCase {
    const char* item;
    Vec2 grab;
    Vec2 offsetFromFinger;
    Vec2 home;
    Vec2 target;
    int32_t S::*placed;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.item;
}

class DropTest : public PoolRepairTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, LetGoAwayFromItsTargetItJumpsBack) {
    const DropCase& c = GetParam();
    openChairPopup();
    cutLeg();
    if (c.placed == &S::nailPlaced) fitLeg();

    session.down(c.grab);
    EXPECT_FALSE(shown("chairToolHand"));
    session.move(kNowhere);
    EXPECT_AT(designPosition(c.item), kNowhere.x + c.offsetFromFinger.x,
              kNowhere.y + c.offsetFromFinger.y);
    session.up(kNowhere);
    EXPECT_AT(designPosition(c.item), c.home.x, c.home.y);
    EXPECT_TRUE(shown("chairToolHand"));
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
    EXPECT_EQ(level->state().*c.placed, 0);

    session.down(c.grab);
    session.move(c.target);
    EXPECT_EQ(level->state().*c.placed, 1);
    EXPECT_EQ(level->state().activeTool, S::kNoTool);
}

INSTANTIATE_TEST_SUITE_P(
    ChairParts, DropTest,
    ::testing::Values(
        DropCase{"newLeg", kNewLegAtRest, {20, 10}, {725, 402}, kLegDropPoint, &S::legFitted},
        DropCase{"nails[0]", kNailAtRest, {0, 0}, {720, 378}, kNailDropPoint, &S::nailPlaced}),
    [](const ::testing::TestParamInfo<DropCase>& info) {
        return info.param.placed == &S::legFitted ? std::string("Leg") : std::string("Nail");
    });

class HammerTest : public PoolRepairTest {
  protected:
    void SetUp() override {
        PoolRepairTest::SetUp();
        openChairPopup();
        cutLeg();
        fitLeg();
        setNail();
    }
};

// The pending strike is only restarted by the taps within its swing.
TEST_F(HammerTest, SeveralTapsWithinASwingCountAsOneStrike) {
    bringHammer();
    session.clearRecords();
    for (int tap = 0; tap < 3; ++tap)
        session.tap(kHammerAtNail);
    session.seconds(0.3f);
    EXPECT_EQ(level->state().strikeCount, 2);
    EXPECT_EQ(effectsPlayed(), Names{"Hapodo.mp3"});
    EXPECT_TRUE(shown("nails[1]"));
    EXPECT_FALSE(shown("nails[2]"));
    session.seconds(0.2f);
    EXPECT_NEAR(std::fmod(level->state().hammer->rotation() + 360.0f, 360.0f), 0.0f, 1e-3);
}

// The hammer swings its head 50 degrees about the end of its handle and back.
TEST_F(HammerTest, AStrikeSwingsTheHeadAboutTheEndOfTheHandle) {
    bringHammer();
    EXPECT_EQ(level->state().hammer->anchor(), (Vec2{0.5f, 0.0f}));
    session.tap(kHammerAtNail);
    session.seconds(0.2f - 2.0f / 60.0f);
    EXPECT_NEAR(level->state().hammer->rotation(), -50.0f, 1.0f);
    session.seconds(0.2f);
    EXPECT_NEAR(level->state().hammer->rotation(), 0.0f, 1e-3);
}

// Between the hammer's arrival at the nail and HammerTouch a second after it was taken, taps on
// it do nothing.
TEST_F(HammerTest, TapsOnTheHammerBeforeItIsReadyDoNothing) {
    session.tap(kHammerAtRest);
    session.seconds(0.5f);
    session.clearRecords();
    session.tap(kHammerAtNail);
    session.seconds(0.3f);
    EXPECT_EQ(level->state().strikeCount, 0);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_FLOAT_EQ(level->state().hammer->rotation(), 0.0f);
    EXPECT_FALSE(shown("nails[1]"));

    session.seconds(0.3f);
    ASSERT_TRUE(level->state().strikesEnabled);
    strikeNail();
    EXPECT_EQ(level->state().strikeCount, 2);
}

// The popup lock: no column button answers while the popup is open; closing it gives back the
// settings button, and the other four only if the column was open.
class ColumnLockTest : public PoolRepairTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColumnLockTest, ThePopupLocksTheColumnAndItsCloseGivesItBack) {
    const bool columnOpen = GetParam();
    if (columnOpen) openColumn();
    openChairPopup();
    EXPECT_TRUE(enabledColumnButtons().empty());
    session.tap(kSettings);
    session.tap({70, 450});
    EXPECT_EQ(level->columnCollapsed, !columnOpen);
    EXPECT_EQ(MUSIC, 1);

    repairChairInItsPopup();
    EXPECT_TRUE(enabledColumnButtons().empty());
    closeChair();
    const Names answering = columnOpen ? Names{"homeButton", "nextButton", "soundButton",
                                               "restartButton", "settingsButton"}
                                       : Names{"settingsButton"};
    EXPECT_EQ(enabledColumnButtons(), answering);
}

INSTANTIATE_TEST_SUITE_P(Column, ColumnLockTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Open") : std::string("Closed");
                         });

}  // namespace
}  // namespace level1_test
