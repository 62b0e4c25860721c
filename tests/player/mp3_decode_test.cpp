// The content pack's MP3 files through the desktop's mixer: the music loops, each effect plays
// for as long as the sound it was made from, and a cut file is refused once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backends/headless/session.h"
#include "backends/sdl/mixer_audio.h"
#include "content/manifest.h"
#include "content/sounds.h"
#include "sdl_env.h"
#include "support/png_fixture.h"

namespace {

// What the mixer has mixed so far, in frames (one sample of each channel), as its audio thread
// counts them.
std::atomic<long> gMixed{0};
std::atomic<long> gLastHeard{-1};
std::atomic<long> gMusicEndedAt{-1};
// The frames each channel has played of its effect, and what it had played when it ended.
constexpr int kChannels = 16;
std::atomic<long> gChannelPlayed[kChannels];
std::atomic<long> gChannelEnded[kChannels];

constexpr int kHeard = 1000;

void countMixed(void* /*unused*/, Uint8* stream, int bytes) {
    const Sint16* samples = reinterpret_cast<const Sint16*>(stream);
    long frames = bytes / 4;
    for (long f = 0; f < frames; ++f)
        if (std::abs(samples[2 * f]) > kHeard || std::abs(samples[2 * f + 1]) > kHeard)
            gLastHeard = gMixed + f;
    gMixed += frames;
}

void musicEnded() {
    gMusicEndedAt = gMixed.load();
}

void countPlayed(int channel, void* /*stream*/, int bytes, void* /*unused*/) {
    gChannelPlayed[channel] += bytes / 4;
}

void channelEnded(int channel, void* /*unused*/) {
    gChannelEnded[channel] = gChannelPlayed[channel].load();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mixer on SDL's disk driver with no delay between buffers: sound is mixed as fast as the
// machine goes (into nowhere), so that seconds of it pass in a fraction of one.
class Mp3MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        gMixed = 0;
        gLastHeard = gMusicEndedAt = -1;
        std::string error;
        audio = sdl::MixerAudio::open(&error);
        ASSERT_TRUE(audio) << error;
        int format = 0, channels = 0;
        ASSERT_TRUE(Mix_QuerySpec(&rate, reinterpret_cast<Uint16*>(&format), &channels));
        ASSERT_EQ(channels, 2);
        Mix_SetPostMix(countMixed, nullptr);
        Mix_HookMusicFinished(musicEnded);
        // The mixer takes a channel's effects away when it ends: each effect played counts anew.
        for (int c = 0; c < kChannels; ++c) {
            gChannelPlayed[c] = 0;
            gChannelEnded[c] = -1;
            ASSERT_TRUE(Mix_RegisterEffect(c, countPlayed, channelEnded, nullptr));
        }
    }
    void TearDown() override {
        if (audio) {
            Mix_SetPostMix(nullptr, nullptr);
            Mix_HookMusicFinished(nullptr);
        }
        audio.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        player_testing::useInvisibleSdl();
    }

    static std::string packFile(const std::string& name) {
        return std::string(MAKEOVER_ASSETS_DIR) + "/" + name;
    }

    long frames(double seconds) const { return std::lround(seconds * rate); }
    double seconds(long frames) const { return static_cast<double>(frames) / rate; }

    // Waits until the mixer has mixed `s` more seconds (a minute of the test's own time at most).
    void mixFor(double s) {
        long until = gMixed + frames(s);
        for (int waited = 0; gMixed < until && waited < 60000; ++waited)
            SDL_Delay(1);
        ASSERT_GE(gMixed, until) << "the mixer stalled";
    }

    size_t logLinesMentioning(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : session.logLines())
            n += line.find(text) != std::string::npos;
        return n;
    }

    headless::Session session;
    testing_support::PngFolder files;
    std::unique_ptr<sdl::MixerAudio> audio;
    int rate = 0;
};

// Whether the file begins with an MPEG audio frame, as the pack's MP3 files do.
bool isMpegAudio(const std::string& path) {
    std::string start = readFile(path).substr(0, 2);
    return start.size() == 2 && static_cast<unsigned char>(start[0]) == 0xff &&
           (static_cast<unsigned char>(start[1]) & 0xe0) == 0xe0;
}

