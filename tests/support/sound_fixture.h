// Sound files built byte by byte for tests: WAV headers of any shape and MP3 streams of silent
// frames that a real decoder plays.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// A WAV's "fmt " chunk, and how many bytes of sound data follow it.
struct WavLayout {
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t dataBytes = 22050 * 2;  // a second of it
    // What the data chunk claims, when it claims more than there is; 0: dataBytes.
    uint32_t claimedDataBytes = 0;
    bool withData = true;
};
// A quiet tone (or silence, for 8-bit and odd sizes) in that layout.
std::string wavFile(const WavLayout& layout);

// One MPEG audio frame header's fields, as the header writes them.
struct Mp3Layout {
    int versionBits = 3;   // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5, 1 reserved
    int layerBits = 1;     // 1 layer III, 2 layer II, 3 layer I, 0 reserved
    int bitrateIndex = 9;  // 128 kbps in MPEG 1 layer III
    int rateIndex = 0;     // 44.1 kHz in MPEG 1
    bool mono = false;
};
// How many bytes a frame of the layout takes, and how many of each channel's samples it holds.
int mp3FrameBytes(const Mp3Layout& layout);
int mp3FrameSamples(const Mp3Layout& layout);
// `count` silent frames.
std::string mp3Frames(const Mp3Layout& layout, int count);
// An ID3v2 tag of `size` bytes after its header.
std::string id3Tag(uint32_t size);
// A first frame carrying an "Info" tag that counts `frames` frames.
std::string mp3InfoFrame(const Mp3Layout& layout, uint32_t frames);

}  // namespace testing_support
