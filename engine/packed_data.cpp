/*
 * Turns binary data carried as text back into bytes in two independent steps: base64 digits are
 * gathered six bits at a time and cut into bytes, and a gzip stream is inflated in fixed chunks
 * under a size limit. A caller holding gzipped base64 runs decodeBase64 first and hands its result
 * to gunzip. Bad input gives no value rather than the part read so far.
 */
#include "engine/packed_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr int kNotBase64 = -1;

std::array<int, 256> base64Alphabet() {
    std::array<int, 256> table;
    table.fill(kNotBase64);
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(letters[i])] = i;
    return table;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    static const std::array<int, 256> alphabet = base64Alphabet();
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    size_t digits = 0;
    bool padding = false;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = alphabet[c];
        // Nothing but padding may follow padding.
        if (value == kNotBase64 || padding) return std::nullopt;
        // Older bits fall off the top without harm, since at most twelve are still unread here.
        // "TQ" gives 19 and 16, so bits is 1232 with bitCount 12; shifting right by 4 yields the
        // byte 77, and the four bits left over are dropped.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        ++digits;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xffu));
        }
    }
    // One digit alone in its group carries fewer than eight bits.
    if (digits % 4 == 1) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& packed, size_t maxBytes,
                                           std::string* why) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib accept only a gzip wrapper, so raw deflate or zlib
    // data fails in inflate.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), UINT32_MAX));
    std::vector<uint8_t> out;
    std::array<uint8_t, 16384> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > maxBytes) {
            // The status is overwritten because this chunk may just have ended the stream, and
            // Z_STREAM_END would pass for success below.
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(produced));
        // No progress with input left means the stream ends early.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_BUF_ERROR;
    }
    size_t rest = packed.size() - stream.total_in;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    if (rest > 0) {
        bool second =
            rest >= 2 && packed[stream.total_in] == 0x1f && packed[stream.total_in + 1] == 0x8b;
        // Only trailing data fills `why`; a damaged or oversized stream leaves it untouched.
        if (why)
            *why = second ? "a second gzip stream follows the first"
                          : std::to_string(rest) + " bytes follow the gzip data";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