// The voice each sound of the pack was made from, and how long it lasts.
double voiceSeconds(const std::string& file) {
    for (const content::Entry& e : content::loadManifest(MAKEOVER_CONTENT_MANIFEST).entries) {
        if (e.name != file) continue;
        size_t samples = content::synthesize(e.how, e.params.number("seconds", 0)).size();
        return static_cast<double>(samples) / content::kSampleRate;
    }
    return 0.0;
}

TEST_F(Mp3MixerTest, LoopedMusicPlaysOnPastItsEndAndMusicPlayedOnceStopsThere) {
    const std::string tune = packFile("news_intro.mp3");
    double length = voiceSeconds("news_intro.mp3");
    ASSERT_GT(length, 1.0);
    ASSERT_TRUE(isMpegAudio(tune));

    audio->playMusic(tune, true);
    ASSERT_TRUE(Mix_PlayingMusic());
    mixFor(length * 2.5);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(gMusicEndedAt, -1);
    EXPECT_GT(gLastHeard, gMixed - frames(0.5)) << "silent in its third time round";

    // The music is loaded already: it starts again between these two counts, give or take a
    // buffer of the mixer's.
    long before = gMixed;
    audio->playMusic(tune, false);
    long after = gMixed;
    mixFor(length * 1.5);
    EXPECT_FALSE(Mix_PlayingMusic());
    ASSERT_GE(gMusicEndedAt, before);
    EXPECT_GE(seconds(gMusicEndedAt - before), length - 0.05);
    EXPECT_LE(seconds(gMusicEndedAt - after), length + 0.05);
    EXPECT_LT(gLastHeard, gMusicEndedAt + frames(0.05)) << "heard after the music ended";
}

class Mp3EffectTest : public Mp3MixerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Mp3EffectTest, PlaysOnceForAsLongAsItsSoundAndLoopedOnPastIt) {
    const std::string file = packFile(GetParam());
    double length = voiceSeconds(GetParam());
    ASSERT_GT(length, 0.0);
    ASSERT_TRUE(isMpegAudio(file));

    long started = gMixed;
    audio->playEffect(1, file, false, 1.0f, 0.0f, 1.0f);
    int channel = audio->channelOf(1);
    ASSERT_GE(channel, 0);
    ASSERT_LT(channel, kChannels);
    mixFor(length + 0.5);
    EXPECT_EQ(audio->channelOf(1), -1);
    ASSERT_GE(gChannelEnded[channel], 0) << "still playing";
    // The mixer's MP3 reader leaves off at most a buffer of 1024 frames at the end.
    EXPECT_NEAR(seconds(gChannelEnded[channel]), length, 0.03);
    EXPECT_GT(gLastHeard, started) << "never heard";

    audio->playEffect(2, file, true, 1.0f, 0.0f, 1.0f);
    mixFor(length * 3.0);
    EXPECT_GE(audio->channelOf(2), 0) << "a looped effect ended by itself";
    audio->stopEffect(2);
    EXPECT_EQ(audio->channelOf(2), -1);
    EXPECT_EQ(logLinesMentioning(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pack, Mp3EffectTest,
                         ::testing::Values("Bell.mp3", "Hapodo.mp3", "Airsound.mp3",
                                           "towel touch.mp3", "Mask.mp3", "Slide.mp3",
                                           "Level_Finish.mp3"),
                         [](const auto& info) {
                             std::string name = testing_support::caseNameOf(info.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The pack's music cut short before any of its sound: within the first frame's header, within
// the first frame (the encoder's Info tag), and in the first frame of sound after it.
class CutMp3Test : public Mp3MixerTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(CutMp3Test, IsRefusedAsMusicAndAsAnEffectWithOneLineAndNotReadAgain) {
    std::string whole = readFile(packFile("news_intro.mp3"));
    ASSERT_GT(whole.size(), GetParam());
    files.writeBytes("cut.mp3", whole.substr(0, GetParam()));
    const std::string cut = files.path() + "/cut.mp3";

    audio->playMusic(cut, true);
    audio->playEffect(1, cut, false, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_EQ(logLinesMentioning(cut), 1u);

    // Whatever the file holds later, it was refused once and for all.
    files.writeBytes("cut.mp3", whole);
    audio->playMusic(cut, true);
    audio->playEffect(2, cut, false, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio->channelOf(2), -1);
    EXPECT_EQ(logLinesMentioning(cut), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutMp3Test, ::testing::Values(size_t{3}, size_t{200}, size_t{300}),
                         [](const auto& info) { return "at" + std::to_string(info.param); });

}  // namespace
