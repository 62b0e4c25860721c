// The content manifest: its tokens, quotes, key=value settings and name families. A manifest
// that cannot be used must say so with a ManifestError naming the line, and nothing else.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "content/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        content::parseManifest(in, "fuzz.txt");
    } catch (const content::ManifestError&) {
    }
    return 0;
}
