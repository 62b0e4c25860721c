// Synthesised sound effects and the looping tune, written as 16-bit PCM WAV data whatever the
// file's extension (the mixer reads the data, not the name).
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

}  // namespace content
