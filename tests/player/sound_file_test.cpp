// What a sound file's header says it will cost, read before the mixer decodes any of it, and
// the files no game ships, refused with the reason: as an effect (decoded whole) and as music
// (decoded as it plays).
#include "backends/sdl/sound_file.h"

#include <gtest/gtest.h>

#include "sdl_env.h"
#include "support/png_fixture.h"
#include "support/sound_fixture.h"

namespace {

using testing_support::id3Tag;
using testing_support::mp3Frames;
using testing_support::Mp3Layout;
using testing_support::wavFile;
using testing_support::WavLayout;

// MPEG 1 layer III at 128 kbps, 44.1 kHz stereo: 1,152 samples a frame.
const Mp3Layout kCbr;
const double kCbrFrame = 1152.0 / 44100.0;
// MPEG 2.5 layer III at 8 kbps, 8 kHz mono: the longest a byte of MP3 can play.
const Mp3Layout kSlowest{0, 1, 1, 2, true};

// The sound data an effect may hold at most.
constexpr uint32_t kMostData = 16u << 20;

std::string tags(int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += id3Tag(0);
    return all;
}

// The WAV with `count` empty chunks of no kind a player knows right after its "WAVE".
std::string withChunksBefore(std::string wav, int count) {
    std::string chunks;
    for (int i = 0; i < count; ++i)
        chunks += std::string("junk\0\0\0\0", 8);
    return wav.insert(12, chunks);
}

struct SoundCase {
    const char* name;
    std::string (*bytes)();
    double seconds;  // as an effect
    int rate, channels;
    const char* asEffect;  // why it is refused; empty when it plays
    const char* asMusic;
};

// clang-format off
const SoundCase kSounds[] = {
    {"tone.wav", [] { return wavFile({}); }, 1.0, 22050, 1, "", ""},
    {"claims_more.wav", [] { WavLayout l; l.claimedDataBytes = 1u << 30; return wavFile(l); },
     1.0, 22050, 1, "", ""},
    {"stereo.wav", [] { return wavFile({2, 48000, 16, 48000 * 4 * 2}); }, 2.0, 48000, 2, "", ""},
    {"cbr.mp3", [] { return mp3Frames(kCbr, 100); }, 100 * kCbrFrame, 44100, 2, "", ""},
    // An Info frame may claim any count; the frames there are what plays.
    {"tagged.mp3",
     [] {
         return id3Tag(1000) + testing_support::mp3InfoFrame(kCbr, 1000000) +
                mp3Frames(kCbr, 50) + "TAG" + std::string(125, ' ');
     },
     51 * kCbrFrame, 44100, 2, "", ""},
    {"vbr.mp3",
     [] {
         Mp3Layout low = kCbr, high = kCbr;
         low.bitrateIndex = 1;
         high.bitrateIndex = 14;
         return mp3Frames(low, 10) + mp3Frames(high, 10) + mp3Frames(kCbr, 10);
     },
     30 * kCbrFrame, 44100, 2, "", ""},
    {"mpeg2_mono.mp3", [] { return mp3Frames({2, 1, 1, 0, true}, 40); }, 40 * 576.0 / 22050, 22050,
     1, "", ""},
    {"mpeg25.mp3", [] { return mp3Frames(kSlowest, 20); }, 20 * 0.072, 8000, 1, "", ""},
    {"layer2.mp3", [] { return mp3Frames({3, 2, 10, 1, false}, 30); }, 30 * 1152.0 / 48000, 48000,
     2, "", ""},
    {"layer1.mp3", [] { return mp3Frames({3, 3, 4, 2, false}, 30); }, 30 * 384.0 / 32000, 32000, 2,
     "", ""},
    // A decoder looks for frames in what follows the last one: it counts as the slowest frames.
    {"junk_after.mp3", [] { return mp3Frames(kCbr, 10) + std::string(1000, 'j'); },
     10 * kCbrFrame + 1.0, 44100, 2, "", ""},

    {"long.wav", [] { return wavFile({1, 8000, 8, 15000000}); }, 1875.0, 8000, 1,
     "it plays 1875 s, longer than an effect may (60 s)", ""},
    {"long.mp3", [] { return mp3Frames(kSlowest, 8334); }, 600.048, 8000, 1,
     "it plays 600 s, longer than an effect may (60 s)", ""},
    {"long_after_a_frame.mp3", [] { return mp3Frames(kCbr, 1) + std::string(100000, 'j'); },
     kCbrFrame + 100.0, 44100, 2, "it plays 100 s, longer than an effect may (60 s)", ""},

    // As heavy as an effect may be, and past it: 16 MB of sound data, here 2.7 s of it.
    {"heaviest.wav", [] { return wavFile({8, 192000, 32, kMostData}); }, kMostData / 6144000.0,
     192000, 8, "", ""},
    {"heavy.wav", [] { return wavFile({8, 192000, 32, kMostData + 4096}); },
     (kMostData + 4096) / 6144000.0, 192000, 8,
     "its sound data takes 17 MB, more than an effect may (16 MB)", ""},
    // Tags and chunks up to what a header may hold, and past it.
    {"eight_tags.mp3", [] { return tags(8) + mp3Frames(kCbr, 3); }, 3 * kCbrFrame, 44100, 2, "",
     ""},
    {"nine_tags.mp3", [] { return tags(9) + mp3Frames(kCbr, 3); }, 0, 0, 0,
     "an MP3 file of more than 8 ID3 tags before its first frame",
     "an MP3 file of more than 8 ID3 tags before its first frame"},
    // 64 chunks with its format and its sound, and one more.
    {"many_chunks.wav", [] { return withChunksBefore(wavFile({}), 62); }, 1.0, 22050, 1, "", ""},
    {"too_many_chunks.wav", [] { return withChunksBefore(wavFile({}), 63); }, 0, 0, 0,
     "a WAV file of more than 64 chunks before its sound",
     "a WAV file of more than 64 chunks before its sound"},
    // A frame's header alone is no frame.
    {"cut_first_frame.mp3", [] { return mp3Frames(kCbr, 1).substr(0, 4); }, 0, 0, 0,
     "an MP3 file whose first frame is cut short", "an MP3 file whose first frame is cut short"},
    {"cut_tagged_frame.mp3", [] { return id3Tag(10) + mp3Frames(kCbr, 1).substr(0, 100); }, 0, 0,
     0, "an MP3 file whose first frame is cut short", "an MP3 file whose first frame is cut short"},

    {"no_channels.wav", [] { return wavFile({0, 22050, 16, 100}); }, 0, 0, 0,
     "a WAV file of 0 channels", "a WAV file of 0 channels"},
    {"nine_channels.wav", [] { return wavFile({9, 22050, 16, 100}); }, 0, 0, 0,
     "a WAV file of 9 channels", "a WAV file of 9 channels"},
    // 20 KB at 1 Hz: hours of sound, resampled to a gigabyte.
    {"one_hertz.wav", [] { return wavFile({1, 1, 8, 20000}); }, 0, 0, 0,
     "a WAV file at 1 Hz, outside 8000 to 192000 Hz", "a WAV file at 1 Hz, outside 8000 to 192000 Hz"},
    {"too_fast.wav", [] { return wavFile({1, 384000, 16, 100}); }, 0, 0, 0,
     "a WAV file at 384000 Hz, outside 8000 to 192000 Hz",
     "a WAV file at 384000 Hz, outside 8000 to 192000 Hz"},
    {"no_bits.wav", [] { return wavFile({1, 22050, 0, 100}); }, 0, 0, 0,
     "a WAV file of 0-bit samples", "a WAV file of 0-bit samples"},
    {"no_data.wav", [] { WavLayout l; l.withData = false; return wavFile(l); }, 0, 0, 0,
     "a WAV file without sound data", "a WAV file without sound data"},
    {"reserved_version.mp3", [] { return mp3Frames({1, 1, 9, 0, false}, 3); }, 0, 0, 0,
     "an MP3 file whose first frame is of a reserved MPEG version",
     "an MP3 file whose first frame is of a reserved MPEG version"},
    {"reserved_layer.mp3", [] { return mp3Frames({3, 0, 9, 0, false}, 3); }, 0, 0, 0,
     "an MP3 file whose first frame is of a reserved layer",
     "an MP3 file whose first frame is of a reserved layer"},
    {"free_bitrate.mp3", [] { return mp3Frames({3, 1, 0, 0, false}, 3); }, 0, 0, 0,
     "an MP3 file whose first frame has a free bitrate",
     "an MP3 file whose first frame has a free bitrate"},
    {"bad_bitrate.mp3", [] { return mp3Frames({3, 1, 15, 0, false}, 3); }, 0, 0, 0,
     "an MP3 file whose first frame has a bitrate that is not allowed",
     "an MP3 file whose first frame has a bitrate that is not allowed"},
    {"reserved_rate.mp3", [] { return mp3Frames({3, 1, 9, 3, false}, 3); }, 0, 0, 0,
     "an MP3 file whose first frame has a reserved sample rate",
     "an MP3 file whose first frame has a reserved sample rate"},
    {"broken_tag.mp3", [] { return std::string("ID3\x04\0\0\x80\0\0\0", 10) + mp3Frames(kCbr, 3); },
     0, 0, 0, "an MP3 file whose ID3 tag is broken", "an MP3 file whose ID3 tag is broken"},
    {"tag_only.mp3", [] { return id3Tag(100); }, 0, 0, 0, "an MP3 file with no audio frame",
     "an MP3 file with no audio frame"},
    {"tag_then_text.mp3", [] { return id3Tag(10) + "hello there"; }, 0, 0, 0,
     "an MP3 file whose first frame has no frame header",
     "an MP3 file whose first frame has no frame header"},
};
// clang-format on

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundFileTest : public ::testing::TestWithParam<SoundCase> {
  protected:
    void SetUp() override {
        player_testing::useInvisibleSdl();
        files.writeBytes(GetParam().name, GetParam().bytes());
    }
    testing_support::PngFolder files;
};

TEST_P(SoundFileTest, SaysWhatItCostsOrWhyNoGameShipsIt) {
    const SoundCase& c = GetParam();
    const std::string path = files.path() + "/" + c.name;
    struct Use {
        sdl::SoundUse use;
        const char* refused;
    };
    for (Use u : {Use{sdl::SoundUse::Effect, c.asEffect}, Use{sdl::SoundUse::Music, c.asMusic}}) {
        SCOPED_TRACE(u.use == sdl::SoundUse::Effect ? "as an effect" : "as music");
        std::string error;
        std::optional<sdl::SoundFile> file = sdl::openSoundFile(path, u.use, &error);
        EXPECT_EQ(error, u.refused);
        ASSERT_EQ(file.has_value(), *u.refused == '\0');
        if (!file) continue;
        EXPECT_EQ(file->shape.rate, c.rate);
        EXPECT_EQ(file->shape.channels, c.channels);
        if (u.use == sdl::SoundUse::Effect) {
            EXPECT_NEAR(file->shape.seconds, c.seconds, 0.001);
        }
        // Handed over at its start, for the mixer to read from the beginning.
        char first[4] = {};
        EXPECT_EQ(SDL_RWread(file->data, first, 1, 4), 4u);
        EXPECT_EQ(std::string(first, 4), c.bytes().substr(0, 4));
        SDL_RWclose(file->data);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SoundFileTest, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = info.param.name;
    name[name.find('.')] = '_';
    return name;
});

}  // namespace
