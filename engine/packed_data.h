// Unpacking of data carried inside text files: base64, and gzip streams inflated with zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The bytes of standard base64 text (whitespace ignored, '=' padding optional); nothing when a
// character is outside the alphabet or the length cannot be base64.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);

// The inflated bytes of a gzip stream; nothing when the stream is damaged, cut short or would
// inflate to more than `maxBytes`.
std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& packed, size_t maxBytes);

}  // namespace engine
