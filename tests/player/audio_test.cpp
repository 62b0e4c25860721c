#include "backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "backends/headless/session.h"
#include "sdl_env.h"
#include "support/png_fixture.h"
#include "support/sound_fixture.h"

namespace {

// A second of a quiet 440 Hz tone as 16-bit mono WAV data.
std::string toneWav() {
    const uint32_t rate = 22050, samples = rate;
    std::string out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    out += "RIFF";
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(((i / 25) % 2) ? 2000 : -2000)), 2);
    return out;
}

// The same data with another count of channels in its header.
std::string withChannels(std::string wav, uint16_t channels) {
    wav[22] = static_cast<char>(channels & 0xff);
    wav[23] = static_cast<char>(channels >> 8);
    return wav;
}

// A MIDI file of one empty track.
const std::string kEmptyMidi("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xff\x2f\0", 26);

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player_testing::useInvisibleSdl();
        files.writeBytes("Bell.wav", toneWav());
        // Music is told apart by its content, whatever the file is called.
        files.writeBytes("news_intro.mp3", toneWav());
        std::string error;
        audio = sdl::MixerAudio::open(&error);
        ASSERT_TRUE(audio) << error;
    }

    std::string path(const char* name) const { return files.path() + "/" + name; }

    size_t logLinesMentioning(const std::string& text) const {
        auto lines = session.logLines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    headless::Session session;
    testing_support::PngFolder files;
    std::unique_ptr<sdl::MixerAudio> audio;
};

TEST_F(MixerAudioTest, EffectsPlayOnChannelsAndStopByTheirOwnId) {
    audio->playEffect(1, path("Bell.wav"), false, 1.0f, -0.5f, 0.5f);
    int first = audio->channelOf(1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME / 2);
    audio->stopEffect(1);
    EXPECT_EQ(audio->channelOf(1), -1);

    // The next effect may take the same channel; the old id must not stop it.
    audio->playEffect(2, path("Bell.wav"), true, 1.0f, 0.0f, 1.0f);
    ASSERT_GE(audio->channelOf(2), 0);
    audio->stopEffect(1);
    EXPECT_GE(audio->channelOf(2), 0);
}

TEST_F(MixerAudioTest, PausesResumesAndStopsAllEffects) {
    audio->playEffect(1, path("Bell.wav"), true, 1.0f, 0.0f, 1.0f);
    audio->playEffect(2, path("Bell.wav"), true, 1.0f, 0.0f, 1.0f);
    audio->pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(audio->channelOf(1)));
    EXPECT_TRUE(Mix_Paused(audio->channelOf(2)));
    audio->resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(audio->channelOf(1)));
    audio->stopAllEffects();
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_EQ(audio->channelOf(2), -1);
}

TEST_F(MixerAudioTest, FindsMoreChannelsWhenAllAreBusy) {
    for (int id = 1; id <= 40; ++id)
        audio->playEffect(id, path("Bell.wav"), true, 1.0f, 0.0f, 1.0f);
    for (int id = 1; id <= 40; ++id)
        EXPECT_GE(audio->channelOf(id), 0) << id;
}

