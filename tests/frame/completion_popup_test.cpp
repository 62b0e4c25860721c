// The completion popup of levels 1 and 3: what it shows, how it locks the level, and where its
// three buttons lead.
#include <gtest/gtest.h>

#include "app/sound_switch.h"
#include "frame/frame_fixture.h"

namespace frame_test {
namespace {

using engine::ImageButton;
using engine::Vec2;
using game::ScreenId;

// The design point where TestLevel::build puts its picture, so a tap here adds one to
// pictureTouches as long as the level still hears touches.
const Vec2 kPicture{512.0f, 384.0f};

// Picks rows by their completionPopup flag, which gives levels 1 and 3. Both also have a next
// level, and the button test reads next without checking it, so a row added with the flag set
// needs a next as well.
std::vector<LevelCase> levelsWithAPopup() {
    std::vector<LevelCase> cases;
    for (const LevelCase& c : kColumnLevels)
        if (c.completionPopup) cases.push_back(c);
    return cases;
}

class CompletionPopupTest : public ::testing::TestWithParam<LevelCase>, public FrameFixture {
  protected:
    // A 16:9 window, so that scale 1 and the design scale differ.
    CompletionPopupTest() : FrameFixture({1366.0f, 768.0f}) {}
    void SetUp() override { ASSERT_NE(enter(GetParam().level), nullptr); }

    // Runs the level 0.05 s past the delay so that its callback has fired, then clears the records
    // last. The finish sound and earlier taps are therefore gone, and a test sees only what
    // happens once the popup is up.
    void complete(float delay = 0.0f) {
        ASSERT_NE(level(), nullptr) << "the level was left";
        level()->finishAfter(delay);
        session.seconds(delay + 0.05f);
        session.clearRecords();
    }
};

TEST_P(CompletionPopupTest, OpensWhenTheLevelsDelayHasPassed) {
    level()->finishAfter(3.5f);
    // At 3.4 s the delay of 3.5 s is still 0.1 s short; the further 0.2 s brings the time to 3.6
    // s. Looking on both sides catches a popup that comes early as well as one that fails to come.
    session.seconds(3.4f);
    EXPECT_EQ(level()->popupMenu, nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
    session.seconds(0.2f);
    ASSERT_NE(level()->popupMenu, nullptr);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Level_Finish.mp3"});
}

TEST_P(CompletionPopupTest, ShowsItsPicturesAtDesignScaleAndItsButtonsAtScaleOne) {
    complete();
    TestLevel* l = level();
    struct PictureRow {
        engine::Sprite* sprite;
        const char* name;
        Vec2 at;
        int z;
    };
    const PictureRow pictures[] = {
        {l->popupShade, "popupShade", {512.0f, 384.0f}, 550},
        {l->popupPanel, "popupPanel", {512.0f, 384.0f}, 551},
        {l->levelCompleteBanner, "levelCompleteBanner", {512.0f, 450.0f}, 552},
    };
    for (const PictureRow& row : pictures) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.sprite, nullptr);
        // Finding the same sprite by name shows that the member points at a node in the running
        // screen, not merely at one that was created.
        EXPECT_EQ(session.find(row.name), row.sprite);
        EXPECT_EQ(designPosition(row.sprite), row.at);
        EXPECT_EQ(row.sprite->zOrder(), row.z);
        EXPECT_FLOAT_EQ(row.sprite->scaleX(), l->designScaleX);
        EXPECT_FLOAT_EQ(row.sprite->scaleY(), l->designScaleY);
    }

