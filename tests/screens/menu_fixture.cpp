/*
 * Carries out the steps and lookups that the menu tests share. SetUp launches the game to the home
 * screen, and the two navigation helpers tap, wait for the fade and clear the records, so a test
 * sees just what it causes itself. The remaining methods boil those records down to plain lists or
 * counts.
 */
#include "screens/menu_fixture.h"

#include "app/sound_switch.h"

namespace menu_test {

void MenuFixture::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_NE(home(), nullptr);
    session.clearRecords();
}

game::LevelScreen* MenuFixture::enterMap() {
    session.tap(kPlay);
    session.finishScreenChange();
    session.clearRecords();
    return map();
}

game::HelloWorld* MenuFixture::backHome() {
    session.tap(kMapHome);
    session.finishScreenChange();
    session.clearRecords();
    return home();
}

std::vector<std::string> MenuFixture::audioOps() const {
    std::vector<std::string> ops;
    for (const headless::AudioCall& c : session.audioCalls())
        ops.push_back(c.op);
    return ops;
}

std::vector<std::string> MenuFixture::effectsPlayed() const {
    return session.effectsPlayed();
}

int MenuFixture::tapSounds() const {
    int n = 0;
    for (const std::string& f : effectsPlayed())
        if (f == game::kTapSound) ++n;
    return n;
}

std::vector<std::string> MenuFixture::screensBuilt() const {
    std::vector<std::string> names;
    for (const engine::TraceEvent& e : session.events("screen"))
        names.push_back(e.text("name"));
    return names;
}

// Undoes the stretch to the visible area: at a width of 1366, x 683 gives 683 * 1024 / 1366 = 512.
engine::Vec2 designPosition(const engine::Node* node) {
    engine::Size visible = engine::App::get().visibleSize();
    return {node->position().x * game::kDesignWidth / visible.width,
            node->position().y * game::kDesignHeight / visible.height};
}

}  // namespace menu_test
