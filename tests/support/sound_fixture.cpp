/*
 * Builds WAV and MP3 files in memory as strings of raw bytes. A WAV's numbers go in lowest byte
 * first, while the MP3 side packs its fields into header bits. One layout feeds both the frame
 * header and the frame length, so a decoder stepping from header to header lands on the next
 * frame.
 */
#include "support/sound_fixture.h"

namespace testing_support {
namespace {

// Lowest byte first: 22050 (0x5622) in two bytes is 22 56. At most 4 bytes, as a shift by 32 or
// more is undefined.
void putLittle(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// kbps of MPEG 1 layer III, MPEG 2 layer III, MPEG 1 layer II and MPEG 1 layer I by index: the
// layouts the tests write.
int bitrateOf(const Mp3Layout& l) {
    static const int mpeg1Layer3[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                      112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2Layer3[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int mpeg1Layer2[] = {0,   32,  48,  56,  64,  80,  96, 112,
                                      128, 160, 192, 224, 256, 320, 384};
    static const int mpeg1Layer1[] = {0,   32,  64,  96,  128, 160, 192, 224,
                                      256, 288, 320, 352, 384, 416, 448};
    // The tables end at index 14; 15 is read as 0, no bitrate, though the header still carries 15.
    int i = l.bitrateIndex < 15 ? l.bitrateIndex : 0;
    if (l.versionBits != 3) return mpeg2Layer3[i];
    return (l.layerBits == 1 ? mpeg1Layer3 : l.layerBits == 2 ? mpeg1Layer2 : mpeg1Layer1)[i];
}

int rateOf(const Mp3Layout& l) {
    // The fourth entry answers the reserved index 3, so callers that divide by the rate never meet
    // a zero.
    static const int mpeg1[] = {44100, 48000, 32000, 44100};
    int divisor = l.versionBits == 3 ? 1 : l.versionBits == 2 ? 2 : 4;
    return mpeg1[l.rateIndex & 3] / divisor;
}

std::string header(const Mp3Layout& l) {
    std::string h(4, '\0');
    h[0] = static_cast<char>(0xff);
    // The top three bits complete the eleven set bits of the frame sync. The default layout gives
    // 0xe0 | 0x18 | 0x02 | 1 = 0xfb.
    h[1] = static_cast<char>(0xe0 | (l.versionBits << 3) | (l.layerBits << 1) | 1);  // no CRC
    h[2] = static_cast<char>((l.bitrateIndex << 4) | (l.rateIndex << 2));
    h[3] = static_cast<char>(l.mono ? 0xc0 : 0x00);
    return h;
}

}  // namespace

std::string wavFile(const WavLayout& l) {
    std::string data;
    // In 16-bit data the odd bytes are the high ones, so samples are 0x0700 or 0xf800 (1792 or
    // -2048). The sign turns every 50 bytes: 25 mono samples, or 441 Hz at the default rate.
    for (uint32_t i = 0; i < l.dataBytes; ++i)
        data += static_cast<char>(l.bits == 16 && i % 2 ? ((i / 50) % 2 ? 0x07 : 0xf8) : 0);
    std::string chunks = "fmt ";
    putLittle(chunks, 16, 4);
    putLittle(chunks, 1, 2);  // PCM
    putLittle(chunks, l.channels, 2);
    putLittle(chunks, l.rate, 4);
    uint32_t frame = l.channels * l.bits / 8;
    putLittle(chunks, l.rate * frame, 4);
    putLittle(chunks, frame, 2);
    putLittle(chunks, l.bits, 2);
    if (l.withData) {
        chunks += "data";
        putLittle(chunks, l.claimedDataBytes ? l.claimedDataBytes : l.dataBytes, 4);
        chunks += data;
    }
    std::string out = "RIFF";
    // Counts "WAVE" and the bytes really present, even when the data chunk claims more.
    putLittle(out, static_cast<uint32_t>(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

int mp3FrameSamples(const Mp3Layout& l) {
    if (l.layerBits == 3) return 384;
    return l.layerBits == 1 && l.versionBits != 3 ? 576 : 1152;
}

int mp3FrameBytes(const Mp3Layout& l) {
    int bitrate = 1000 * bitrateOf(l), rate = rateOf(l);
    if (l.layerBits == 3) return 12 * bitrate / rate * 4;
    // The default layout: 1152 / 8 * 128000 / 44100 = 417 bytes, rounded down because the header
    // sets no padding bit.
    return mp3FrameSamples(l) / 8 * bitrate / rate;
}

std::string mp3Frames(const Mp3Layout& l, int count) {
    std::string frame = header(l);
    // Side information and main data all zero: every band silent. A header of no bitrate
    // says no length: it is given one of 128 kbps.
    int bytes = mp3FrameBytes(l);
    frame.resize(static_cast<size_t>(bytes > 4 ? bytes : 417), '\0');
    std::string out;
    for (int i = 0; i < count; ++i)
        out += frame;
    return out;
}

// The size is written as four groups of 7 bits, highest first: 200 becomes 00 00 01 48. Sizes from
// 2^28 up do not fit.
std::string id3Tag(uint32_t size) {
    std::string tag = "ID3";
    tag += '\x04';
    tag += '\0';
    tag += '\0';  // no flags
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>((size >> shift) & 0x7f);
    return tag + std::string(size, '\0');
}

std::string mp3InfoFrame(const Mp3Layout& l, uint32_t frames) {
    std::string frame = mp3Frames(l, 1);
    // After the header and the side information of an MPEG 1 stereo frame.
    size_t at = 4 + (l.versionBits == 3 ? (l.mono ? 17 : 32) : (l.mono ? 9 : 17));
    std::string tag = "Info";
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    tag += std::string("\0\0\0\x01", 4);  // the frame count is given
    for (int shift = 24; shift >= 0; shift -= 8)
        tag += static_cast<char>((frames >> shift) & 0xff);
    // Written over zeros rather than inserted, so a frame with room for the tag keeps the length
    // its header implies.
    frame.replace(at, tag.size(), tag);
    return frame;
}

}  // namespace testing_support
