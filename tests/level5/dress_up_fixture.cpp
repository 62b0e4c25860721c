/*
 * Brings the game to a freshly entered level 5 and turns slots, arrows and the sound button into
 * taps at design points, while the queries read the live scene through the session.
 */
#include "level5/dress_up_fixture.h"

#include "app/screen_table.h"
#include "app/sound_switch.h"

namespace level5_test {

void DressUpTest::SetUp() {
    ASSERT_TRUE(session.launch());
    ASSERT_TRUE(game::changeScreen(game::ScreenId::Level5));
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_5>();
    ASSERT_NE(level, nullptr);
    // Leaves out sounds made on the way in, so tests count only their own.
    session.clearRecords();
}

void DressUpTest::tapSlot(int slot) {
    // Slots count from 1, the array from 0: slot 1 taps y 545.69.
    session.tap({kSlotX, kSlotY[slot - 1]});
}

void DressUpTest::tapPageDown() {
    session.tap(kPageDownPoint);
}

void DressUpTest::tapPageUp() {
    session.tap(kPageUpPoint);
}

void DressUpTest::turnSoundOff() {
    session.tap({940.0f, 650.0f});
    // The column must finish moving before its sound button is tapped.
    session.seconds(kAfterAnimations);
    session.tap({940.0f, 450.0f});
    ASSERT_EQ(MUSIC, 0);
    session.clearRecords();
}

engine::Sprite* DressUpTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

std::vector<std::string> DressUpTest::effectsPlayed() const {
    return session.effectsPlayed();
}

std::vector<engine::ParticleEmitter*> DressUpTest::emitters() const {
    return testing_support::emittersOf(*level);
}

engine::Vec2 DressUpTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

}  // namespace level5_test
