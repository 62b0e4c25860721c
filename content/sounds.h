// Synthesised sound effects and the looping tune, written as what the file's name says: MP3 for
// a ".mp3" file, 16-bit PCM WAV for any other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kSampleRate = 22050;

bool isSoundVoice(const std::string& voice);

// Mono samples of `voice`; `seconds` <= 0 takes the voice's own length.
std::vector<int16_t> synthesize(const std::string& voice, float seconds);

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);

// Mono MPEG audio layer III at 64 kbit/s, beginning with an Info frame that tells decoders the
// encoder's delay and padding, so that a loop joins without a gap.
std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& samples, int sampleRate);

// encodeMp3 for a file named "*.mp3" (in any case), encodeWav for the rest.
std::vector<uint8_t> encodeSound(const std::string& file, const std::vector<int16_t>& samples,
                                 int sampleRate);

}  // namespace content
