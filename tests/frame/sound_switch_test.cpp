// The column's sound button: the process-wide switch, the music and effects calls in their
// order both ways, the button's picture, and the switch outliving the level.
#include <gtest/gtest.h>

#include "app/sound_switch.h"
#include "frame/frame_fixture.h"

namespace frame_test {
namespace {

using game::ScreenId;
using Ops = std::vector<std::string>;

constexpr float kSoundY = 450.0f;
constexpr float kHomeY = 550.0f;

class SoundSwitchTest : public ::testing::Test, public FrameFixture {
  protected:
    void SetUp() override { ASSERT_NE(enter(ScreenId::Level1), nullptr); }

    // Clears the records first, so what is read afterwards belongs to this one tap. The column
    // must already be open.
    void tapSound() {
        session.clearRecords();
        tapColumn(kSoundY);
    }
    // Reads the ops from the engine's trace, a separate record from the audio calls that audioOps
    // lists.
    std::vector<std::string> traced(const char* kind) const {
        std::vector<std::string> ops;
        for (const engine::TraceEvent& e : session.events(kind))
            ops.push_back(e.text("op"));
        return ops;
    }
    void expectPictures(const char* normal, const char* pressed) const {
        ASSERT_NE(level(), nullptr) << "the level was left";
        const engine::ImageButton* b = level()->soundButton;
        EXPECT_EQ(b->normalPicture(), normal);
        // The picture on show must be the normal one, as the button is not held down at this
        // point.
        EXPECT_EQ(b->picture(), normal);
        EXPECT_EQ(b->pressedPicture(), pressed);
    }
};

TEST_F(SoundSwitchTest, EnteringALevelWithSoundOnResumesTheSoundWithoutRestartingIt) {
    EXPECT_EQ(audioOps(), (Ops{"resumeAllEffects", "resumeMusic"}));
    expectPictures("music_on.png", "music_on.png");
}

TEST_F(SoundSwitchTest, TurnsTheSoundOffAndBackOnWithTheMusicStartingAgain) {
    openColumn();

    tapSound();
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(audioOps(), (Ops{"stopAllEffects", "stopMusic"}));  // and no tap sound
    EXPECT_EQ(traced("music"), Ops{"stop"});
    EXPECT_EQ(traced("effects"), Ops{"stop"});
    // Only the normal picture follows the switch; the pressed one stays as it was when the level
    // was built. Built with the sound on, the button keeps music_on.png for pressed; built with it
    // off, as in the last test, it keeps music_off.png.
    expectPictures("music_off.png", "music_on.png");

    tapSound();
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(audioOps(), (Ops{"resumeAllEffects", "resumeMusic", "playMusic"}));
    // Stops the test if the events differ, so that back() below has a last event to return.
    ASSERT_EQ(traced("music"), (Ops{"resume", "play"}));
    EXPECT_EQ(traced("effects"), Ops{"resume"});
    const engine::TraceEvent play = session.events("music").back();
    EXPECT_EQ(play.text("file"), game::kBackgroundMusic);
    EXPECT_EQ(*play.field("loop"), engine::TraceValue(true));
    expectPictures("music_on.png", "music_on.png");
}

TEST_F(SoundSwitchTest, WithTheSoundOffTheFrameMakesNoSound) {
    openColumn();
    tapSound();
    // Drops the tap sound of the first openColumn, which was made while the sound was still on.
    session.clearRecords();
    openColumn();  // closes the column
    openColumn();
    tapColumn(kHomeY);
    session.finishScreenChange();
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(SoundSwitchTest, SoundOffOutlivesATripHomeAndANewLevelShowsItOff) {
    openColumn();
    tapSound();
    session.clearRecords();
    tapColumn(kHomeY);
    session.finishScreenChange();
    ASSERT_EQ(session.screen()->screenName(), expectedScreenName(ScreenId::Home));
    for (const engine::TraceEvent& e : session.events("music"))
        EXPECT_NE(e.text("op"), "play") << "the home screen started the music";

    ASSERT_NE(enter(ScreenId::Level3), nullptr);
    EXPECT_EQ(MUSIC, 0);
    // The records were cleared as the change to level 3 began, so this covers its building too:
    // with the switch off, not even the resume calls are made.
    EXPECT_TRUE(session.audioCalls().empty());
    expectPictures("music_off.png", "music_off.png");

    // Turned on again in another level, the music starts from its beginning there.
    openColumn();
    tapSound();
    EXPECT_EQ(audioOps(), (Ops{"resumeAllEffects", "resumeMusic", "playMusic"}));
    expectPictures("music_on.png", "music_off.png");
}

}  // namespace
}  // namespace frame_test
