// The speaker: the screwdriver on the four screws, the wires joined in their order, the cover
// back on and screwed in, played at the design points a child touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using S = game::PoolRepairState;
using Names = std::vector<std::string>;

int count(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class SpeakerTest : public PoolRepairTest {
  protected:
    void SetUp() override {
        PoolRepairTest::SetUp();
        repairChair();
        repairWall();
        session.clearRecords();
    }
    engine::Sprite* screw(int s) const { return level->state().screws[s]; }
    Vec2 fingerOnScrew(int s) const { return fingerFor(kScrewPoints[s - 1], kTipFromFinger); }
    // Opens the popup, loosens the screws and lets the cover come off.
    void openTheWires() {
        openSpeakerPopup();
        screwdriverOverAllScrews();
        session.clearRecords();
    }
    bool joined(S::WireColour c) const { return level->state().wireJoined[c] == 1; }
};

TEST_F(SpeakerTest, TheSpeakerIsRepairedFromItsTapToTheClose) {
    openSpeakerPopup();
    EXPECT_EQ(picture("brokenSpeaker"), "speaker_fixed.png");
    EXPECT_EQ(picture("workingSpeaker"), "speaker_fixed.png");
    for (const char* name : {"speakerBack", "wiresBack", "speakerCover", "screws[1]", "screws[4]",
                             "wireStubs[2]", "screwdriver"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_TRUE(enabledColumnButtons().empty());

    screwdriverOverAllScrews();
    EXPECT_TRUE(level->state().redWireEnabled);
    session.seconds(1.0f);
    EXPECT_AT(designPosition("speakerCover"), 515, -1000);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(screw(s)->picture(), "screw_02.png") << s;
        EXPECT_LT(screw(s)->position().y, 0.0f) << s;
        EXPECT_FLOAT_EQ(screw(s)->rotation(), 100.0f) << s;
    }
    EXPECT_EQ(sprite("cutWires[red1]")->opacity(), 255);
    EXPECT_EQ(sprite("wireStubs[1]")->opacity(), 0);
    EXPECT_FLOAT_EQ(level->state().wiresBack->scaleX(), 1.0f);

    joinAllWires();
    for (S::WireColour c : {S::kRed, S::kPurple, S::kGreen, S::kBlue})
        EXPECT_TRUE(joined(c)) << c;
    waitForTheCoverBack();
    EXPECT_EQ(sprite("wireBoard")->opacity(), 255);
    EXPECT_EQ(sprite("wholeWires[blue]")->opacity(), 0);
    EXPECT_AT(designPosition("speakerCover"), 515, 402.97f);
    for (int s = 1; s <= 4; ++s)
        EXPECT_AT(designPosition(screw(s)), kScrewPoints[s - 1].x, kScrewPoints[s - 1].y);
    EXPECT_AT(designPosition("screwdriver"), 724.65f, 209.29f);
    EXPECT_TRUE(level->state().screwInEnabled);

    screwdriverOverAllScrews();
    EXPECT_TRUE(shown("popupCloseButton"));
    EXPECT_TRUE(level->state().speakerCloseEnabled);
    session.seconds(0.5f);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(screw(s)->picture(), "screw_00.png") << s;
        EXPECT_FLOAT_EQ(screw(s)->rotation(), 0.0f) << s;
    }

    closeSpeaker();
    for (const char* name : {"popupBackground", "popupCloseButton", "speakerBack", "wiresBack",
                             "speakerCover", "screws[2]", "screwdriver", "wireBoard"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_FALSE(level->state().speakerCloseEnabled);
    EXPECT_EQ(enabledColumnButtons(), Names{"settingsButton"});

    // Taps to open, take the screwdriver twice, join four wires and close; a turn sound for each
    // screw reached, twice over; one bell, the four joins being close together.
    const Names played = effectsPlayed();
    EXPECT_EQ(count(played, "Button Tap.wav"), 1 + 1 + 4 + 1 + 1);
    EXPECT_EQ(count(played, "towel touch.mp3"), 8);
    EXPECT_EQ(count(played, "Bell.mp3"), 1);
}

// While the tip stays on a hole the screw turns again with every move, with the screwdriver's
// two pictures and its sound, and the screws' drop waits for a second after the last such move.
TEST_F(SpeakerTest, TheTipOnAHoleTurnsItsScrewOnEveryMove) {
    openSpeakerPopup();
    session.down(kScrewdriverAtRest);
    EXPECT_EQ(level->state().screwdriver->runningActionCount(), 0u)
        << "its pulsing ends when taken";
    session.clearRecords();
    for (int i = 0; i < 3; ++i)
        session.move(fingerOnScrew(1));
    EXPECT_EQ(effectsPlayed(), (Names{"towel touch.mp3", "towel touch.mp3", "towel touch.mp3"}));
    EXPECT_EQ(picture("screwdriver"), "screwdriver_02.png");
    session.seconds(0.1f);
    EXPECT_EQ(picture("screwdriver"), "screwdriver_01.png");
    session.seconds(0.8f);
    EXPECT_EQ(screw(1)->picture(), "screw_00.png");
    session.seconds(0.1f);
    EXPECT_EQ(screw(1)->picture(), "screw_02.png");
}

// Taken in the middle of a beat of its pulse, the screwdriver is carried at its own size.
TEST_F(SpeakerTest, TheScrewdriverTakenMidPulseIsCarriedAtItsOwnSize) {
    openSpeakerPopup();
    session.seconds(0.3f);
    session.down(kScrewdriverAtRest);
    session.move(fingerOnScrew(1));
    EXPECT_FLOAT_EQ(level->state().screwdriver->scaleX(), level->designScaleX);
    EXPECT_FLOAT_EQ(level->state().screwdriver->scaleY(), level->designScaleY);
}

// Screws come out in any order over several touches, each counted once however often it is
// turned; the screwdriver comes back until the four are out.
TEST_F(SpeakerTest, ScrewsAreCountedOnceEachOverSeveralTouches) {
    openSpeakerPopup();
    session.down(kScrewdriverAtRest);
    for (int i = 0; i < 5; ++i)
        session.move(fingerOnScrew(3));
    session.move(fingerOnScrew(1));
    session.move(fingerOnScrew(3));
    session.up(kNowhere);
    EXPECT_AT(designPosition("screwdriver"), 724.65f, 209.29f);
    EXPECT_TRUE(level->state().unscrewEnabled);
    EXPECT_EQ(level->state().screwOut[1] + level->state().screwOut[2] + level->state().screwOut[3] +
                  level->state().screwOut[4],
              2);

    session.down(kScrewdriverAtRest);
    session.move(fingerOnScrew(4));
    session.move(fingerOnScrew(2));
    session.up(kNowhere);
    EXPECT_FALSE(level->state().unscrewEnabled);
    session.seconds(0.5f + 0.1f);
    EXPECT_TRUE(level->state().redWireEnabled);
}

// The wires answer one colour at a time, in the order red, purple, green, blue.
TEST_F(SpeakerTest, OnlyTheArmedWireAnswers) {
    openTheWires();
    const Vec2 purple = kWireEnds[1], green = kWireEnds[2], blue = kWireEnds[3];
    for (Vec2 early : {purple, green, blue})
        session.tap(early);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_FALSE(joined(S::kPurple) || joined(S::kGreen) || joined(S::kBlue));

    session.tap({699.69f, 335.08f});  // red's other end
    EXPECT_TRUE(joined(S::kRed));
    EXPECT_FALSE(level->state().redWireEnabled);
    EXPECT_TRUE(level->state().purpleWireEnabled);
    session.seconds(1.0f);
    EXPECT_EQ(sprite("cutWires[red1]")->opacity(), 0);
    EXPECT_EQ(sprite("cutWires[red2]")->opacity(), 0);
    EXPECT_EQ(sprite("wholeWires[red]")->opacity(), 255);
    session.tap(blue);
    EXPECT_FALSE(joined(S::kBlue));
    session.tap(purple);
    EXPECT_TRUE(joined(S::kPurple));
    EXPECT_TRUE(level->state().greenWireEnabled);
}

// Where an end of the armed wire lies over an end of the next one, one touch joins both.
TEST_F(SpeakerTest, ATouchOnTheArmedWireAndTheNextJoinsBoth) {
    openTheWires();
    session.tap({670, 327});  // red 2 and purple 2 overlap here
    EXPECT_TRUE(joined(S::kRed));
    EXPECT_TRUE(joined(S::kPurple));
    EXPECT_TRUE(level->state().greenWireEnabled);
    EXPECT_EQ(effectsPlayed(), (Names{"Button Tap.wav", "Button Tap.wav"}));
}

// A join less than a second after the one before restarts its stars: both share one burst.
TEST_F(SpeakerTest, CloseJoinsShareOneBurst) {
    openTheWires();
    session.tap(kWireEnds[0]);
    session.seconds(0.5f);
    session.tap(kWireEnds[1]);
    session.seconds(0.9f);
    EXPECT_EQ(count(effectsPlayed(), "Bell.mp3"), 0);
    session.seconds(0.2f);
    EXPECT_EQ(count(effectsPlayed(), "Bell.mp3"), 1);
    session.seconds(2.0f);
    EXPECT_EQ(count(effectsPlayed(), "Bell.mp3"), 1);
    EXPECT_EQ(level->state().wireBoard->opacity(), 0) << "two wires are still cut";
}

// Screwing in reaches the screws' own pictures, bigger than their holes; the screws came back
// turned, and a second after the last touching move they stand upright and tight.
TEST_F(SpeakerTest, ScrewingInReachesTheScrewsNotTheirHoles) {
    openTheWires();
    joinAllWires();
    waitForTheCoverBack();
    session.down(kScrewdriverAtRest);
    session.move(fingerOnScrew(2) + Vec2{12, 0});  // on the screw, beside its hole
    EXPECT_EQ(level->state().screwIn[2], 1);
    EXPECT_FLOAT_EQ(screw(2)->rotation(), 100.0f);
    session.up(kNowhere);
    EXPECT_TRUE(level->state().screwInEnabled);
    session.seconds(1.0f);
    EXPECT_EQ(screw(2)->picture(), "screw_00.png");
    EXPECT_FLOAT_EQ(screw(2)->rotation(), 0.0f);
    EXPECT_EQ(screw(1)->picture(), "screw_02.png");
}

// The tip's box (19.2 units) and the hole's (48) meet within 33.6 units of the hole either way: a
// child's finger need not be exact, but a screw is reached only near its hole.
TEST_F(SpeakerTest, UnscrewingNeedsTheTipOnTheHole) {
    struct Case {
        int screw;
        Vec2 off;
        bool reached;
    };
    const Case cases[] = {{2, {36, 0}, false}, {2, {0, 36}, false}, {2, {-36, -36}, false},
                          {1, {31, 0}, true},  {3, {0, -31}, true}, {4, {-31, 31}, true}};
    openSpeakerPopup();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "screw " << c.screw << " off " << c.off.x << ", " << c.off.y);
        session.down(kScrewdriverAtRest);
        session.move(fingerOnScrew(c.screw) + c.off);
        EXPECT_EQ(level->state().screwOut[c.screw], c.reached ? 1 : 0);
        session.up(kNowhere);
    }
}

}  // namespace
}  // namespace level1_test
