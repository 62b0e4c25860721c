// The sound files the game ships are MP3 and WAV; a file reaches the mixer only when it is a
// regular file whose first bytes say it is one of the two, and then only that decoder sees it.
// The mixer's other decoders are never reached (an empty MIDI file spins its synthesizer for
// ever, holding the audio lock).
//
// What a sound will cost is read from its header before anything decodes it, and a sound that
// no game ships is refused: a WAV of 0 channels (the mixer divides by it), or at 1 Hz (20 KB of
// it resample to a gigabyte). An effect is decoded whole into the device's format, 44.1 kHz
// 16-bit stereo, about 10 MB a minute, so it may play for at most kLongestEffectSeconds, and the
// sound data of a WAV effect, held whole while it is converted, may take at most
// kMostEffectDataBytes; music is decoded as it plays and may be of any length.
//
// A header is read with bounds of its own: at most kMostId3Tags tags before an MP3's first frame,
// which must lie whole in the file, and at most kMostWavChunks chunks before a WAV's sound data
// (a megabyte of empty tags or chunks would otherwise be walked one by one).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>

namespace sdl {

constexpr int kLowestSoundRate = 8000;     // samples a second
constexpr int kHighestSoundRate = 192000;  // samples a second
constexpr int kMostSoundChannels = 8;
constexpr double kLongestEffectSeconds = 60.0;
// 90 s of 44.1 kHz 16-bit stereo; 2.7 s of 8 channels of 32 bits at 192 kHz.
constexpr size_t kMostEffectDataBytes = size_t{16} << 20;
constexpr int kMostId3Tags = 8;
constexpr int kMostWavChunks = 64;

enum class SoundFormat { Mp3, Wav };
// Music is decoded as it plays, an effect whole before it plays.
enum class SoundUse { Music, Effect };

// What a sound's header says of it.
struct SoundShape {
    int rate = 0;      // samples a second
    int channels = 0;  // 1 mono, 2 stereo, ...
    int bits = 0;      // of a sample as stored: 4 (ADPCM) to 64; an MP3 decodes to 16
    // How long it plays, at most where the header cannot say exactly. An MP3's is worked out
    // for an effect only, and only as far as needed to tell that it is too long.
    double seconds = 0.0;
    // The sound data of a WAV, as its file holds it (0 for an MP3, decoded frame by frame).
    size_t dataBytes = 0;
};

struct SoundFile {
    SDL_RWops* data;  // the caller closes it, or hands it to the mixer to close
    SoundFormat format;
    SoundShape shape;
};

// The file at `path`, open at its start; nothing, and the reason in `error`, when it is not a
// sound file the game can play as `use`.
std::optional<SoundFile> openSoundFile(const std::string& path, SoundUse use, std::string* error);

}  // namespace sdl
