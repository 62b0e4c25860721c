// Particle description files: the common particle-designer property list, one look per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// The looks a manifest line may ask for (sawdust, stars, tiles, ...).
bool isParticleLook(const std::string& look);

// Every key written into every file, in the order written.
const std::vector<std::string>& particleKeys();

// The XML property list for `look`, naming `textureFile`; when `embeddedPng` is not empty it is
// also carried inside the file as textureImageData (base64 of the gzip'd PNG).
std::string particlePlist(const std::string& look, const std::string& textureFile,
                          const std::vector<uint8_t>& embeddedPng);

// Helpers for the embedded texture, public for the tests' round trip.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data);
std::vector<uint8_t> gunzip(const std::vector<uint8_t>& data);
std::string base64(const std::vector<uint8_t>& data);
std::vector<uint8_t> unbase64(const std::string& text);

}  // namespace content
