/*
 * Drives a headless game for the level frame tests: entering a level changes the screen and waits
 * out the fade, and later taps use the column x taken from that level's settings row. Records are
 * cleared before the change, so the audio queries also cover the change itself.
 */
#include "frame/frame_fixture.h"

#include "app/screen_table.h"

namespace frame_test {

using game::ScreenId;

const LevelCase kColumnLevels[4] = {
    {ScreenId::Level1, 70.0f, ScreenId::Level3, true},
    {ScreenId::Level3, 940.0f, ScreenId::Level4, true},
    {ScreenId::Level4, 940.0f, ScreenId::Level2, false},
    {ScreenId::Level5, 940.0f, std::nullopt, false},
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << static_cast<int>(c.level) - 1 << ", column x " << c.columnX;
}

// GoogleTest needs these names unique and free of spaces and punctuation.
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(static_cast<int>(info.param.level) - 1);
}

FrameFixture::FrameFixture(engine::Size window) : session(window) {
    installTestScreens();
    session.launch();
    session.finishScreenChange();
}

TestLevel* FrameFixture::enter(ScreenId id) {
    session.clearRecords();
    game::changeScreen(id);
    session.finishScreenChange();
    // An id without a row keeps the x of the level before.
    if (const game::FrameSettings* row = game::levelFrameSettings(id)) columnX_ = row->columnX;
    return level();
}

void FrameFixture::tapColumn(float y) {
    session.tap({columnX_, y});
}

// The tap toggles: called on an open column, this closes it.
void FrameFixture::openColumn() {
    tapColumn(game::kColumnTopY);
    session.seconds(kAfterMoves);
}

std::vector<std::string> FrameFixture::audioOps() const {
    std::vector<std::string> ops;
    for (const headless::AudioCall& c : session.audioCalls())
        ops.push_back(c.op);
    return ops;
}

std::vector<std::string> FrameFixture::effectsPlayed() const {
    return session.effectsPlayed();
}

engine::Vec2 designPosition(const engine::Node* node) {
    return engine::designPointOf(node);
}

}  // namespace frame_test
