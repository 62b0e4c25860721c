// Writes the content pack: every file of a manifest into one flat folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/canvas.h"
#include "content/manifest.h"

namespace content {

struct PackSummary {
    int images = 0;
    int particles = 0;
    int sounds = 0;
};

// Checks every line before anything is written: painters, looks and voices exist, particle
// textures are images of the manifest. Throws ManifestError naming the first bad line.
void checkManifest(const Manifest& manifest);

// The picture of one image entry, with its name as a small label where it fits.
Canvas renderImage(const Manifest& manifest, const Entry& entry);
std::vector<uint8_t> encodePng(const Canvas& canvas);

// The bytes of any entry's file.
std::vector<uint8_t> renderFile(const Manifest& manifest, const Entry& entry);

// The file beside the pack's files that lists their names, one per line: the pack's own, not a
// file the game reads.
constexpr const char* kPackListFile = "manifest.txt";

// Writes every file of the manifest into `folder` (created if needed), using up to `threads`
// threads, plus kPackListFile listing every name one per line. Throws ManifestError for a bad
// line and std::runtime_error when a file cannot be written.
PackSummary generatePack(const Manifest& manifest, const std::string& folder, int threads);

}  // namespace content
