// The placeholder pack, checked as a team would check theirs: nothing a child would meet, and the
// figures of the report are the ones the game's tables of targets and hands give.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "assets_check/check.h"
#include "assets_check/layout.h"
#include "assets_check/screens.h"
#include "game/hint_hands.h"
#include "game/touch_targets.h"
#include "pack_copy.h"

namespace {

using assets_check::Report;
using assets_check::Weight;

// Checking the pack includes playing the scripts through, so it is done once for the whole suite
// and the tests only read the shared report.
class PlaceholderPack : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        report_ = new Report(assets_check::checkFolder(
            MAKEOVER_ASSETS_DIR, assets_check_test::builtPlayThrough(), nullptr));
    }
    // The report is a plain pointer that the suite owns, freed here after its last test.
    static void TearDownTestSuite() {
        delete report_;
        report_ = nullptr;
    }
    static const Report& report() { return *report_; }

  private:
    static Report* report_;
};

Report* PlaceholderPack::report_ = nullptr;

TEST_F(PlaceholderPack, IsCleanWithEveryNamedFileThere) {
    // Notes are allowed and still leave the exit status clean; a finding of greater weight fails
    // here with its area, subject and reason.
    for (const assets_check::Finding& f : report().findings)
        EXPECT_EQ(f.weight, Weight::Note)
            << assets_check::areaName(f.area) << ": " << f.subject << ": " << f.what;
    EXPECT_EQ(report().exitStatus(), assets_check::kExitClean);
    // Checks both directions: a file the game never names is dead weight in the pack, and a named
    // file has to be present and without a problem.
    for (const assets_check::FileRecord& f : report().files) {
        EXPECT_TRUE(f.named) << f.name << " is in the pack but the game never names it";
        EXPECT_TRUE(f.present && f.problem.empty()) << f.name << ": " << f.problem;
    }
    EXPECT_EQ(report().sounds.size(), 9u);
    EXPECT_EQ(report().particles.size(), 8u);
}

// The game lays two targets out under a fingertip with its own pictures (a wire's end, the
// garbage can's mouth): said, but as notes, since no pack made them so.
TEST_F(PlaceholderPack, NotesOnlyTheTargetsTheGameItselfLaysOutUnderAFingertip) {
    std::set<std::string> noted;
    for (const assets_check::Finding& f : report().findings)
        if (f.area == assets_check::Area::Targets) noted.insert(f.subject);
    // The subjects are gathered in a set, so a target noted more than once still counts as one.
    EXPECT_EQ(noted, (std::set<std::string>{"cutWires[red1]", "garbageCanDot"}));
}

// Every row of the table, at 4:3, reaches twice what the table says it forgives either way.
TEST_F(PlaceholderPack, ReportsTheReachTheTableOfTargetsGives) {
    std::map<std::string, const game::TouchTarget*> rows;
    size_t expected = 0;
    for (const game::TouchTarget& row : game::touchTargets()) {
        for (const std::string& node : game::targetNodes(row))
            rows[std::string(row.what) + "/" + node] = &row;
        // Counts nodes and not rows, since one row may cover several: a row with three nodes adds
        // 3, and each of them needs its own record.
        expected += game::targetNodes(row).size();
    }
    size_t seen = 0;
    for (const assets_check::TargetRecord& t : report().targets) {
        auto row = rows.find(t.what + "/" + t.node);
        // Records without a row in the table, or for the other screen shape, are passed over. The
        // final count then makes sure that no node of the table went unmeasured.
        if (row == rows.end() || t.aspect != std::string("4:3")) continue;
        ++seen;
        // What a row forgives is counted to one side, so 30 in the table means a reach of 60 here,
        // give or take 1.
        EXPECT_NEAR(t.reach.width, 2 * row->second->forgives.width, 1.0f)
            << t.what << " " << t.node;
        EXPECT_NEAR(t.reach.height, 2 * row->second->forgives.height, 1.0f)
            << t.what << " " << t.node;
    }
    EXPECT_EQ(seen, expected);
}

