// A phone's player decodes an effect a while after it is asked to, so the game loads at launch
// every effect its screens play: the effects it loads are the pack's sounds but the music, and
// they are all asked for before the first screen plays anything.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/sound_switch.h"
#include "content/manifest.h"
#include "support/game_session.h"

namespace {

class LoadRecorder : public engine::AudioDevice {
  public:
    explicit LoadRecorder(std::vector<std::string>* calls) : calls_(calls) {}
    void preloadEffect(const std::string& path) override { calls_->push_back("load " + path); }
    void playMusic(const std::string& path, bool) override { calls_->push_back("music " + path); }
    void playEffect(int, const std::string& path, bool, float, float, float) override {
        calls_->push_back("effect " + path);
    }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}

  private:
    std::vector<std::string>* calls_;
};

TEST(EffectsLoadedAtLaunch, AreEverySoundOfThePackButTheMusic) {
    std::set<std::string> packEffects;
    for (const content::Entry& e : content::loadManifest(MAKEOVER_CONTENT_MANIFEST).entries)
        if (e.kind == content::Kind::Sound && e.name != game::kBackgroundMusic)
            packEffects.insert(e.name);
    std::set<std::string> loaded(std::begin(game::kEffectFiles), std::end(game::kEffectFiles));
    EXPECT_EQ(loaded, packEffects);
    EXPECT_EQ(loaded.size(), std::size(game::kEffectFiles)) << "an effect is listed twice";
}

TEST(EffectsLoadedAtLaunch, AreAskedForBeforeTheHomeScreenPlaysItsMusic) {
    testing_support::GameSession session;
    std::vector<std::string> calls;
    session.app().audio().setDevice(std::make_unique<LoadRecorder>(&calls));
    ASSERT_TRUE(session.launch());
    std::vector<std::string> want;
    for (const char* file : game::kEffectFiles)
        want.push_back("load " + session.app().assets().soundPath(file));
    want.push_back("music " + session.app().assets().soundPath(game::kBackgroundMusic));
    EXPECT_EQ(calls, want);
}

}  // namespace
