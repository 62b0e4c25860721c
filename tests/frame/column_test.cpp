// The settings column of every level that has one: built closed, opened and closed by the
// settings button, reversed mid-move, and unhittable while it lies under the settings button.
#include <gtest/gtest.h>

#include <cmath>

#include "app/sound_switch.h"
#include "frame/frame_fixture.h"

namespace frame_test {
namespace {

using engine::ImageButton;
using game::ScreenId;

struct Slot {
    const char* name;
    float openY;
};
// The buttons that slide, with their design y when the column is open.
constexpr Slot kSlots[] = {{"homeButton", 550.0f},
                           {"soundButton", 450.0f},
                           {"nextButton", 350.0f},
                           {"restartButton", 250.0f}};

class ColumnTest : public ::testing::TestWithParam<LevelCase>, public FrameFixture {
  protected:
    // A 16:9 window, so that design points and design scale differ from pixels.
    ColumnTest() : FrameFixture({1366.0f, 768.0f}) {}
    void SetUp() override { ASSERT_NE(enter(GetParam().level), nullptr); }

    bool has(const Slot& slot) const {
        return GetParam().next || std::string(slot.name) != "nextButton";
    }
    ImageButton* button(const char* name) const { return session.find<ImageButton>(name); }
    // NaN, failing every comparison, once the button has gone with its level.
    float designY(const char* name) const {
        const ImageButton* b = button(name);
        if (!b) ADD_FAILURE() << name << " has gone";
        return b ? designPosition(b).y : std::nanf("");
    }

    void expectColumn(bool open, bool arrived) const {
        const TestLevel* l = level();
        ASSERT_NE(l, nullptr) << "the level was left";
        EXPECT_EQ(l->columnCollapsed, !open);
        EXPECT_TRUE(l->settingsButton->isEnabled());
        for (const Slot& slot : kSlots) {
            if (!has(slot)) continue;
            SCOPED_TRACE(slot.name);
            ImageButton* b = button(slot.name);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isEnabled(), open);
            engine::Vec2 at = designPosition(b);
            EXPECT_NEAR(at.x, GetParam().columnX, 1e-3);
            if (arrived) {
                EXPECT_NEAR(at.y, open ? slot.openY : game::kColumnTopY, 1e-3);
            }
        }
    }
};

TEST_P(ColumnTest, IsBuiltClosedUnderTheSettingsButton) {
    ASSERT_NO_FATAL_FAILURE(expectColumn(false, true));
    TestLevel* l = level();
    EXPECT_NEAR(designPosition(l->settingsButton).y, game::kColumnTopY, 1e-3);
    EXPECT_EQ(l->hudMenu->zOrder(), 50);
    EXPECT_EQ(l->hudMenu->position(), engine::Vec2(0.0f, 0.0f));

    // Settings is added last, so it is drawn over the four buttons under it.
    std::vector<std::string> order;
    for (ImageButton* b : l->hudMenu->buttons()) {
        order.push_back(b->name());
        EXPECT_FLOAT_EQ(b->scaleX(), l->designScaleX);
        EXPECT_FLOAT_EQ(b->scaleY(), l->designScaleY);
        EXPECT_EQ(b->pressedPicture(), b->normalPicture());
    }
    std::vector<std::string> expected = {"homeButton", "nextButton", "soundButton", "restartButton",
                                         "settingsButton"};
    if (!GetParam().next) expected.erase(expected.begin() + 1);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(l->nextButton != nullptr, GetParam().next.has_value());
}

TEST_P(ColumnTest, SettingsOpensThenClosesWithTheFlagsChangingAtTheTap) {
    tapColumn(game::kColumnTopY);
    ASSERT_NO_FATAL_FAILURE(expectColumn(true, false));
    EXPECT_GT(designY("homeButton"), 550.0f);  // still on its way
    session.seconds(kAfterMoves);
    ASSERT_NO_FATAL_FAILURE(expectColumn(true, true));

    tapColumn(game::kColumnTopY);
    ASSERT_NO_FATAL_FAILURE(expectColumn(false, false));
    EXPECT_LT(designY("homeButton"), game::kColumnTopY);
    session.seconds(kAfterMoves);
    ASSERT_NO_FATAL_FAILURE(expectColumn(false, true));

    std::vector<std::string> taps(2, game::kTapSound);
    EXPECT_EQ(effectsPlayed(), taps);
}

TEST_P(ColumnTest, ASecondTapWhileTheButtonsMoveSendsThemBackFromWhereTheyAre) {
    tapColumn(game::kColumnTopY);
    session.seconds(0.2f);
    const float halfway = designY("restartButton");
    ASSERT_LT(halfway, game::kColumnTopY);
    ASSERT_GT(halfway, 250.0f);

    tapColumn(game::kColumnTopY);
    ASSERT_NO_FATAL_FAILURE(expectColumn(false, false));
    // Turned back at once from about where it was (it went on down for the tap's two frames),
    // and going up.
    const float afterTap = designY("restartButton");
    EXPECT_NEAR(afterTap, halfway, 30.0f);
    session.frames(1);
    EXPECT_GT(designY("restartButton"), afterTap);
    session.seconds(kAfterMoves);
    ASSERT_NO_FATAL_FAILURE(expectColumn(false, true));
}

TEST_P(ColumnTest, TheClosedColumnsButtonsCannotBeHitUnderTheSettingsButton) {
    // Home, added first, would win the touch if it answered: the game would go home.
    for (int i = 0; i < 2; ++i) {
        openColumn();
        openColumn();  // closes it again
    }
    tapColumn(game::kColumnTopY);
    session.finishScreenChange();
    ASSERT_EQ(session.screen()->screenName(), expectedScreenName(GetParam().level));
    EXPECT_FALSE(level()->columnCollapsed);
    EXPECT_EQ(MUSIC, 1);
}

TEST_P(ColumnTest, APopupLockLeavesTheClosedColumnsButtonsDisabled) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) openColumn();
        level()->lockForPopup();
        for (ImageButton* b : level()->hudMenu->buttons())
            EXPECT_FALSE(b->isEnabled()) << b->name();
        level()->releasePopupLock();
        ASSERT_NO_FATAL_FAILURE(expectColumn(open, true));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevelWithAColumn, ColumnTest, ::testing::ValuesIn(kColumnLevels),
                         caseName);

}  // namespace
}  // namespace frame_test