// A phone is wider, never taller: a target is as high on 19.5:9 as on 4:3 and at least as wide.
TEST_F(PlaceholderPack, MeasuresEveryTargetOnBothScreenShapes) {
    std::map<std::string, assets_check::TargetRecord> tablet;
    // The screen is part of the key because the same target and node may turn up on more than one
    // screen.
    for (const assets_check::TargetRecord& t : report().targets)
        if (t.aspect == std::string("4:3")) tablet[t.screen + t.what + t.node] = t;
    size_t phones = 0;
    for (const assets_check::TargetRecord& t : report().targets) {
        if (t.aspect != std::string("19.5:9")) continue;
        ++phones;
        // `at` throws when a phone target has no tablet record, and the equal counts at the end
        // cover the opposite case.
        const assets_check::TargetRecord& on43 = tablet.at(t.screen + t.what + t.node);
        EXPECT_NEAR(t.reach.height, on43.reach.height, 0.5f) << t.node;
        // The half unit allows for rounding: 79.6 on the phone passes against 80 on the tablet,
        // 79.4 does not.
        EXPECT_GE(t.reach.width + 0.5f, on43.reach.width) << t.node;
    }
    EXPECT_EQ(phones, tablet.size());
}

TEST_F(PlaceholderPack, EveryHintHandLandsOnWhatItShowsOnBothScreenShapes) {
    // One record for each hand on each of the two screen shapes, so a hand that was skipped shows
    // up as a wrong count.
    EXPECT_EQ(report().hands.size(), 2 * game::hintHands().size());
    for (const assets_check::HandRecord& h : report().hands) {
        EXPECT_TRUE(h.found && h.tipFound) << h.hand;
        EXPECT_EQ(h.worstOut, 0.0f) << h.hand << " on " << h.aspect;
    }
}

TEST_F(PlaceholderPack, EveryDragCanMeetAndNoneMeetsAtOnce) {
    // With no drags at all the loop below would check nothing and pass.
    EXPECT_FALSE(report().drags.empty());
    for (const assets_check::DragRecord& d : report().drags) {
        EXPECT_TRUE(d.found) << d.what;
        EXPECT_TRUE(d.canMeet) << d.what << " on " << d.aspect;
        EXPECT_FALSE(d.meetAtOnce) << d.what << " on " << d.aspect;
    }
}

TEST_F(PlaceholderPack, EveryScreenStaysWithinTheMemoryCeilingOnTheAtlas) {
    EXPECT_EQ(report().screens.size(), 7u);
    EXPECT_EQ(report().memoryCeiling, assets_check::kMemoryCeiling);
    for (const assets_check::ScreenRecord& s : report().screens) {
        EXPECT_GT(s.pictures, 0) << s.name;
        EXPECT_GT(s.pictureBytes, 0u) << s.name;
        EXPECT_LT(s.pictureBytes, report().memoryCeiling) << s.name;
        // Stops the test before the page count is read from an empty optional.
        ASSERT_TRUE(s.atlasPages) << s.name;
        EXPECT_GE(*s.atlasPages, 1) << s.name;
    }
}

TEST_F(PlaceholderPack, PlaysEveryScriptThroughToTheEndOfEveryLevel) {
    EXPECT_EQ(report().scripts.size(), 5u);
    std::set<std::string> levels;
    // Each script must end on its expected screen and finish every level it enters. The levels are
    // pooled over all scripts, so two scripts sharing a level count it once and all five still
    // have to appear.
    for (const assets_check::ScriptRecord& s : report().scripts) {
        EXPECT_EQ(s.problem, "") << s.script;
        EXPECT_EQ(s.lastScreen, s.expectedLastScreen) << s.script;
        for (const assets_check::LevelRun& l : s.levels) {
            EXPECT_TRUE(l.finished) << s.script << ": " << l.screen;
            levels.insert(l.screen);
        }
    }
    EXPECT_EQ(levels.size(), 5u) << "the scripts visit every level";
}

TEST_F(PlaceholderPack, MeasuresEverySoundsLoudnessAndTheLoopsGapInformation) {
    for (const assets_check::SoundRecord& s : report().sounds) {
        EXPECT_TRUE(s.readable) << s.name;
        // Both values are optional and are dereferenced below, so a sound that could not be
        // measured ends the test here.
        ASSERT_TRUE(s.loudness && s.truePeak) << s.name;
        EXPECT_LT(*s.truePeak, 0.0) << s.name;
        EXPECT_GT(*s.loudness, -40.0) << s.name;
        // Only MP3 is asked for gap information, because its encoding pads the sound with silence
        // that would be heard each time a loop comes round.
        if (s.format == "MP3") {
            EXPECT_EQ(s.gapInfo, true) << s.name;
        }
    }
}

}  // namespace
