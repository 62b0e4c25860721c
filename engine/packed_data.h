// Unpacking of data carried inside text files: base64, and gzip streams inflated with zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of standard base64 text (whitespace ignored, '=' padding optional); nothing when a
// character is outside the alphabet or the length cannot be base64.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// The inflated bytes of one gzip stream; nothing when the stream is damaged, cut short, would
// inflate to more than `maxBytes`, or is followed by anything (bytes of no stream, or a second
// stream, which would be a second file run on after the first): `why`, when given, says which
// of the last two it was.
std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& packed, size_t maxBytes,
                                           std::string* why = nullptr);

}  // namespace engine