    ASSERT_NE(l->popupMenu, nullptr);
    EXPECT_EQ(l->popupMenu->zOrder(), 552);
    struct ButtonRow {
        ImageButton* button;
        const char* name;
        const char* picture;
        Vec2 at;
    };
    // In the order the menu holds them.
    const ButtonRow buttons[] = {
        {l->popupHomeButton, "popupHomeButton", "home.png", {512.0f, 270.0f}},
        {l->popupRestartButton, "popupRestartButton", "restart.png", {644.0f, 270.0f}},
        {l->popupNextButton, "popupNextButton", "next.png", {380.0f, 270.0f}},
    };
    // This has to stop the test on a wrong count, because the loop below indexes the first three
    // buttons directly.
    ASSERT_EQ(l->popupMenu->buttons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const ButtonRow& row = buttons[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(l->popupMenu->buttons()[i], row.button);
        EXPECT_EQ(row.button->name(), row.name);
        EXPECT_EQ(row.button->normalPicture(), row.picture);
        EXPECT_EQ(row.button->pressedPicture(), row.picture);
        EXPECT_EQ(designPosition(row.button), row.at);
        EXPECT_EQ(row.button->scaleX(), 1.0f);
        EXPECT_EQ(row.button->scaleY(), 1.0f);
    }
}

TEST_P(CompletionPopupTest, LocksTheColumnAndTheLevelsOwnTouches) {
    for (bool columnOpen : {false, true}) {
        SCOPED_TRACE(columnOpen ? "column open" : "column closed");
        // Each pass starts from a newly entered level, whose column is closed and whose touch
        // count is zero, so the second pass inherits no lock from the first.
        ASSERT_NE(enter(GetParam().level), nullptr);
        if (columnOpen) openColumn();
        ASSERT_NE(level(), nullptr) << "the level was left";
        // Shows that the point answers before the popup opens. Without this, the count staying at
        // 1 further down could just mean that the tap had missed.
        session.tap(kPicture);
        ASSERT_EQ(level()->pictureTouches, 1);

        complete();
        for (ImageButton* b : level()->hudMenu->buttons())
            EXPECT_FALSE(b->isEnabled()) << b->name();
        EXPECT_TRUE(level()->listenersPaused());

        session.tap(kPicture);
        tapColumn(game::kColumnTopY);
        // With the column open this is where the home button stands. The wait that follows is
        // longer than a screen fade, so a change started by the tap would have left a screen
        // event.
        tapColumn(550.0f);
        session.seconds(game::kScreenFadeSeconds + 0.1f);
        EXPECT_EQ(level()->pictureTouches, 1);
        // The settings tap must not have moved the column: if it was open, columnCollapsed is
        // still false.
        EXPECT_EQ(level()->columnCollapsed, !columnOpen);
        EXPECT_TRUE(effectsPlayed().empty());
        EXPECT_TRUE(session.events("screen").empty());
    }
}

TEST_P(CompletionPopupTest, ItsButtonsLeadHomeToARestartAndToTheNextLevel) {
    struct Way {
        const char* button;
        Vec2 at;
        ScreenId to;
    };
    // The positions are those checked in the layout test above, and the targets come from the
    // level's own row: for level 1, restart leads to level 1 and next to level 3.
    const Way ways[] = {
        {"home", {512.0f, 270.0f}, ScreenId::Home},
        {"restart", {644.0f, 270.0f}, GetParam().level},
        {"next", {380.0f, 270.0f}, *GetParam().next},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.button);
        TestLevel* completed = enter(GetParam().level);
        ASSERT_NE(completed, nullptr);
        complete();
        session.tap(way.at);
        session.finishScreenChange();
        // After a restart the screen name is the same as before, so only the differing pointer
        // shows that a new level was built.
        EXPECT_NE(session.screen(), completed);
        EXPECT_EQ(session.screen()->screenName(), expectedScreenName(way.to));
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{game::kTapSound});
    }
}

// A level left just before its end is over: the popup and its sound do not follow the player to
// the next screen, however the fade goes.
TEST_P(CompletionPopupTest, ALevelLeftBeforeItsEndDoesNotFinishDuringTheFade) {
    // Counted from finishAfter, which is called after the column has opened. The tap on home runs
    // frames of its own before the 0.45 s wait, so even the longest delay has run out by the time
    // popupMenu is read.
    const float delays[] = {0.1f, 0.3f, 0.45f};
    for (float delay : delays) {
        SCOPED_TRACE(delay);
        TestLevel* leaving = enter(GetParam().level);
        ASSERT_NE(leaving, nullptr);
        openColumn();
        leaving->finishAfter(delay);
        tapColumn(550.0f);       // home
        session.seconds(0.45f);  // the level's callback is due, and it still fades out
        // Read before finishScreenChange, while the level is still fading out; afterwards the
        // pointer must not be used, since another screen has taken the level's place.
        EXPECT_EQ(leaving->popupMenu, nullptr);
        session.finishScreenChange();
        EXPECT_EQ(session.screen()->screenName(), std::string("HelloWorld"));
        // The settings button's tap and the home button's, and nothing of the level's end.
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{game::kTapSound, game::kTapSound}));
    }
}

TEST_P(CompletionPopupTest, WithTheSoundOffItOpensSilently) {
    // The column has to be open first, as a closed column leaves its sound button disabled and the
    // tap at 450 would not reach it.
    openColumn();
    tapColumn(450.0f);
    ASSERT_EQ(MUSIC, 0);
    ASSERT_NE(level(), nullptr) << "the level was left";
    session.clearRecords();
    // Does not go through complete(), which clears the records at its end and would wipe out the
    // very effect this test looks for.
    level()->finishAfter(0.0f);
    session.frames(2);
    ASSERT_NE(level()->popupMenu, nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(LevelsThatEndWithIt, CompletionPopupTest,
                         ::testing::ValuesIn(levelsWithAPopup()), caseName);

// Levels 4 and 5 end without a popup: asked for one all the same, they show nothing.
class NoCompletionPopupTest : public ::testing::TestWithParam<LevelCase>, public FrameFixture {};

TEST_P(NoCompletionPopupTest, LevelCompletedShowsNothingAndLocksNothing) {
    TestLevel* l = enter(GetParam().level);
    ASSERT_NE(l, nullptr);
    l->finishAfter(0.5f);
    session.seconds(1.0f);
    EXPECT_EQ(l->popupMenu, nullptr);
    // Looks for the shade by name as well, since a null popupMenu alone would not reveal pictures
    // added without their menu.
    EXPECT_EQ(session.find("popupShade"), nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_FALSE(l->listenersPaused());
    EXPECT_TRUE(l->settingsButton->isEnabled());
}

// The complement of levelsWithAPopup over the same table, so each row runs in exactly one of the
// two suites and a new row is placed by its flag.
std::vector<LevelCase> levelsWithoutAPopup() {
    std::vector<LevelCase> cases;
    for (const LevelCase& c : kColumnLevels)
        if (!c.completionPopup) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelsThatEndWithoutIt, NoCompletionPopupTest,
                         ::testing::ValuesIn(levelsWithoutAPopup()), caseName);

}  // namespace
}  // namespace frame_test
