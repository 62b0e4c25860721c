// PNG files as they are checked before they reach the picture decoder. The decoder believes
// whatever a file claims: one chunk claiming more bytes than the file holds makes it set aside
// gigabytes, and a few kilobytes of image data can inflate to gigabytes, all of them held at
// once. So a file is decoded only when it is a PNG whose chunks lie within it and whose image
// data inflates to no more than the rows of its picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

// The bytes that hold a PNG's header (and the chunk some phone tools put before it).
constexpr size_t kPngHeaderBytes = 64;

// The picture size the header at the start of `data` gives; nothing when `data` does not begin
// as a PNG file.
std::optional<PngSize> pngSize(const uint8_t* data, size_t size);

// Why the whole PNG file in `data` must not be decoded; empty when it may.
std::string pngProblem(const uint8_t* data, size_t size);

}  // namespace engine
