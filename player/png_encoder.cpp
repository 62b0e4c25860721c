/*
 * Turns a captured frame into the bytes of a PNG held in memory. encodePng checks that the pixel
 * buffer covers the stated size, passes the rows through the filter and then zlib, and wraps the
 * results as chunks behind the signature. Any failure comes back as an empty vector, so callers
 * test for emptiness.
 */
#include "player/png_encoder.h"

#include <zlib.h>

#include <cstring>

namespace player {
namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kColourTypeRgb = 2;

// Most significant byte first, as PNG wants its integers: 1920 (0x780) becomes 0, 0, 7, 128.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void appendChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts below may reallocate the buffer. The
    // length written above counts the data alone, not the type or the check.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The check covers the type and the data.
    uLong crc = crc32(0L, &out[typeAt], static_cast<uInt>(4 + data.size()));
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

// Each row: its filter byte, then every byte less the one a pixel to its left.
std::vector<uint8_t> filteredRows(const engine::FrameCapture& frame) {
    size_t width = static_cast<size_t>(frame.width), height = static_cast<size_t>(frame.height);
    // Sized exactly, since the loop writes through a bare pointer: a 2 x 2 frame takes (2 * 3 + 1)
    // * 2 = 14 bytes.
    std::vector<uint8_t> rows((width * 3 + 1) * height);
    uint8_t* out = rows.data();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* in = &frame.rgba[y * width * 4];
        *out++ = kFilterSub;
        // Starts at zero on every row, so the first pixel is stored unchanged. Differences wrap
        // modulo 256: 10 after 250 is stored as 16.
        uint8_t left[3] = {0, 0, 0};
        for (size_t x = 0; x < width; ++x, in += 4)
            for (int c = 0; c < 3; ++c) {
                *out++ = static_cast<uint8_t>(in[c] - left[c]);
                left[c] = in[c];
            }
    }
    return rows;
}

bool deflateFast(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    // The worst-case size, so compress2 cannot run out of room. The call replaces `size` with the
    // length used, and the resize after it trims the rest.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out->resize(size);
    if (compress2(out->data(), &size, in.data(), static_cast<uLong>(in.size()), Z_BEST_SPEED) !=
        Z_OK)
        return false;
    out->resize(size);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const engine::FrameCapture& frame) {
    // filteredRows reads without bounds checks and relies on this test. The product is taken in
    // size_t so that large dimensions do not overflow int.
    if (frame.empty() || frame.rgba.size() < static_cast<size_t>(frame.width) *
                                                 static_cast<size_t>(frame.height) * 4)
        return {};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(frame.width));
    appendBigEndian(header, static_cast<uint32_t>(frame.height));
    // 8 bits a channel, RGB, deflate, per-row filters, not interlaced.
    for (uint8_t b : {uint8_t{8}, kColourTypeRgb, uint8_t{0}, uint8_t{0}, uint8_t{0}})
        header.push_back(b);
    std::vector<uint8_t> pixels;
    if (!deflateFast(filteredRows(frame), &pixels)) return {};
    std::vector<uint8_t> png(kSignature, kSignature + sizeof kSignature);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", pixels);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace player
