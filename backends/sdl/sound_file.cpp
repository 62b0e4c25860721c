#include "backends/sdl/sound_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/asset_files.h"
#include "engine/audio.h"
#include "engine/memory_budget.h"

namespace sdl {
namespace {

uint32_t littleEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool readAt(std::FILE* file, long offset, uint8_t* out, size_t size) {
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

// A sound's header as read, or why the file is none the game can play.
struct Reading {
    SoundShape shape;
    std::string problem;
};

Reading refused(std::string why) {
    return {{}, std::move(why)};
}

// Why a rate or a count of channels is none a game's sound has; empty when it is one.
std::string shapeProblem(const char* kind, const SoundShape& s) {
    std::string of = std::string("a ") + kind + " file ";
    if (s.channels < 1 || s.channels > kMostSoundChannels)
        return of + "of " + std::to_string(s.channels) + " channels";
    if (s.rate < kLowestSoundRate || s.rate > kHighestSoundRate)
        return of + "at " + std::to_string(s.rate) + " Hz, outside " +
               std::to_string(kLowestSoundRate) + " to " + std::to_string(kHighestSoundRate) +
               " Hz";
    return {};
}

// --- WAV ---------------------------------------------------------------------------------

// What the "fmt " chunk says; the mixer reads the rest of the format itself.
SoundShape wavShape(const uint8_t* fmt) {
    SoundShape s;
    s.channels = static_cast<int>(littleEndian(fmt + 2, 2));
    s.rate = static_cast<int>(std::min<uint32_t>(littleEndian(fmt + 4, 4), INT32_MAX));
    s.bits = static_cast<int>(littleEndian(fmt + 14, 2));
    return s;
}

// How long `dataBytes` of sound play at most: a frame (a sample of each channel) takes its
// bits, or the format's block of frames where that is smaller, as ADPCM's is.
double wavSeconds(const SoundShape& s, const uint8_t* fmt, double dataBytes) {
    double frameBytes = s.channels * s.bits / 8.0;
    double blockAlign = littleEndian(fmt + 12, 2);
    if (blockAlign > 0.0) frameBytes = std::min(frameBytes, blockAlign);
    return dataBytes / (frameBytes * s.rate);
}

// Walks the chunks after "RIFF....WAVE" to the format and the sound data.
Reading readWav(std::FILE* file, long fileSize) {
    uint8_t fmt[16];
    bool haveFormat = false;
    double dataBytes = -1.0;
    uint8_t header[8];
    int chunks = 0;
    for (long at = 12; (!haveFormat || dataBytes < 0.0) && readAt(file, at, header, 8);) {
        if (++chunks > kMostWavChunks)
            return refused("a WAV file of more than " + std::to_string(kMostWavChunks) +
                           " chunks before its sound");
        uint32_t size = littleEndian(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < sizeof fmt || !readAt(file, at + 8, fmt, sizeof fmt))
                return refused("a WAV file whose format is cut short");
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The mixer plays what is there, however much more the chunk claims.
            dataBytes = static_cast<double>(std::min<long>(size, fileSize - at - 8));
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<long>(size) + (size & 1);
    }
    if (!haveFormat) return refused("a WAV file without a format");
    SoundShape shape = wavShape(fmt);
    if (std::string problem = shapeProblem("WAV", shape); !problem.empty()) return refused(problem);
    if (shape.bits < 1 || shape.bits > 64)
        return refused("a WAV file of " + std::to_string(shape.bits) + "-bit samples");
    if (dataBytes < 0.0) return refused("a WAV file without sound data");
    shape.seconds = wavSeconds(shape, fmt, dataBytes);
    shape.dataBytes = static_cast<size_t>(dataBytes);
    return {shape, {}};
}

// --- MP3 ---------------------------------------------------------------------------------

// One MPEG audio frame header.
struct Mp3Frame {
    int version;  // 1, 2, or 25 for MPEG 2.5
    int layer;    // 1 to 3
    int bitrate;  // bits a second
    int rate;
    int channels;
    int samples;  // a channel's samples in the frame
    long bytes;   // the whole frame, header included
    bool sameStream(const Mp3Frame& o) const {
        return version == o.version && layer == o.layer && rate == o.rate;
    }
};

// kbps by MPEG 1 or not, layer and index; 0 is "free" (the decoder has to guess), and the
// index 15 is not allowed.
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};
// The lowest bitrate of any frame: the most time a byte of MP3 can play.
constexpr double kLowestMp3Bitrate = 8000.0;

// The frame whose header is `h`; nothing, and why in `problem`, when it is not one.
std::optional<Mp3Frame> mp3Frame(const uint8_t* h, std::string* problem) {
    auto no = [&](const char* why) {
        if (problem) *problem = std::string("an MP3 file whose first frame ") + why;
        return std::nullopt;
    };
    // Eleven set bits begin every frame.
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return no("has no frame header");
    int versionBits = (h[1] >> 3) & 3, layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3;
    if (versionBits == 1) return no("is of a reserved MPEG version");
    if (layerBits == 0) return no("is of a reserved layer");
    if (bitrateIndex == 15) return no("has a bitrate that is not allowed");
    if (bitrateIndex == 0) return no("has a free bitrate");
    if (rateIndex == 3) return no("has a reserved sample rate");
    Mp3Frame f{};
    f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    f.layer = 4 - layerBits;
    f.bitrate = 1000 * kBitrates[f.version == 1 ? 0 : 1][f.layer - 1][bitrateIndex];
    f.rate = kMpeg1Rates[rateIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
    f.channels = (h[3] >> 6) == 3 ? 1 : 2;
    int padding = (h[2] >> 1) & 1;
    if (f.layer == 1) {
        f.samples = 384;
        f.bytes = (12L * f.bitrate / f.rate + padding) * 4;
    } else {
        f.samples = f.layer == 3 && f.version != 1 ? 576 : 1152;
        f.bytes = static_cast<long>(f.samples) / 8 * f.bitrate / f.rate + padding;
    }
    return f;
}

// Where the audio starts: after the ID3v2 tags at `at`; -1, and why in `problem`, when a tag is
// broken.
long afterId3Tags(std::FILE* file, long at, std::string* problem) {
    uint8_t tag[10];
    for (int tags = 0; readAt(file, at, tag, sizeof tag) && std::memcmp(tag, "ID3", 3) == 0;) {
        if (++tags > kMostId3Tags) {
            *problem = "an MP3 file of more than " + std::to_string(kMostId3Tags) +
                       " ID3 tags before its first frame";
            return -1;
        }
        uint32_t size = 0;
        for (int i = 6; i < 10; ++i) {
            // Seven bits a byte, so no byte of the size looks like the start of a frame.
            if (tag[i] & 0x80) {
                *problem = "an MP3 file whose ID3 tag is broken";
                return -1;
            }
            size = (size << 7) | tag[i];
        }
        bool footer = tag[5] & 0x10;
        at += 10 + static_cast<long>(size) + (footer ? 10 : 0);
    }
    return at;
}

// How long the frames from `at` play at most, walked header to header: exact for constant and
// variable bitrates alike (a Xing or Info count may say anything), and what follows the last
// frame counted as if it were frames of the lowest bitrate, since a decoder looks for frames
// in it too. The walk stops once the sound is known to be longer than `enough`.
double mp3Seconds(std::FILE* file, long at, long fileSize, const Mp3Frame& first, double enough) {
    double seconds = 0.0;
    uint8_t h[4];
    while (seconds <= enough && at + 4 <= fileSize && readAt(file, at, h, sizeof h)) {
        std::optional<Mp3Frame> f = mp3Frame(h, nullptr);
        if (!f || !f->sameStream(first) || at + f->bytes > fileSize) break;
        seconds += static_cast<double>(f->samples) / f->rate;
        at += f->bytes;
    }
    long rest = fileSize - at;
    // An ID3v1 tag: the last 128 bytes, no sound.
    if (rest == 128 && readAt(file, at, h, 3) && std::memcmp(h, "TAG", 3) == 0) rest = 0;
    return seconds + static_cast<double>(std::max(0L, rest)) * 8.0 / kLowestMp3Bitrate;
}

Reading readMp3(std::FILE* file, long fileSize, SoundUse use) {
    std::string problem;
    long start = afterId3Tags(file, 0, &problem);
    if (start < 0) return refused(problem);
    uint8_t h[4];
    if (!readAt(file, start, h, sizeof h)) return refused("an MP3 file with no audio frame");
    std::optional<Mp3Frame> first = mp3Frame(h, &problem);
    if (!first) return refused(problem);
    if (first->bytes > fileSize - start)
        return refused("an MP3 file whose first frame is cut short");
    SoundShape shape{first->rate, first->channels, 16, 0.0};
    if (use == SoundUse::Effect)
        shape.seconds = mp3Seconds(file, start, fileSize, *first, kLongestEffectSeconds);
    return {shape, {}};
}

bool isWav(const uint8_t* start, size_t size) {
    return size >= 12 && std::memcmp(start, "RIFF", 4) == 0 &&
           std::memcmp(start + 8, "WAVE", 4) == 0;
}

bool looksLikeMp3(const uint8_t* start, size_t size) {
    if (size >= 3 && std::memcmp(start, "ID3", 3) == 0) return true;
    return size >= 2 && start[0] == 0xff && (start[1] & 0xe0) == 0xe0;
}

// Why the sound is too costly to be an effect; empty when it is not.
std::string effectProblem(const SoundShape& shape) {
    if (shape.seconds > kLongestEffectSeconds)
        return "it plays " + std::to_string(static_cast<long long>(shape.seconds)) +
               " s, longer than an effect may (" +
               std::to_string(static_cast<int>(kLongestEffectSeconds)) + " s)";
    if (shape.dataBytes > kMostEffectDataBytes)
        return "its sound data takes " + std::to_string(engine::megabytesOf(shape.dataBytes)) +
               " MB, more than an effect may (" +
               std::to_string(engine::megabytesOf(kMostEffectDataBytes)) + " MB)";
    return {};
}

}  // namespace

std::optional<SoundFile> openSoundFile(const std::string& path, SoundUse use, std::string* error) {
    engine::FilePtr file = engine::openRegularFile(path, engine::kMaxSoundFileBytes, error);
    if (!file) return std::nullopt;
    struct stat st {};
    long fileSize = fstat(fileno(file.get()), &st) == 0 ? static_cast<long>(st.st_size) : 0;
    uint8_t start[12] = {};
    size_t got = std::fread(start, 1, sizeof start, file.get());
    Reading reading;
    SoundFormat format = SoundFormat::Mp3;
    if (isWav(start, got)) {
        format = SoundFormat::Wav;
        reading = readWav(file.get(), fileSize);
    } else if (looksLikeMp3(start, got)) {
        reading = readMp3(file.get(), fileSize, use);
    } else {
        reading = refused(got == 0 ? "the file is empty" : "neither MP3 nor WAV");
    }
    std::string& problem = reading.problem;
    if (problem.empty() && use == SoundUse::Effect) problem = effectProblem(reading.shape);
    if (problem.empty() && std::fseek(file.get(), 0, SEEK_SET) != 0) problem = "cannot read it";
    SDL_RWops* data = problem.empty() ? SDL_RWFromFP(file.get(), SDL_TRUE) : nullptr;
    if (!data) {
        if (error) *error = problem.empty() ? SDL_GetError() : problem;
        return std::nullopt;
    }
    file.release();
    return SoundFile{data, format, reading.shape};
}

}  // namespace sdl