TEST_F(MixerAudioTest, StoppedMusicStaysLoadedAndResumeLeavesItStopped) {
    audio->playMusic(path("news_intro.mp3"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());

    audio->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(audio->isMusicLoaded(path("news_intro.mp3")));
    audio->resumeMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->playMusic(path("news_intro.mp3"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, AMissingSoundPlaysNothingAndIsLoggedOnce) {
    for (int id = 1; id <= 3; ++id)
        audio->playEffect(id, path("Nope.wav"), false, 1.0f, 0.0f, 1.0f);
    audio->playMusic(path("nope.mp3"), true);
    audio->playMusic(path("nope.mp3"), true);
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(logLinesMentioning("Nope.wav"), 1u);
    EXPECT_EQ(logLinesMentioning("nope.mp3"), 1u);
}

// Files the mixer must never decode: each would crash it, hang it or block the game.
struct Unplayable {
    const char* name;
    const char* why;
};

const Unplayable kUnplayable[] = {
    {"no_channels.mp3", "a WAV file of 0 channels"},
    // 20 KB of it would resample to more than a gigabyte.
    {"one_hertz.wav", "a WAV file at 1 Hz, outside 8000 to 192000 Hz"},
    {"reserved_layer.mp3", "an MP3 file whose first frame is of a reserved layer"},
    {"tune.mp3", "neither MP3 nor WAV"},
    {"empty.mp3", "the file is empty"},
    {"folder.mp3", "it is a folder"},
    {"pipe.mp3", "it is not a regular file"},
};

class UnplayableSoundTest : public MixerAudioTest,
                            public ::testing::WithParamInterface<Unplayable> {
  protected:
    void SetUp() override {
        MixerAudioTest::SetUp();
        files.writeBytes("no_channels.mp3", withChannels(toneWav(), 0));
        files.writeBytes("one_hertz.wav", testing_support::wavFile({1, 1, 8, 20000}));
        files.writeBytes("reserved_layer.mp3", testing_support::mp3Frames({3, 0, 9, 0, false}, 3));
        files.writeBytes("tune.mp3", kEmptyMidi);
        files.writeBytes("empty.mp3", "");
        files.makeFolder("folder.mp3");
        files.makePipe("pipe.mp3");
    }
};

TEST_P(UnplayableSoundTest, IsRefusedAsMusicAndAsAnEffectWithOneLineSayingWhy) {
    std::string file = path(GetParam().name);
    EXPECT_TRUE(testing_support::finishesWithoutAWriter(path("pipe.mp3"), [&] {
        audio->playMusic(file, true);
        audio->playMusic(file, true);
        audio->playEffect(1, file, false, 1.0f, 0.0f, 1.0f);
    }));
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_EQ(logLinesMentioning(file + ": " + GetParam().why), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableSoundTest, ::testing::ValuesIn(kUnplayable),
                         [](const auto& info) {
                             return testing_support::caseNameOf(info.param.name);
                         });

// MP3 as an encoder writes it: a tag, an Info frame, frames of any layer and rate. The mixer
// decodes each, whole as an effect and as it plays as music.
TEST_F(MixerAudioTest, PlaysMp3FramesOfEveryLayerAsEffectsAndAsMusic) {
    using testing_support::id3Tag;
    using testing_support::mp3Frames;
    const testing_support::Mp3Layout cbr;
    const std::string mp3s[] = {
        id3Tag(200) + testing_support::mp3InfoFrame(cbr, 40) + mp3Frames(cbr, 40),
        mp3Frames({2, 1, 1, 0, true}, 40),  // MPEG 2, 8 kbps, 22.05 kHz mono
        mp3Frames({0, 1, 1, 2, true}, 40),  // MPEG 2.5, 8 kbps, 8 kHz mono
        // The mixer takes bare layer I and II frames for music only; after a tag, as an encoder
        // writes them, it takes them for effects too.
        id3Tag(20) + mp3Frames({3, 2, 10, 1, false}, 40),  // layer II, 192 kbps, 48 kHz
        id3Tag(20) + mp3Frames({3, 3, 4, 2, false}, 40),   // layer I, 128 kbps, 32 kHz
    };
    int id = 0;
    for (const std::string& mp3 : mp3s) {
        std::string name = "sound" + std::to_string(++id) + ".mp3";
        SCOPED_TRACE(name);
        files.writeBytes(name, mp3);
        audio->playEffect(id, path(name.c_str()), true, 1.0f, 0.0f, 1.0f);
        EXPECT_GE(audio->channelOf(id), 0);
        audio->playMusic(path(name.c_str()), true);
        EXPECT_TRUE(Mix_PlayingMusic());
    }
    EXPECT_TRUE(session.logLines().empty()) << testing::PrintToString(session.logLines());
}

// A sound too long to decode whole is refused as an effect, once; as long a sound plays as
// music, which is decoded as it plays.
TEST_F(MixerAudioTest, ASoundTooLongForAnEffectPlaysAsMusic) {
    // Half an hour at 8 kHz: 15 MB that would decode to 330 MB.
    files.writeBytes("long.wav", testing_support::wavFile({1, 8000, 8, 15000000}));
    for (int id = 1; id <= 3; ++id)
        audio->playEffect(id, path("long.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_EQ(logLinesMentioning(path("long.wav") +
                                 ": it plays 1875 s, longer than an effect may (60 s)"),
              1u);
    files.writeBytes("long_music.wav", testing_support::wavFile({1, 8000, 8, 15000000}));
    audio->playMusic(path("long_music.wav"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, MusicThatCannotBeUsedIsNotReadAgain) {
    // Every sound-on tap and home visit plays the music again; each new try cost the mixer memory.
    files.writeBytes("broken.mp3", "RIFF and nothing more");
    audio->playMusic(path("broken.mp3"), true);
    files.writeBytes("broken.mp3", toneWav());
    audio->playMusic(path("broken.mp3"), true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(audio->isMusicLoaded(path("broken.mp3")));
    // Other music still plays, and the broken file after it stays silent.
    audio->playMusic(path("news_intro.mp3"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->playMusic(path("broken.mp3"), true);
    EXPECT_FALSE(Mix_PlayingMusic());
}

// Effects asked for ahead are decoded between frames, one a frame, so none holds up the first.
TEST_F(MixerAudioTest, EffectsAskedForAheadAreDecodedOneAFrameAfterward) {
    files.writeBytes("Tap.wav", toneWav());
    for (const char* name : {"Bell.wav", "Tap.wav", "Bell.wav"})
        audio->preloadEffect(path(name));
    EXPECT_FALSE(audio->isEffectLoaded(path("Bell.wav"))) << "nothing is decoded yet";
    EXPECT_EQ(audio->effectsQueued(), 2u);
    audio->loadAhead();
    EXPECT_TRUE(audio->isEffectLoaded(path("Bell.wav")));
    EXPECT_FALSE(audio->isEffectLoaded(path("Tap.wav")));
    // Played before its turn, it is decoded then, and not again.
    audio->playEffect(1, path("Tap.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_GE(audio->channelOf(1), 0);
    EXPECT_EQ(audio->effectsQueued(), 0u);
}

// 55 s of 24-bit stereo at 48 kHz, as much sound data as an effect may hold: 9.3 MB decoded.
std::string heavyEffect() {
    return testing_support::wavFile({2, 48000, 24, 6 * 48000 * 55});
}

TEST_F(MixerAudioTest, AllEffectsTogetherKeepToTheirMostLettingGoOfThoseNotPlaying) {
    std::string heavy = heavyEffect();
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
        files.writeBytes(name, heavy);
    // Each played, then stopped: none of them plays when the fourth comes.
    int id = 0;
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
        audio->playEffect(++id, path(name), false, 1.0f, 0.0f, 1.0f);
        EXPECT_GE(audio->channelOf(id), 0) << name;
        audio->stopAllEffects();
        EXPECT_LE(audio->effectBytes(), sdl::kMostEffectBytes);
    }
    EXPECT_FALSE(audio->isEffectLoaded(path("a.wav"))) << "the least recently played goes";
    for (const char* name : {"b.wav", "c.wav", "d.wav"})
        EXPECT_TRUE(audio->isEffectLoaded(path(name))) << name;
    // While three play, a fourth finds no room, is said so once, and is tried again later.
    for (const char* name : {"b.wav", "c.wav", "d.wav"})
        audio->playEffect(++id, path(name), true, 1.0f, 0.0f, 1.0f);
    for (int again = 0; again < 2; ++again)
        audio->playEffect(++id, path("a.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio->channelOf(id), -1);
    EXPECT_EQ(logLinesMentioning("sound: no room for " + path("a.wav")), 1u);
    audio->stopAllEffects();
    audio->playEffect(++id, path("a.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_GE(audio->channelOf(id), 0);
    EXPECT_LE(audio->effectBytes(), sdl::kMostEffectBytes);
}

// The decoder's own lines (one for every damaged frame) never reach standard error.
TEST_F(MixerAudioTest, ADamagedMp3SaysNothingOfItsOwnWhileItDecodes) {
    const testing_support::Mp3Layout cbr;
    std::string mp3 = testing_support::mp3Frames(cbr, 200);
    std::mt19937 random(3);
    const size_t frame = static_cast<size_t>(testing_support::mp3FrameBytes(cbr));
    for (size_t at = 0; at < mp3.size(); ++at)
        if (at % frame >= 4) mp3[at] = static_cast<char>(random());
    files.writeBytes("damaged.mp3", mp3);
    testing::internal::CaptureStderr();
    audio->playEffect(1, path("damaged.mp3"), false, 1.0f, 0.0f, 1.0f);
    audio->playMusic(path("damaged.mp3"), false);
    SDL_Delay(200);  // the music decodes on the mixer's own thread
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("mpg123"), std::string::npos) << said;
}

// Files the mixer fails on (here cut after the first frame's header, which it would take) leave
// nothing open behind them.
TEST_F(MixerAudioTest, AnEffectThatCannotBeLoadedLeavesNoFileOpen) {
    std::string cut = testing_support::mp3Frames({}, 1).substr(0, 4);
    for (int i = 0; i < 7; ++i) {
        std::string name = "cut" + std::to_string(i) + ".mp3";
        files.writeBytes(name, cut);
        audio->playEffect(i + 1, path(name.c_str()), false, 1.0f, 0.0f, 1.0f);
    }
    int open = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        open += target.rfind(files.path(), 0) == 0;
    }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(logLinesMentioning("first frame is cut short"), 7u);
}

}  // namespace
