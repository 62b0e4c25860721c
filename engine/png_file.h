// PNG files as they are checked before they reach the picture decoder. The decoder believes
// whatever a file claims: one chunk claiming more bytes than the file holds makes it set aside
// gigabytes, a few kilobytes of image data can inflate to gigabytes, all of them held at once,
// and a pixel naming a palette entry the file does not have takes whatever lies past the
// palette. So a file is decoded only when it is a PNG whose chunks lie within it, whose image
// data inflates to no more than the rows of its picture and whose pixels name only the colours
// its palette has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What a PNG's header says of its picture.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;   // of a channel: 1, 2, 4, 8 or 16
    int colorType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
};

// The bytes that hold a PNG's header (and the chunk some phone tools put before it).
constexpr size_t kPngHeaderBytes = 64;

// The header at the start of `data`; nothing when `data` does not begin as a PNG file.
std::optional<PngHeader> pngHeader(const uint8_t* data, size_t size);

// The channels a pixel of the colour type has in the image data (a palette's index is one).
int pngChannels(int colorType);
// The bytes the image data of a picture with this header inflates to: its filtered rows, pass by
// pass for an interlaced picture; 0 for a header PNG does not have.
uint64_t pngImageDataBytes(const PngHeader& header);
// The part of the picture an interlaced file's largest pass holds, in pixels.
uint64_t pngLargestPassPixels(const PngHeader& header);

// Why the whole PNG file in `data` must not be decoded; empty when it may.
std::string pngProblem(const uint8_t* data, size_t size);

}  // namespace engine
