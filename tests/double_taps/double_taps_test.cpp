// The double-tap sweep on every screen, at points of the played-through scripts where a later
// step of a level stands (a popup open, a panel out, the apply buttons in, the level finished):
// no second tap of a double tap, 1 to 30 frames after the first, changes the screen or fires what
// the first tap brought under the finger. `double_taps` sweeps every point of every script.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "double_taps/sweep.h"
#include "support/script_lines.h"

namespace double_taps_test {
namespace {

using double_taps::RestPoint;

struct SweptState {
    const char* name;
    const char* script;  // in scripts/
    int line;            // where the script rests before this line (0: at its end)
    const char* screen;
};

void PrintTo(const SweptState& s, std::ostream* os) {
    *os << s.name;
}

// clang-format off
constexpr SweptState kStates[] = {
    {"HomeScreen",                    "demo",   5,   "HelloWorld"},
    {"LevelMap",                      "demo",   8,   "LevelScreen"},
    {"PoolRepairEntered",             "level1", 13,  "LevelScreen_1"},
    {"PoolRepairHammerOnTheNail",     "level1", 29,  "LevelScreen_1"},
    {"PoolRepairChairPopupDone",      "level1", 36,  "LevelScreen_1"},
    {"PoolRepairSpeakerWires",        "level1", 93,  "LevelScreen_1"},
    {"PoolRepairCompletionPopup",     "level1", 0,   "LevelScreen_1"},
    {"NailShopEntered",               "level2", 12,  "LevelScreen_2"},
    {"NailShopBackgroundPanelOut",    "level2", 16,  "LevelScreen_2"},
    {"NailShopShapePanelOut",         "level2", 26,  "LevelScreen_2"},
    {"NailShopCloseUpOpen",           "level2", 31,  "LevelScreen_2"},
    {"NailShopApplyButtonsIn",        "level2", 47,  "LevelScreen_2"},
    {"NailShopManicureFinished",      "level2", 0,   "LevelScreen_2"},
    {"PoolCleaningEntered",           "level3", 14,  "LevelScreen_3"},
    {"PoolCleaningNetOnTheLeaves",    "level3", 50,  "LevelScreen_3"},
    {"PoolCleaningCompletionPopup",   "level3", 0,   "LevelScreen_3"},
    {"LoungeEntered",                 "level4", 10,  "LevelScreen_4"},
    {"LoungeDeskOut",                 "level4", 12,  "LevelScreen_4"},
    {"DressUpEntered",                "demo",   12,  "LevelScreen_5"},
};
// clang-format on

class DoubleTapSweep : public ::testing::TestWithParam<SweptState> {};

TEST_P(DoubleTapSweep, NoSecondTapChangesTheScreenOrFiresWhatTheFirstBrought) {
    const SweptState& s = GetParam();
    std::string error;
    const std::string file = std::string(MAKEOVER_SCRIPTS_DIR) + "/" + s.script + ".script";
    std::optional<player::Script> script = testing_support::readPlayedScript(file, &error);
    ASSERT_TRUE(script) << error;
    const RestPoint* point = nullptr;
    const std::vector<RestPoint> points = double_taps::restPoints(*script);
    for (const RestPoint& p : points)
        if (p.line == s.line) point = &p;
    ASSERT_NE(point, nullptr) << s.script << " does not rest before line " << s.line;

    double_taps::Options options;
    options.jobs = 2;
    const double_taps::StateReport report = double_taps::sweep(*script, point->played, options);
    ASSERT_EQ(report.error, "");
    ASSERT_EQ(report.screen, s.screen);
    ASSERT_GT(report.spots, 0u);
    for (const double_taps::Trap& trap : report.traps)
        ADD_FAILURE() << double_taps::describe(trap);
}

INSTANTIATE_TEST_SUITE_P(PlayedThroughScripts, DoubleTapSweep, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace double_taps_test
