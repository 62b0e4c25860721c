// The kit's sounds, bursts and hints: one looped rubbing sound at a time, stopped by its id,
// never started with the sound off and stopped when the sound is turned off; the bell; bursts
// that leave the level once burnt out, and an emitter the level keeps, which stays.
#include "app/sound_switch.h"
#include "engine/particles.h"
#include "kit/kit_fixture.h"
#include "levels/kit/bursts.h"
#include "levels/kit/hints.h"
#include "levels/kit/sounds.h"

namespace kit_test {
namespace {

constexpr const char* kBurstFile = "Clean Stars.plist";

TEST_F(KitTest, TheRubbingSoundPlaysOnceAtATimeAndStopsByItsId) {
    game::kit::RubbingSound rubbing;
    rubbing.start();
    rubbing.start();
    EXPECT_EQ(rubbing.scrubSoundOn(), 1);
    const uint32_t id = rubbing.scrubSoundId();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Mask.mp3"});
    const auto plays = session.events("effect");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].text("loop"), "true");
    EXPECT_EQ(plays[0].text("id"), std::to_string(id));

    rubbing.stop();
    rubbing.stop();
    EXPECT_EQ(rubbing.scrubSoundOn(), 0);
    const auto all = session.events("effect");
    ASSERT_EQ(all.size(), 2u) << "stopped once";
    EXPECT_EQ(all[1].text("op"), "stop");
    EXPECT_EQ(all[1].text("id"), std::to_string(id));
}

TEST_F(KitTest, WithTheSoundOffNoRubbingSoundStartsAndNothingIsStopped) {
    MUSIC = 0;
    game::kit::RubbingSound rubbing;
    rubbing.start();
    game::kit::bell();
    rubbing.stop();
    EXPECT_EQ(rubbing.scrubSoundOn(), 0);
    EXPECT_TRUE(session.events("effect").empty());
}

// Whoever keeps one, a rubbing sound hears the sound turned off: the one playing stops by its
// id, an idle one stops nothing, and with the sound back on the next start plays afresh.
TEST_F(KitTest, TurningTheSoundOffStopsTheRubbingSoundUntilItIsStartedAgain) {
    game::kit::RubbingSound playing;
    game::kit::RubbingSound idle;
    playing.start();
    const uint32_t first = playing.scrubSoundId();
    session.clearRecords();

    game::turnSoundOff();
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(playing.scrubSoundOn(), 0);
    EXPECT_EQ(idle.scrubSoundOn(), 0);
    const auto stops = session.events("effect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].text("op"), "stop");
    EXPECT_EQ(stops[0].text("id"), std::to_string(first));

    playing.start();
    EXPECT_EQ(playing.scrubSoundOn(), 0) << "not while the sound is off";
    MUSIC = 1;
    playing.start();
    EXPECT_EQ(playing.scrubSoundOn(), 1);
    EXPECT_NE(playing.scrubSoundId(), first);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Mask.mp3"});
}

TEST_F(KitTest, BurstsLeaveTheLevelOnceBurntOutAndAKeptEmitterStays) {
    const size_t before = nodesInLevel();
    for (int i = 0; i < 50; ++i)
        game::kit::bellBurst(*level, kBurstFile, {430, 443}, 200, level->designScaleY);
    EXPECT_EQ(nodesInLevel(), before + 50);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>(50, "Bell.mp3"));
    engine::ParticleEmitter* kept =
        game::kit::keptEmitter(*level, "sawdust", kBurstFile, {428, 465}, 150);
    session.seconds(5.0f);
    EXPECT_EQ(nodesInLevel(), before + 1);
    EXPECT_EQ(session.find("sawdust"), kept);
    EXPECT_FALSE(kept->isActive());
    kept->setVisible(false);  // still the level's to show and hide
}

TEST_F(KitTest, ABurstWhoseFileCannotBeUsedAddsNothing) {
    const size_t before = nodesInLevel();
    game::kit::burst(*level, "no such file.plist", {100, 100}, 200);
    EXPECT_EQ(nodesInLevel(), before);
}

TEST_F(KitTest, AHintHandBobsBetweenItsTwoPointsForever) {
    level->tool->setPosition(level->designPoint(336, 447));
    game::kit::bob(*level, level->tool, {629, 407}, {356, 447}, 0.5f);
    for (int round = 0; round < 3; ++round) {
        session.seconds(0.5f);
        EXPECT_NEAR(designPosition(level->tool).x, 629.0f, 0.5f);
        session.seconds(0.5f);
        EXPECT_NEAR(designPosition(level->tool).x, 356.0f, 0.5f);
    }
}

// However far into a beat a pulse is stopped, its icon is back at its own size at once.
TEST_F(KitTest, AStoppedPulsePutsItsIconBackAtTheDesignScale) {
    for (float into : {0.1f, 0.3f, 0.5f, 0.7f}) {
        SCOPED_TRACE(into);
        game::kit::pulse(*level, level->target, 0.9f, 0.4f);
        session.seconds(into);
        game::kit::stopPulse(*level, level->target);
        session.seconds(0.5f);
        EXPECT_FLOAT_EQ(level->target->scaleX(), level->designScaleX);
        EXPECT_FLOAT_EQ(level->target->scaleY(), level->designScaleY);
    }
}

}  // namespace
}  // namespace kit_test
